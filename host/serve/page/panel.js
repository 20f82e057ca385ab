// The Keep Options page: draws the session's state (the open view's widgets, the bar, the
// report line) and sends each click, typed number and picked entry to the session; the story
// table and the pages draw themselves from what each answer changed.
import { BrokenRules } from "./broken-rules.js";
import { load, onAnswer, onReport, send, state } from "./connection.js";
import { PagesView } from "./pages-view.js";
import { StoryTable } from "./story-table.js";

const $ = (id) => document.getElementById(id);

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
  const dialogOpen = state.dialog === "here";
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
  } else if (state.dialog === "elsewhere") {
    // The dialog of another window: this one shows that it waits, and may close it there.
    $("dialog").replaceChildren();
    $("panel").replaceChildren();
    $("panel").hidden = true;
    const cancel = element("button", { type: "button", id: "cancel-elsewhere", text: "Cancel it" });
    cancel.addEventListener("click", () => send({ op: "cancel" }));
    $("panel-note").replaceChildren("The dialog is open in another window. ", cancel);
  } else {
    $("dialog").replaceChildren();
    $("panel").hidden = false;
    drawView($("panel"), state.widgets);
    $("panel-note").textContent = state.words.hint;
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
const pages = new PagesView((paragraph, event) => table.pick(paragraph, event));
const broken = new BrokenRules((page) => pages.reveal(page));

let dialogDrawn;
onReport(report);
onAnswer((_, answer) => {
  // The rows and pages the answer changed are asked for first, and come while the rest is drawn.
  const drawn = Promise.all([table.show(answer), pages.show(answer)]);
  drawBar();
  // The panel is drawn again only when it changed: a box being typed into keeps its text
  // while another window's edit comes in.
  if ("widgets" in answer || state.dialog !== dialogDrawn) {
    dialogDrawn = state.dialog;
    drawViews();
  }
  drawResets();
  broken.show();
  return drawn;
});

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
  } else if (event.key === "Escape" && state && state.dialog === "here") {
    send({ op: "cancel" });
  }
});

load();
