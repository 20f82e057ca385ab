// The story table: every paragraph a row, drawn as it comes into view (a virtual list over
// rows fetched by range), and the styles below. The table is one stop of the Tab key, a grid
// as in a spreadsheet: the arrow keys, Page Up and Down, Home and End move the row the
// keyboard is on and select it, Shift extends the selection from where it started, Ctrl moves
// without selecting and Ctrl+Space adds or takes out the row. A click selects a row, a
// Shift-click a range, a Ctrl-click adds or takes one out.
import { isSelected, read, selectedRanges, send, state } from "./connection.js";
import { merge, selectText, toggle } from "./ranges.js";
import { BlockCache, KeyedPool, VirtualList } from "./virtual-list.js";

export const settingKeys = ["keepWithNext", "keepTogether", "keepAllLines", "keepFirst", "keepLast", "start"];
const rowHeight = 22;

// A setting's value in the words of the change reports: on or off, the number of lines, and
// where a paragraph starts by the drop-down's entry in the page's locale.
function cellText(key, value) {
  if (value === null || value === undefined) return "–";
  const words = state.cellWords;
  if (typeof value === "boolean") return value ? words.on : words.off;
  if (key === "start") return words.start[value] ?? String(value);
  return String(value);
}

function element(tag, attributes = {}) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "class") node.className = value;
    else node.setAttribute(name, value);
  }
  return node;
}

// A row of the grid: its number, its text and a cell for each setting.
function makeRow() {
  const row = element("div", { class: "row", role: "row" });
  row.append(element("div", { class: "cell number", role: "rowheader" }),
             element("div", { class: "cell text", role: "gridcell" }));
  for (const key of settingKeys) row.append(element("div", { class: "cell", role: "gridcell", "data-key": key }));
  row.settingCells = [...row.children].slice(2);
  return row;
}

// Fills the row's cells; with `before`, marks those whose value differs from it.
function fillCells(row, item, before) {
  settingKeys.forEach((key, index) => {
    const cell = row.settingCells[index];
    const value = item ? item[key] : undefined;
    const text = item ? cellText(key, value) : "";
    if (cell.textContent !== text) {
      cell.textContent = text;
      // A long entry of the drop-down may be cut in its cell.
      cell.title = text;
    }
    cell.classList.toggle("unset", value === null);
    cell.classList.toggle("changed", !!before && !!item && before[key] !== value);
  });
}

export class StoryTable {
  constructor() {
    this.grid = document.getElementById("story");
    this.scroller = document.getElementById("story-scroll");
    this.block = document.getElementById("paragraphs");
    this.list = new VirtualList(this.scroller, document.getElementById("story-space"), this.block,
                                { itemHeight: rowHeight, margin: 8 });
    this.rows = new BlockCache(100, 40, async (first, last) =>
      (await read(`/api/rows?from=${first}&to=${last}`)).rows, () => this.schedule());
    this.marks = new Map();  // paragraph → its row before the last change, for the cells it changed
    this.cursor = 1;         // the row the keyboard is on
    this.anchor = 1;         // where a Shift selection starts
    this.pool = new KeyedPool(this.block, makeRow);
    this.styleRows = [];
    this.scroller.addEventListener("scroll", () => this.schedule(), { passive: true });
    new ResizeObserver(() => this.schedule()).observe(this.scroller);
    this.block.addEventListener("click", (event) => {
      const row = event.target.closest(".row[data-paragraph]");
      if (row) this.pick(Number(row.dataset.paragraph), event);
    });
    this.grid.addEventListener("keydown", (event) => this.key(event));
    this.grid.addEventListener("focus", () => this.drawCursor());
    this.grid.addEventListener("blur", () => this.drawCursor());
  }

  count() {
    return state ? state.story.paragraphCount : 0;
  }

  // Draws what an answer changed: the rows it names are asked for again, those in view at
  // once; resolves once they are drawn.
  async show(answer) {
    if (answer.reset) {
      this.rows.clear();
      this.rows.count = this.count();
      this.pool.clear();
      this.list.setCount(this.count());
      this.grid.setAttribute("aria-rowcount", String(this.count() + 1));
      const first = selectedRanges()[0];
      if (first) this.cursor = this.anchor = first[0];
    }
    // Words of another locale: the styles and every row in view are written again.
    if (answer.cellWords) this.words = state.cellWords;
    if (answer.story.styles || answer.cellWords) this.drawStyles(state.story.styles);
    this.drawStyleSelection();
    this.marks.clear();
    const changes = answer.changed ? answer.changed.rows : [];
    for (const [first, last] of changes) {
      for (const [number, before] of this.rows.heldIn(first, last)) this.marks.set(number, before);
    }
    const carried = new Map((answer.changed?.rowItems || []).map((row) => [row.index, row]));
    await Promise.all(changes.map(([first, last]) => this.rows.changed(first, last, 500, carried)));
    await this.draw();
  }

