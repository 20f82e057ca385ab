// The Keep Options page: draws the session's state (the open view's widgets, the story,
// its pages) and sends each click, typed number and picked entry to the session, one
// request at a time; the state that comes back is drawn again.
"use strict";

const settingKeys = ["keepWithNext", "keepTogether", "keepAllLines", "keepFirst", "keepLast", "start"];
const keptBy = { keepWithNext: "kept with next", keepAllLines: "kept together", keepStartEnd: "kept start/end" };

let state = null;
let anchor = null;  // the paragraph that a Shift-click extends from
let queue = Promise.resolve();

const $ = (id) => document.getElementById(id);

// The run's token comes in the address's fragment, which no server is sent; the page keeps
// it in this tab's storage of its own origin (no other port's page can read it) and takes
// it out of the address bar.
const token = (() => {
  const fragment = new URLSearchParams(location.hash.slice(1));
  if (fragment.has("token")) {
    sessionStorage.setItem("vellix-token", fragment.get("token"));
    history.replaceState(null, "", location.pathname + location.search);
  }
  return sessionStorage.getItem("vellix-token") || "";
})();

function element(tag, attributes = {}, children = []) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "class") node.className = value;
    else if (name === "text") node.textContent = value;
    else if (value !== null && value !== undefined && value !== false) node.setAttribute(name, value === true ? "" : value);
  }
  for (const child of children) node.append(child);
  return node;
}

// ["Keep ", "L", "ines"] as text with the mnemonic underlined.
function mnemonicText(label) {
  const [before, key, after] = label || ["", "", ""];
  const span = element("span", {}, [before]);
  if (key) span.append(element("u", { text: key }), after);
  return span;
}

// What went wrong, and the ways on that a refused save offers ("save-anyway", "reload").
function report(text, refused, ways = []) {
  const line = $("report");
  line.textContent = text || "";
  line.classList.toggle("refused", !!refused);
  $("ways").hidden = ways.length === 0;
  $("save-anyway").hidden = !ways.includes("save-anyway");
  $("reload").hidden = !ways.includes("reload");
}

// Requests go out in order, each after the answer to the one before.
function send(request) {
  queue = queue.then(async () => {
    try {
      const response = await fetch("/api/command", {
        method: "POST",
        headers: { "Content-Type": "application/json", "X-Vellix-Token": token },
        body: JSON.stringify(request),
      });
      const reply = await response.json();
      if (reply.state) show(reply.state);
      report(reply.lines ? reply.lines.join("\n") : reply.error, !response.ok, reply.ways);
    } catch (error) {
      report("The server did not answer: " + error.message, true);
    }
    // Counts the answers drawn, for whoever waits on the page (the browser tests).
    document.body.dataset.answers = Number(document.body.dataset.answers || 0) + 1;
  });
  return queue;
}

async function load() {
  try {
    const response = await fetch("/api/state", { headers: { "X-Vellix-Token": token } });
    const reply = await response.json();
    if (!response.ok) {
      report(reply.error, true);
      return;
    }
    show(reply);
    performance.mark("first-state-drawn");
  } catch (error) {
    report("The server did not answer: " + error.message, true);
  }
  document.body.dataset.answers = Number(document.body.dataset.answers || 0) + 1;
}

// ---- the panel and the dialog, from the widget tree ----

function drawView(container, widgets) {
  container.replaceChildren();
  const shown = widgets.filter((widget) => widget.visible);
  if (!shown.length) return;
  const left = Math.min(...shown.map((widget) => widget.frame[0]));
  const top = Math.min(...shown.map((widget) => widget.frame[1]));
  const root = shown[0];
  container.style.width = root.frame[2] - left + "px";
  container.style.height = root.frame[3] - top + "px";
  const reading = readingOrder(shown);
  let pendingLabel = null;  // a label names the next control that takes typing or a pick
  for (const widget of reading) {
    const node = drawWidget(widget);
    if (!node) continue;
    const [l, t, r, b] = widget.frame;
    Object.assign(node.style, { left: l - left + "px", top: t - top + "px", width: r - l + "px", height: b - t + "px" });
    if (!widget.enabled) node.classList.add("disabled");
    container.append(node);
    if (widget.kind === "label" && widget.label && widget.label[1]) pendingLabel = { node, key: widget.label[1] };
    const control = node.querySelector("input, select, button") || (node.matches("input, select, button") ? node : null);
    if (control && pendingLabel && (widget.kind === "edit" || widget.kind === "dropdown")) {
      control.id = "control-" + widget.name;
      pendingLabel.node.htmlFor = control.id;
      control.accessKey = pendingLabel.key.toLowerCase();
      pendingLabel = null;
    }
  }
  if (root.label) container.setAttribute("aria-label", root.label.join(""));
}

