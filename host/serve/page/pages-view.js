// The laid-out pages, drawn as they come into view: rows of pages in a box that scrolls (a
// virtual list over pages fetched by range), each page built once from the geometry and
// filled with the lines that fell on it. Every slot of a line names its paragraph; the lines
// a keep rule moved on leave their slots marked with the rule.
import { isSelected, read, state } from "./connection.js";
import { BlockCache, KeyedPool, VirtualList } from "./virtual-list.js";

const keptBy = { keepWithNext: "kept with next", keepAllLines: "kept together", keepStartEnd: "kept start/end" };
const gap = 12;

function paragraphColor(number) {
  return `hsl(${(number * 137.5) % 360} 55% 45%)`;
}

function element(tag, className) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  return node;
}

export class PagesView {
  // `pick(paragraph, event)` selects the paragraph of a slot that was clicked.
  constructor(pick) {
    this.scroller = document.getElementById("pages-scroll");
    this.space = document.getElementById("pages-space");
    this.block = document.getElementById("pages");
    this.list = new VirtualList(this.scroller, this.space, this.block, { itemHeight: 100, margin: 1 });
    this.pages = new BlockCache(8, 30, async (first, last) =>
      (await read(`/api/pages?from=${first}&to=${last}`)).pages, () => this.schedule());
    this.pool = null;
    this.geometry = null;
    this.perRow = 1;
    this.pageWidth = 0;
    this.scroller.addEventListener("scroll", () => this.schedule(), { passive: true });
    new ResizeObserver(() => this.measure()).observe(this.scroller);
    this.block.addEventListener("click", (event) => {
      const slot = event.target.closest(".slot[data-paragraph]");
      if (slot) pick(Number(slot.dataset.paragraph), event);
    });
  }

  pageCount() {
    return state && state.layout ? state.layout.pages : 0;
  }

  async show(answer) {
    // What a page shows of the selection, told by its ranges rather than by the answer's object.
    const selection = JSON.stringify(state.story.selection);
    if (selection !== this.selectionText) {
      this.selectionText = selection;
      this.selection = state.story.selection;
    }
    const geometry = state.layout && JSON.stringify(state.layout.geometry);
    if (answer.reset || geometry !== this.geometry) {
      this.pages.clear();
      if (geometry !== this.geometry) {
        this.geometry = geometry;
        this.block.replaceChildren();
        this.pool = new KeyedPool(this.block, () => {
          const page = this.makePage();
          page.node.page = page;
          return page.node;
        });
        this.measure();
      }
    }
    this.list.setCount(Math.ceil(this.pageCount() / this.perRow));
    this.pages.count = this.pageCount();
    const pages = answer.changed && answer.changed.pages;
    if (pages) {
      const carried = new Map((answer.changed.pageItems || []).map((page) => [page.page, page]));
      await this.pages.changed(pages[0], pages[1], 64, carried);
    }
    await this.draw();
  }

  // A page with its frames, columns and line slots, empty.
  makePage() {
    const { frameColumns, linesPerColumn, charactersPerLine } = state.layout.geometry;
    const node = element("div", "page");
    node.setAttribute("role", "group");
    node.tabIndex = -1;
    const slots = [];
    frameColumns.forEach((columns) => {
      const frame = element("div", "frame");
      const frameSlots = [];
      for (let column = 0; column < columns; column++) {
        const columnNode = element("div", "column");
        columnNode.style.width = charactersPerLine + 1 + "ch";
        const columnSlots = [];
        for (let line = 0; line < linesPerColumn; line++) columnSlots.push(columnNode.appendChild(element("div", "slot")));
        frame.append(columnNode);
        frameSlots.push(columnSlots);
      }
      node.append(frame);
      slots.push(frameSlots);
    });
    const number = node.appendChild(element("div", "page-number"));
    return { node, slots, number, page: 0 };
  }