  schedule() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = null;
      this.draw();
    });
  }

  // The rows in view and a margin; those not fetched yet show their number alone until they
  // come. A row already drawn is written again only where what it shows changed.
  draw() {
    if (!state) return Promise.resolve();
    const { first, last, moved } = this.list.range();
    const numbers = [];
    for (let number = first + 1; number <= last + 1; number++) numbers.push(number);
    for (const [number, row, fresh] of this.pool.bind(numbers)) {
      if (fresh || moved) row.style.transform = `translateY(${this.list.offsetOf(number - 1)}px)`;
      this.fill(row, number, fresh);
    }
    this.drawCursor();
    return numbers.length ? this.rows.want(first + 1, last + 1) : Promise.resolve();
  }

  fill(row, number, fresh) {
    const item = this.rows.get(number);
    const selected = isSelected(number);
    const cursor = number === this.cursor;
    const mark = this.marks.get(number);
    const words = this.words;
    const drawn = row.drawn;
    if (!fresh && drawn && drawn.item === item && drawn.selected === selected && drawn.cursor === cursor &&
        drawn.mark === mark && drawn.words === words) {
      return;
    }
    row.drawn = { item, selected, cursor, mark, words };
    if (fresh) {
      row.dataset.paragraph = number;
      row.id = "paragraph-" + number;
      row.setAttribute("aria-rowindex", String(number + 1));
      row.setAttribute("aria-label", "Paragraph " + number);
      row.firstChild.textContent = String(number);
    }
    const text = item ? item.text : "…";
    if (row.children[1].textContent !== text) {
      row.children[1].textContent = text;
      row.children[1].title = item ? item.text : "";
    }
    row.setAttribute("aria-selected", String(selected));
    row.classList.toggle("cursor", cursor);
    fillCells(row, item, mark);
  }

  drawCursor() {
    const focused = document.activeElement === this.grid;
    this.grid.classList.toggle("focused", focused);
    if (document.getElementById("paragraph-" + this.cursor)) {
      this.grid.setAttribute("aria-activedescendant", "paragraph-" + this.cursor);
    } else {
      this.grid.removeAttribute("aria-activedescendant");
    }
  }

  drawStyles(styles) {
    const body = document.getElementById("styles");
    this.styleRows = styles.map((style, index) => {
      const row = makeRow();
      row.dataset.style = style.name;
      row.firstChild.textContent = "S" + (index + 1);
      row.children[1].textContent = style.name;
      row.children[1].title = style.name;
      row.setAttribute("aria-label", "Style " + style.name);
      row.tabIndex = index === 0 ? 0 : -1;
      fillCells(row, style, null);
      row.addEventListener("click", () => send({ op: "style", style: style.name }));
      row.addEventListener("keydown", (event) => {
        if (event.key === " " || event.key === "Enter") {
          event.preventDefault();
          send({ op: "style", style: style.name });
        } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
          event.preventDefault();
          const next = this.styleRows[index + (event.key === "ArrowDown" ? 1 : -1)];
          if (next) {
            row.tabIndex = -1;
            next.tabIndex = 0;
            next.focus();
          }
        }
      });
      return row;
    });
    body.replaceChildren(...this.styleRows);
    body.hidden = !styles.length;
  }

  drawStyleSelection() {
    const selection = state.story.selection;
    for (const row of this.styleRows) {
      row.setAttribute("aria-selected", String(selection.kind === "style" && selection.style === row.dataset.style));
    }
  }

  // The keyboard goes to the row, which is scrolled into view.
  follow(number) {
    this.cursor = this.anchor = number;
    this.list.reveal(number - 1);
    this.draw();
  }

  pick(number, event) {
    let ranges;
    if (event.shiftKey) {
      ranges = [[Math.min(this.anchor, number), Math.max(this.anchor, number)]];
    } else if (event.ctrlKey || event.metaKey) {
      ranges = toggle(selectedRanges(), number);
      this.anchor = number;
    } else {
      ranges = [[number, number]];
      this.anchor = number;
    }
    this.cursor = number;
    this.grid.focus({ preventScroll: true });
    send({ op: "select", paragraphs: selectText(merge(ranges)) });
    this.draw();
  }

  key(event) {
    const count = this.count();
    if (!count) return;
    const page = Math.max(1, this.list.visibleItems() - 1);
    const moves = {
      ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -Infinity, End: Infinity,
    };
    if (event.key in moves) {
      event.preventDefault();
      const to = Math.min(count, Math.max(1, this.cursor + moves[event.key]));
      this.cursor = to;
      this.list.reveal(to - 1);
      if (event.shiftKey) this.pick(to, { shiftKey: true });
      else if (!(event.ctrlKey || event.metaKey)) this.pick(to, {});
      else this.draw();
    } else if (event.key === " " || event.key === "Enter") {
      event.preventDefault();
      this.pick(this.cursor, { ctrlKey: event.ctrlKey || event.metaKey, shiftKey: event.shiftKey });
    }
  }
}