// The widgets below the root in the order Tab takes them: each one's children after it, the
// children of one parent top to bottom and left to right, whatever order the view lists
// them in (a group's title check box comes last in the tree, but a person reads it first).
function readingOrder(widgets) {
  const root = { widget: widgets[0], children: [] };
  const open = [root];
  for (const widget of widgets.slice(1)) {
    while (open.length > widget.depth) open.pop();
    const node = { widget, children: [] };
    open[open.length - 1].children.push(node);
    open.push(node);
  }
  const ordered = [];
  const visit = (node) => {
    node.children.sort((a, b) => a.widget.frame[1] - b.widget.frame[1] || a.widget.frame[0] - b.widget.frame[0]);
    for (const child of node.children) {
      ordered.push(child.widget);
      visit(child);
    }
  };
  visit(root);
  return ordered;
}

function drawWidget(widget) {
  const name = widget.name;
  switch (widget.kind) {
    case "group": {
      const group = element("div", { class: "group", role: "group" });
      if (widget.label) group.append(element("span", { class: "group-title" }, [mnemonicText(widget.label)]));
      return group;
    }
    case "label":
      return element("label", { class: "label " + (widget.align || "left") }, [mnemonicText(widget.label)]);
    case "edit": {
      const box = element("input", {
        type: "text", inputmode: "numeric", value: widget.text, disabled: !widget.enabled,
        "data-control": name, autocomplete: "off",
      });
      box.value = widget.text;
      // Enter commits what the box holds even when it is what it held, as the console's
      // `type` does, so that the session can say that nothing was applied; leaving a
      // changed box commits it too.
      let committed = null;
      const commit = () => {
        committed = box.value;
        send({ op: "type", control: name, text: box.value });
      };
      box.addEventListener("keydown", (event) => {
        if (event.key !== "Enter") return;
        event.preventDefault();
        commit();
      });
      box.addEventListener("change", () => {
        if (box.value !== committed) commit();
      });
      return box;
    }
    case "checkbox":
    case "radio": {
      const input = element("input", {
        type: widget.kind, disabled: !widget.enabled, "data-control": name, name: widget.kind === "radio" ? "keep-lines" : null,
        "aria-checked": widget.state === "mixed" ? "mixed" : null,
      });
      input.checked = widget.state === "on";
      input.indeterminate = widget.state === "mixed";
      if (widget.label && widget.label[1]) input.accessKey = widget.label[1].toLowerCase();
      // The session decides what a click does; the state that comes back is drawn.
      input.addEventListener("click", (event) => {
        event.preventDefault();
        send({ op: "click", control: name });
      });
      return element("label", { class: "check" }, [input, mnemonicText(widget.label)]);
    }
    case "dropdown": {
      const list = element("select", { disabled: !widget.enabled, "data-control": name });
      if (widget.selected === null) list.append(element("option", { value: "", text: "", selected: true, hidden: true }));
      widget.entries.forEach((entry, index) => {
        list.append(element("option", { value: String(index + 1), text: entry, selected: widget.selected === index + 1 }));
      });
      list.addEventListener("change", () => send({ op: "pick", control: name, entry: Number(list.value) }));
      return list;
    }
    case "button": {
      const button = element("button", { type: "button", disabled: !widget.enabled, "data-control": name },
                             [mnemonicText(widget.label)]);
      if (widget.label && widget.label[1]) button.accessKey = widget.label[1].toLowerCase();
      button.addEventListener("click", () => send({ op: "click", control: name }));
      return button;
    }
    default:
      return widget.label && widget.label.join("") ? element("span", { class: "label" }, [mnemonicText(widget.label)]) : null;
  }
}

