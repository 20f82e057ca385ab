// A view (the panel or the dialog) drawn from its widget tree: every widget at its frame,
// inside the widget it belongs to, so that a group holds its controls for the keyboard and
// for assistive technology alike. The labels name their controls, a number box is named
// with its unit ("Start: lines"), a group by its title check box, and a drop-down is as
// wide as its longest entry where its frame is narrower.
import { send } from "./connection.js";

export function element(tag, attributes = {}, children = []) {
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
export function mnemonicText(label) {
  const [before, key, after] = label || ["", "", ""];
  const span = element("span", {}, [before]);
  if (key) span.append(element("u", { text: key }), after);
  return span;
}

// The widgets below the root as a tree, each one's children in the order Tab takes them: top
// to bottom and left to right, whatever order the view lists them in (a group's title check
// box comes last in the tree, but a person reads it first).
function widgetTree(widgets) {
  const root = { widget: widgets[0], children: [] };
  const open = [root];
  for (const widget of widgets.slice(1)) {
    while (open.length > widget.depth) open.pop();
    const node = { widget, children: [] };
    open[open.length - 1].children.push(node);
    open.push(node);
  }
  const sort = (node) => {
    node.children.sort((a, b) => a.widget.frame[1] - b.widget.frame[1] || a.widget.frame[0] - b.widget.frame[0]);
    node.children.forEach(sort);
  };
  sort(root);
  return root;
}

// Two widgets of one row: their middles lie within a few pixels.
function sameRow(a, b) {
  return Math.abs((a.frame[1] + a.frame[3]) / 2 - (b.frame[1] + b.frame[3]) / 2) <= 3;
}

let ids = 0;
function idOf(node) {
  if (!node.id) node.id = "widget-" + ++ids;
  return node.id;
}

// Draws the tree's widgets into `container`. A widget that draws as nothing (the root, a
// group's title) passes its children on to the widget it belongs to.
class ViewDrawing {
  constructor(container) {
    this.container = container;
    this.label = null;  // the last label with a mnemonic: it names the next box or drop-down
    this.box = null;    // the last number box, whose unit may follow it on its row
  }

  draw(node, into, origin) {
    for (const child of node.children) {
      const widget = child.widget;
      const drawn = this.drawWidget(widget);
      if (!drawn) {
        this.draw(child, into, origin);
        continue;
      }
      const [l, t, r, b] = widget.frame;
      Object.assign(drawn.style, {
        left: l - origin[0] + "px", top: t - origin[1] + "px", width: r - l + "px", height: b - t + "px",
      });
      drawn.classList.add("widget");
      if (!widget.enabled) drawn.classList.add("disabled");
      into.append(drawn);
      this.name(widget, drawn);
      this.draw(child, drawn, [l, t]);
      if (widget.kind === "group") this.nameGroup(drawn);
    }
  }

  // A label names the next box or drop-down, and gives it its access key; the unit after a
  // number box on its row adds to the box's name.
  name(widget, node) {
    const control = node.matches("input, select, button") ? node : node.querySelector("input, select, button");
    if (widget.kind === "label") {
      if (this.box && !widget.label[1] && sameRow(this.box.widget, widget) && widget.frame[0] >= this.box.widget.frame[2]) {
        this.box.node.setAttribute("aria-labelledby", this.box.node.getAttribute("aria-labelledby") + " " + idOf(node));
        this.box = null;
      } else if (widget.label[1]) {
        this.label = { node, key: widget.label[1] };
      }
      return;
    }
    this.box = null;
    if (!control || !this.label || (widget.kind !== "edit" && widget.kind !== "dropdown")) return;
    control.id = "control-" + widget.name;
    this.label.node.htmlFor = control.id;
    control.accessKey = this.label.key.toLowerCase();
    control.setAttribute("aria-labelledby", idOf(this.label.node));
    if (widget.kind === "edit") this.box = { widget, node: control };
    this.label = null;
  }

  // A group is named by its title: its own text, or the check box on its border.
  nameGroup(group) {
    const title = group.querySelector(":scope > .group-title, :scope > .check > span");
    if (title) group.setAttribute("aria-labelledby", idOf(title));
  }

  drawWidget(widget) {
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
          type: widget.kind, disabled: !widget.enabled, "data-control": name,
          name: widget.kind === "radio" ? "keep-lines" : null,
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
}

// The view's frame is the root's; a drop-down whose entries a translation made longer than its
// frame grows to show them whole, and the view with it.
function fitDropDowns(container) {
  const inside = container.getBoundingClientRect().left + container.clientLeft;
  let width = container.clientWidth;
  for (const list of container.querySelectorAll("select")) {
    list.style.minWidth = list.style.width;
    list.style.width = "auto";
    width = Math.max(width, list.getBoundingClientRect().right - inside + 8);
  }
  container.style.width = Math.ceil(width) + "px";
}

export function drawView(container, widgets) {
  container.replaceChildren();
  const shown = widgets.filter((widget) => widget.visible);
  if (!shown.length) return;
  const left = Math.min(...shown.map((widget) => widget.frame[0]));
  const top = Math.min(...shown.map((widget) => widget.frame[1]));
  const root = shown[0];
  container.style.width = root.frame[2] - left + "px";
  container.style.height = root.frame[3] - top + "px";
  new ViewDrawing(container).draw(widgetTree(shown), container, [left, top]);
  if (root.label) container.setAttribute("aria-label", root.label.join(""));
  fitDropDowns(container);
}