  // The size of a page, and how many go in a row of the box.
  measure() {
    if (!state || !state.layout) return;
    const probe = this.makePage();
    // A page's number takes a line of its own, which an empty probe would not.
    probe.number.textContent = String(this.pageCount());
    probe.node.style.visibility = "hidden";
    this.block.append(probe.node);
    const width = probe.node.offsetWidth;
    const height = probe.node.offsetHeight;
    probe.node.remove();
    const perRow = Math.max(1, Math.floor((this.scroller.clientWidth + gap) / (width + gap)));
    if (perRow !== this.perRow || width !== this.pageWidth || height + gap !== this.list.itemHeight) {
      this.pool?.clear();
    }
    this.perRow = perRow;
    this.pageWidth = width;
    this.list.itemHeight = height + gap;
    this.list.setCount(Math.ceil(this.pageCount() / this.perRow));
    this.schedule();
  }

  schedule() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = null;
      this.draw();
    });
  }

  draw() {
    if (!state || !state.layout || !this.pool) {
      this.pool?.clear();
      return Promise.resolve();
    }
    const { first: firstRow, last: lastRow, moved } = this.list.range();
    const first = firstRow * this.perRow + 1;
    const last = Math.min(this.pageCount(), (lastRow + 1) * this.perRow);
    const numbers = [];
    for (let number = first; number <= last; number++) numbers.push(number);
    for (const [number, node, fresh] of this.pool.bind(numbers)) {
      if (fresh || moved) {
        const row = Math.floor((number - 1) / this.perRow);
        const column = (number - 1) % this.perRow;
        node.style.transform = `translate(${column * (this.pageWidth + gap)}px, ${this.list.offsetOf(row)}px)`;
      }
      this.fill(node.page, number);
    }
    return numbers.length ? this.pages.want(first, last) : Promise.resolve();
  }

  // The page's lines, breaks and emptiness, or nothing until they come.
  fill(page, number) {
    const content = this.pages.get(number);
    // A page drawn already from the same content and selection stays as it is.
    if (page.page === number && page.content === content && page.selection === this.selection) return;
    page.content = content;
    page.selection = this.selection;
    page.page = number;
    page.node.dataset.page = number;
    page.node.setAttribute("aria-label", "Page " + number);
    page.node.classList.toggle("empty", !!(content && content.empty));
    page.number.textContent = String(number);
    for (const frame of page.slots) {
      for (const column of frame) {
        for (const slot of column) {
          slot.textContent = "";
          slot.className = "slot";
          slot.removeAttribute("data-paragraph");
          slot.removeAttribute("title");
          slot.style.borderLeftColor = "";
        }
      }
    }
    if (!content) return;
    const at = (frame, column, line) => page.slots[frame - 1]?.[column - 1]?.[line - 1];
    for (const [frame, column, line, paragraph, text] of content.lines) {
      const slot = at(frame, column, line);
      if (!slot) continue;
      slot.textContent = text;
      slot.dataset.paragraph = paragraph;
      slot.style.borderLeftColor = paragraphColor(paragraph);
      slot.title = "¶" + paragraph;
      if (isSelected(paragraph)) slot.classList.add("selected");
    }
    // The lines a keep rule moved leave their slots empty: mark them with the rule.
    const lines = state.layout.geometry.linesPerColumn;
    for (const keepBreak of content.breaks) {
      const causes = keepBreak.causes.map((cause) => `${keptBy[cause.rule] || cause.rule} (¶${cause.paragraph})`).join(", ");
      for (let line = keepBreak.at.line + 1; line <= lines; line++) {
        const slot = at(keepBreak.at.frame, keepBreak.at.column, line);
        if (!slot || slot.textContent) continue;
        slot.classList.add("moved");
        if (line === keepBreak.at.line + 1) {
          slot.classList.add("moved-note");
          slot.textContent = "↓ " + causes;
          slot.title = `${keepBreak.linesMoved} line${keepBreak.linesMoved === 1 ? "" : "s"} moved on: ${causes}`;
        }
      }
    }
  }

  // The page at the top of the box.
  topPage() {
    return Math.max(1, Math.min(this.pageCount(), Math.floor(this.list.topItem() + 0.5) * this.perRow + 1));
  }

  // The page's node while it is drawn.
  pageNode(page) {
    return this.block.querySelector(`.page[data-page="${page}"]:not([hidden])`);
  }

  // Scrolls the page into view, its row at the top.
  reveal(page) {
    this.list.reveal(Math.floor((page - 1) / this.perRow), true);
    this.schedule();
  }
}
