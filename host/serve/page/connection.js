// The page's data flow with vellix serve. Every answer names the revision of what the windows
// of the page share and carries, beside the panel's state, only what changed since the
// revision this window showed; the story table and the pages then ask for the rows and pages
// they show. Requests go out one at a time, in order. A stream of server-sent events tells
// this window of every new revision, so that an edit in another window shows here at once;
// a command carries the revision its window showed, and one sent from a window that had not
// yet shown another window's edit is refused, with what changed.
import { contains } from "./ranges.js";

const headers = { "X-Vellix-Token": "", "X-Vellix-Window": "" };
let queue = Promise.resolve();
let waitingSelect = null;  // a select not yet sent, which a newer one replaces
const drawers = [];

// The state as this window shows it: every key of the last whole state, updated by each answer.
export let state = null;

// The run's token comes in the address's fragment, which no server is sent; the page keeps
// it in this tab's storage of its own origin (no other port's page can read it) and takes
// it out of the address bar. The window's name lives there too, so that a reload of the tab
// keeps its selection and its dialog.
(() => {
  const fragment = new URLSearchParams(location.hash.slice(1));
  if (fragment.has("token")) {
    sessionStorage.setItem("vellix-token", fragment.get("token"));
    history.replaceState(null, "", location.pathname + location.search);
  }
  headers["X-Vellix-Token"] = sessionStorage.getItem("vellix-token") || "";
  let name = sessionStorage.getItem("vellix-window");
  if (!name) {
    const bytes = crypto.getRandomValues(new Uint8Array(12));
    name = Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
    sessionStorage.setItem("vellix-window", name);
  }
  headers["X-Vellix-Window"] = name;
})();

// `draw(state, answer)` draws what an answer changed; it may return a promise of the rows
// and pages it then asks for, which the page waits on before it counts the answer drawn.
export function onAnswer(draw) {
  drawers.push(draw);
}

let reportLine = () => {};
// `show(text, refused, ways)` shows what an answer said.
export function onReport(show) {
  reportLine = show;
}

// How many reads are under way, on the page for whoever waits until it is drawn whole.
let reading = 0;

// GET of a JSON call of the API.
export async function read(path) {
  document.body.dataset.busy = String(++reading > 0);
  try {
    const response = await fetch(path, { headers });
    const reply = await response.json();
    if (!response.ok) throw new Error(reply.error || response.statusText);
    return reply;
  } finally {
    document.body.dataset.busy = String(--reading > 0);
  }
}

// Counts the answers drawn, and names the revision and the pages shown, for whoever waits on
// the page (the browser tests and the benchmarks).
function counted() {
  document.body.dataset.answers = Number(document.body.dataset.answers || 0) + 1;
  if (state) {
    document.body.dataset.revision = state.revision;
    document.body.dataset.pages = state.layout ? state.layout.pages : 0;
  }
  performance.mark("answer-drawn");
}

async function apply(answer) {
  if (answer.reset || !state) {
    state = answer;
  } else {
    const story = { ...state.story, ...answer.story };
    state = { ...state, ...answer, story };
  }
  await Promise.all(drawers.map((draw) => draw(state, answer)));
}

function enqueue(step) {
  queue = queue.then(async () => {
    try {
      await step();
    } catch (error) {
      reportLine("The server did not answer: " + error.message, true);
    }
  });
  return queue;
}

// Sends one operation after the ones before it. A select that has not gone out yet gives way
// to a newer one: holding an arrow key in the table sends only the selections it can keep up
// with.
export function send(request) {
  if (request.op === "select" && waitingSelect) {
    waitingSelect.request = request;
    return queue;
  }
  const slot = { request };
  if (request.op === "select") waitingSelect = slot;
  return enqueue(async () => {
    if (waitingSelect === slot) waitingSelect = null;
    const body = { ...slot.request, revision: state ? state.revision : undefined };
    const response = await fetch("/api/command", {
      method: "POST",
      headers: { ...headers, "Content-Type": "application/json" },
      body: JSON.stringify(body),
    });
    const reply = await response.json();
    if (reply.state) await apply(reply.state);
    // A person's words where the session gave them; a request it could not read has only
    // its error.
    reportLine((reply.words || reply.lines || [reply.error]).join("\n"), !response.ok, reply.ways);
    counted();
  });
}

// The whole state, at the start.
export function load() {
  return enqueue(async () => {
    const response = await fetch("/api/state", { headers });
    const reply = await response.json();
    if (!response.ok) {
      reportLine(reply.error, true);
      return;
    }
    await apply(reply);
    performance.mark("first-state-drawn");
    counted();
  }).then(listen);
}

// What changed since the revision shown, unless this window shows it already.
function refresh(revision) {
  enqueue(async () => {
    if (!state || revision === state.revision) return;
    await apply(await read("/api/changes?since=" + state.revision));
    counted();
  });
}

// The event stream: each event names the newest revision. A stream that ends (the server
// stopped, the computer slept) is opened again after a pause.
async function listen() {
  for (;;) {
    try {
      const response = await fetch("/api/events", { headers });
      if (!response.ok) throw new Error(response.statusText);
      const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
      let text = "";
      for (;;) {
        const { value, done } = await reader.read();
        if (done) break;
        text += value;
        let end;
        while ((end = text.indexOf("\n\n")) >= 0) {
          const event = text.slice(0, end);
          text = text.slice(end + 2);
          const data = event.split("\n").find((line) => line.startsWith("data: "));
          if (data) refresh(JSON.parse(data.slice(6)).revision);
        }
      }
    } catch (error) {
      // Asked again below.
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
}

// The window's selected paragraphs as ranges, [] when a style or nothing is selected.
export function selectedRanges() {
  return state && state.story.selection.kind === "paragraphs" ? state.story.selection.ranges : [];
}

export function isSelected(number) {
  return contains(selectedRanges(), number);
}
