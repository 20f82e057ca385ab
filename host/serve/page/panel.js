// The Keep Options page: draws the session's state (the open view's widgets, the bar, the
// report line) and sends each click, typed number and picked entry to the session; the story
// table and the pages draw themselves from what each answer changed.
import { BrokenRules } from "./broken-rules.js";
import { load, onAnswer, onReport, send, state } from "./connection.js";
import { DialogFocus } from "./dialog-focus.js";
import { FindParagraph } from "./find-paragraph.js";
import { PageNavigator } from "./page-navigator.js";
import { PageZoom } from "./page-zoom.js";
import { PagesView } from "./pages-view.js";
import { StoryTable } from "./story-table.js";
import { drawView, element } from "./view-drawing.js";

const $ = (id) => document.getElementById(id);

// What went wrong, and the ways on that a refused save offers ("save-anyway", "reload").
function report(text, refused, ways = []) {
  const line = $("report");
  line.textContent = text || "";
  line.classList.toggle("refused", !!refused);
  $("ways").hidden = ways.length === 0;
  $("save-anyway").hidden = !ways.includes("save-anyway");
  $("reload").hidden = !ways.includes("reload");
}

// The notes on what of the story's file Vellix could not express come with the story; once
// dismissed, the same notes stay hidden.
let dismissedNotes = null;
function drawNotes() {
  const notes = state.notes || [];
  const box = $("notes");
  box.hidden = !notes.length || JSON.stringify(notes) === dismissedNotes;
  box.querySelector("ul").replaceChildren(...notes.map((note) => element("li", { text: note })));
}
$("dismiss-notes").addEventListener("click", () => {
  dismissedNotes = JSON.stringify(state.notes);
  $("notes").hidden = true;
});

// ---- the panel and the dialog ----

// The dialog takes the panel's place, beside the pages whose preview it shows: while it is
// open, the bar and the story take no input, and the pages may still be scrolled, zoomed and
// gone through.
function drawViews() {
  const dialogOpen = state.dialog === "here";
  for (const area of [$("bar"), $("story-area"), $("resets")]) area.inert = dialogOpen;
  document.body.classList.toggle("dialog-open", dialogOpen);
  const focused = document.activeElement && document.activeElement.dataset.control;
  $("dialog").hidden = !dialogOpen;
  $("panel").hidden = !!state.dialog;
  $("dialog").replaceChildren();
  $("panel").replaceChildren();
  if (dialogOpen) {
    $("panel-note").textContent = "The dialog is open.";
    drawView($("dialog"), state.widgets);
  } else if (state.dialog === "elsewhere") {
    // The dialog of another window: this one shows that it waits, and may close it there.
    const cancel = element("button", { type: "button", id: "cancel-elsewhere", text: "Cancel it" });
    cancel.addEventListener("click", () => send({ op: "cancel" }));
    $("panel-note").replaceChildren("The dialog is open in another window. ", cancel);
  } else {
    drawView($("panel"), state.widgets);
    $("panel-note").textContent = state.words.hint;
  }
  // Keep the keyboard where it was across the redraw.
  const container = dialogOpen ? $("dialog") : $("panel");
  const again = focused && container.querySelector(`[data-control="${focused}"]`);
  if (again && !again.disabled) again.focus();
  dialogFocus.shown(dialogOpen);
}

// ---- taking a paragraph's own setting back ----

// Each setting a paragraph of a style may set itself: the control that shows it and its
// name in the change reports.
const resettable = [
  ["keepWithNext", "with-next", "keep with next"],
  ["keepTogether", "together", "keep lines together"],
  ["keepAllLines", "all-lines", "keep all lines"],
  ["keepFirst", "first", "lines at start"],
  ["keepLast", "last", "lines at end"],
  ["start", "start-para", "start"],
];

// A button for each setting that a selected paragraph of a style sets itself: it takes the
// setting back, so that the paragraphs follow their style in it again.
function drawResets() {
  const resets = $("resets");
  const focused = resets.contains(document.activeElement) ? document.activeElement.dataset.reset : null;
  const owned = new Set(state.resettable);
  const buttons = resettable.filter(([key]) => owned.has(key) && !state.dialog).map(([, control, label]) => {
    const button = element("button", { type: "button", "data-reset": control, disabled: state.story.locked,
                                        text: `Reset ${label} to the style` });
    button.addEventListener("click", () => send({ op: "reset", control }));
    return button;
  });
  resets.replaceChildren(...buttons);
  resets.hidden = !buttons.length;
  // A reset takes its own button away: the keyboard goes on to the next one, else to the
  // control whose setting it took back.
  if (!focused) return;
  const again = resets.querySelector(`[data-reset="${focused}"]`) || resets.querySelector("button:not([disabled])");
  (again || $("panel").querySelector(`[data-control="${focused}"]`))?.focus();
}