function drawViews() {
  const dialogOpen = state.view && state.view.view === "dialog";
  const backdrop = $("dialog-backdrop");
  const wasOpen = !backdrop.hidden;
  $("work").inert = dialogOpen;
  backdrop.hidden = !dialogOpen;
  const focused = document.activeElement && document.activeElement.dataset.control;
  if (dialogOpen) {
    $("panel").replaceChildren();
    $("panel").hidden = true;
    $("panel-note").textContent = "The dialog is open.";
    drawView($("dialog"), state.widgets);
  } else {
    $("dialog").replaceChildren();
    $("panel").hidden = false;
    drawView($("panel"), state.widgets);
    $("panel-note").textContent = state.hint;
  }
  // Keep the keyboard where it was across the redraw.
  const container = dialogOpen ? $("dialog") : $("panel");
  const again = focused && container.querySelector(`[data-control="${focused}"]`);
  if (again && !again.disabled) again.focus();
  else if (dialogOpen && !wasOpen) container.querySelector("input:not([disabled]), select:not([disabled])")?.focus();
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
  const chosen = new Set(selectedParagraphs());
  const owned = new Set();
  for (const paragraph of state.story.paragraphs) {
    if (chosen.has(paragraph.index)) for (const key of paragraph.own || []) owned.add(key);
  }
  const dialogOpen = state.view && state.view.view === "dialog";
  const buttons = resettable.filter(([key]) => owned.has(key) && !dialogOpen).map(([, control, label]) => {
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

// ---- the story ----

function selectedParagraphs() {
  const selection = state.story.selection;
  return selection.kind === "paragraphs" ? selection.items.slice() : [];
}

// "1-3,7" for [1, 2, 3, 7], "none" for []: a long selection stays a short request.
function ranges(numbers) {
  const parts = [];
  for (let i = 0; i < numbers.length; i++) {
    let last = i;
    while (last + 1 < numbers.length && numbers[last + 1] === numbers[last] + 1) last++;
    parts.push(last > i ? `${numbers[i]}-${numbers[last]}` : String(numbers[i]));
    i = last;
  }
  return parts.length ? parts.join(",") : "none";
}

function selectParagraph(number, event) {
  let chosen;
  if (event.shiftKey && anchor !== null) {
    chosen = [];
    for (let n = Math.min(anchor, number); n <= Math.max(anchor, number); n++) chosen.push(n);
  } else if (event.ctrlKey || event.metaKey) {
    const current = selectedParagraphs();
    chosen = current.includes(number) ? current.filter((n) => n !== number) : current.concat([number]);
    anchor = number;
  } else {
    chosen = [number];
    anchor = number;
  }
  chosen.sort((a, b) => a - b);
  send({ op: "select", paragraphs: ranges(chosen) });
}

function cellText(key, value) {
  if (value === null || value === undefined) return "–";
  if (typeof value === "boolean") return value ? "yes" : "no";
  return String(value);
}

function storyRow(item, label, onPick) {
  const row = element("tr", { tabindex: "0" });
  row.append(element("td", { text: label }), element("td", { class: "text", text: item.text ?? item.name, title: item.text ?? item.name }));
  for (const key of settingKeys) row.append(element("td", { "data-key": key }));
  row.addEventListener("click", onPick);
  row.addEventListener("keydown", (event) => {
    if (event.key === " " || event.key === "Enter") {
      event.preventDefault();
      onPick(event);
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      (event.key === "ArrowDown" ? row.nextElementSibling : row.previousElementSibling)?.focus();
    }
  });
  return row;
}

// Fills a row's cells, marking those whose value differs from the last state's.
function fillRow(row, item, before) {
  for (const cell of row.querySelectorAll("td[data-key]")) {
    const key = cell.dataset.key;
    cell.textContent = cellText(key, item[key]);
    cell.classList.toggle("unset", item[key] === null);
    cell.classList.toggle("changed", !!before && before[key] !== item[key]);
  }
}

function drawStory(previous) {
  const story = state.story;
  const paragraphs = $("paragraphs");
  const styles = $("styles");
  const sameStory = previous && previous.story === story.story && previous.paragraphs.length === story.paragraphs.length;
  if (!sameStory) {
    paragraphs.replaceChildren(...story.paragraphs.map((paragraph) =>
      storyRow(paragraph, String(paragraph.index), (event) => selectParagraph(paragraph.index, event))));
    styles.replaceChildren(...story.styles.map((style, index) =>
      storyRow(style, "S" + (index + 1), () => send({ op: "style", style: style.name }))));
  }
  const selected = new Set(selectedParagraphs());
  const selectedStyle = story.selection.kind === "style" ? story.selection.items[0] : null;
  story.paragraphs.forEach((paragraph, index) => {
    const row = paragraphs.rows[index];
    fillRow(row, paragraph, sameStory ? previous.paragraphs[index] : null);
    row.setAttribute("aria-selected", selected.has(paragraph.index));
  });
  story.styles.forEach((style, index) => {
    const row = styles.rows[index];
    fillRow(row, style, sameStory ? previous.styles[index] : null);
    row.setAttribute("aria-selected", style.name === selectedStyle);
  });
}

// ---- the pages ----

function paragraphColor(number) {
  return `hsl(${(number * 137.5) % 360} 55% 45%)`;
}

function drawPages() {
  const pages = $("pages");
  const broken = $("broken");
  broken.replaceChildren();
  pages.replaceChildren();
  if (!state.layout) {
    broken.append(element("li", { text: state.layoutError }));
    return;
  }
  const layout = state.layout;
  broken.setAttribute("aria-label", "Rules that could not be kept");
  for (const violation of layout.violations) broken.append(element("li", { text: violation.message }));
  const geometry = layout.geometry;
  const slots = new Map();  // "page/frame/column/line" → slot
  const emptyPages = new Set(layout.emptyPages.map((empty) => empty.page));
  for (let page = 1; page <= layout.pages; page++) {
    const pageNode = element("div", { class: "page" + (emptyPages.has(page) ? " empty" : ""), "aria-label": "Page " + page });
    geometry.frameColumns.forEach((columns, frameIndex) => {
      const frame = element("div", { class: "frame" });
      for (let column = 1; column <= columns; column++) {
        const columnNode = element("div", { class: "column" });
        columnNode.style.width = geometry.charactersPerLine + 1 + "ch";
        for (let line = 1; line <= geometry.linesPerColumn; line++) {
          const slot = element("div", { class: "slot" });
          slots.set(`${page}/${frameIndex + 1}/${column}/${line}`, slot);
          columnNode.append(slot);
        }
        frame.append(columnNode);
      }
      pageNode.append(frame);
    });
    pageNode.append(element("div", { class: "page-number", text: String(page) }));
    pages.append(pageNode);
  }
  const selected = new Set(selectedParagraphs());
  for (const [page, frame, column, line, paragraph, text] of state.lines) {
    const slot = slots.get(`${page}/${frame}/${column}/${line}`);
    if (!slot) continue;
    slot.textContent = text;
    slot.dataset.paragraph = paragraph;
    slot.style.borderLeftColor = paragraphColor(paragraph);
    slot.title = "¶" + paragraph;
    if (selected.has(paragraph)) slot.classList.add("selected");
  }
  // The lines a keep rule moved leave their slots empty: mark them with the rule.
  for (const keepBreak of layout.breaks) {
    const at = keepBreak.at;
    const causes = keepBreak.causes.map((cause) => `${keptBy[cause.rule] || cause.rule} (¶${cause.paragraph})`).join(", ");
    for (let line = at.line + 1; line <= geometry.linesPerColumn; line++) {
      const slot = slots.get(`${at.page}/${at.frame}/${at.column}/${line}`);
      if (!slot || slot.textContent) continue;
      slot.classList.add("moved");
      if (line === at.line + 1) {
        slot.classList.add("moved-note");
        slot.textContent = "↓ " + causes;
        slot.title = `${keepBreak.linesMoved} line${keepBreak.linesMoved === 1 ? "" : "s"} moved on: ${causes}`;
      }
    }
  }
}

$("pages").addEventListener("click", (event) => {
  const slot = event.target.closest(".slot[data-paragraph]");
  if (slot) selectParagraph(Number(slot.dataset.paragraph), event);
});

// ---- the bar ----

function drawBar() {
  $("story-name").textContent = state.story.story;
  $("unsaved").hidden = !state.unsaved;
  document.title = (state.unsaved ? "• " : "") + state.story.story + " – Keep Options";
  const locale = $("locale");
  if (locale.options.length !== state.locales.length) {
    locale.replaceChildren(...state.locales.map((entry) => element("option", { value: String(entry.code), text: entry.name })));
  }
  locale.value = String(state.locale.code);
  $("lock").checked = state.story.locked;
  $("save").disabled = !state.canSave;
  $("save").title = state.canSave ? "Save the story to its file (Ctrl+S)" : "The sample story has no file: start vellix serve with --story FILE";
  $("open-dialog").disabled = state.view && state.view.view === "dialog";
  const mac = /Mac|iPhone|iPad/.test(navigator.platform);
  const steps = [["undo", "Undo", mac ? "⌘Z" : "Ctrl+Z"], ["redo", "Redo", mac ? "⇧⌘Z" : "Ctrl+Shift+Z"]];
  for (const [op, verb, keys] of steps) {
    const button = $(op);
    button.disabled = !canStep(op);
    button.title = state[op] ? `${verb} ${state[op]} (${keys})` : `Nothing to ${op}`;
  }
}

// Undo and redo wait while the dialog is open or the story is locked, as the session does.
function canStep(op) {
  return !!(state && state[op] && !state.story.locked && !(state.view && state.view.view === "dialog"));
}

function show(next) {
  const previous = state && state.story;
  state = next;
  drawBar();
  drawViews();
  drawResets();
  drawStory(previous);
  drawPages();
}

$("locale").addEventListener("change", (event) => send({ op: "locale", locale: Number(event.target.value) }));
$("lock").addEventListener("change", (event) => send({ op: "lock", locked: event.target.checked }));
$("open-dialog").addEventListener("click", () => send({ op: "open", view: "dialog" }));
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
  } else if (event.key === "Escape" && state && state.view && state.view.view === "dialog") {
    send({ op: "cancel" });
  }
});

load();