// ---- the bar ----

function drawBar() {
  $("story-name").textContent = state.story.story;
  $("unsaved").hidden = !state.unsaved;
  document.title = (state.unsaved ? "• " : "") + state.story.story + " – Keep Options";
  const locale = $("locale");
  if (state.locales && locale.options.length !== state.locales.length) {
    locale.replaceChildren(...state.locales.map((entry) => element("option", { value: String(entry.code), text: entry.label })));
  }
  locale.value = String(state.locale.code);
  $("lock").checked = state.story.locked;
  $("save").disabled = !state.canSave;
  $("save").title = state.canSave ? "Save the story to its file (Ctrl+S)" : "The sample story has no file: start vellix serve with --story FILE";
  $("open-dialog").disabled = !!state.dialog;
  const mac = /Mac|iPhone|iPad/.test(navigator.platform);
  const steps = [["undo", "Undo", mac ? "⌘Z" : "Ctrl+Z"], ["redo", "Redo", mac ? "⇧⌘Z" : "Ctrl+Shift+Z"]];
  for (const [op, verb, keys] of steps) {
    const button = $(op);
    button.disabled = !canStep(op);
    button.title = state.words[op] ? `${verb} ${state.words[op]} (${keys})` : `Nothing to ${op}`;
  }
}

// Undo and redo wait while the dialog is open or the story is locked, as the session does.
function canStep(op) {
  return !!(state && state[op] && !state.story.locked && !state.dialog);
}

const table = new StoryTable();
// A click on the pages selects a paragraph, except while the dialog is open: it edits the
// selection it opened on.
const pages = new PagesView((paragraph, event) => {
  if (state.dialog !== "here") table.pick(paragraph, event);
});
const pageNavigator = new PageNavigator(pages);
const broken = new BrokenRules((page) => pageNavigator.go(page));
const dialogFocus = new DialogFocus($("dialog"), $("open-dialog"));
new PageZoom(pages);
new FindParagraph(table, pages);

let dialogDrawn;
onReport(report);
onAnswer((_, answer) => {
  // The rows and pages the answer changed are asked for first, and come while the rest is drawn.
  const drawn = Promise.all([table.show(answer), pages.show(answer)]);
  drawBar();
  if (answer.reset) drawNotes();
  // The panel is drawn again only when it changed: a box being typed into keeps its text
  // while another window's edit comes in.
  if ("widgets" in answer || state.dialog !== dialogDrawn) {
    dialogDrawn = state.dialog;
    drawViews();
  }
  drawResets();
  broken.show();
  pageNavigator.show();
  return drawn;
});

$("locale").addEventListener("change", (event) => send({ op: "locale", locale: Number(event.target.value) }));
$("lock").addEventListener("change", (event) => send({ op: "lock", locked: event.target.checked }));
$("open-dialog").addEventListener("click", (event) => {
  dialogFocus.asked(event.currentTarget);
  send({ op: "open", view: "dialog" });
});
$("save").addEventListener("click", () => send({ op: "save" }));
$("save-anyway").addEventListener("click", () => send({ op: "save", anyway: true }));
$("reload").addEventListener("click", () => send({ op: "reload" }));
$("undo").addEventListener("click", () => send({ op: "undo" }));
$("redo").addEventListener("click", () => send({ op: "redo" }));
document.addEventListener("keydown", (event) => {
  const command = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  // A box being typed into takes back its own typing first.
  const typing = event.target instanceof HTMLInputElement && event.target.type === "text" &&
    event.target.value !== event.target.defaultValue;
  if (command && key === "s") {
    event.preventDefault();
    if (state && state.canSave) send({ op: "save" });
  } else if (command && key === "z" && !event.altKey && !typing) {
    event.preventDefault();
    const op = event.shiftKey ? "redo" : "undo";
    if (canStep(op)) send({ op });
  } else if (event.key === "Escape" && state && state.dialog === "here") {
    send({ op: "cancel" });
  }
});

load();
