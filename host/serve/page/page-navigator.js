// The page navigator: the number of the page at the top of the pages' box, which a person may
// type to go to another page, and buttons to the pages before and after. A page gone to has
// the keyboard, so that the pages are reached without a pointer.
const $ = (id) => document.getElementById(id);

export class PageNavigator {
  constructor(pages) {
    this.pages = pages;
    this.node = $("page-navigator");
    this.number = $("page-number");
    this.count = $("page-count");
    this.previous = $("page-previous");
    this.next = $("page-next");
    this.number.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      this.go(Number(this.number.value));
    });
    this.number.addEventListener("change", () => this.go(Number(this.number.value), false));
    // A row of the box before or after, however many pages it holds.
    this.previous.addEventListener("click", () => this.go(this.pages.topPage() - this.pages.perRow, false));
    this.next.addEventListener("click", () => this.go(this.pages.topPage() + this.pages.perRow, false));
    pages.scroller.addEventListener("scroll", () => this.schedule(), { passive: true });
  }

  // The number follows the scrolling once a frame.
  schedule() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = null;
      this.show();
    });
  }

  // The page count and the page at the top, unless a number is being typed.
  show() {
    const count = this.pages.pageCount();
    this.node.hidden = count === 0;
    this.number.max = String(count);
    this.count.textContent = `of ${count}`;
    const top = Math.min(count, this.pages.topPage());
    if (document.activeElement !== this.number) this.number.value = String(top);
    this.previous.disabled = top <= 1;
    this.next.disabled = top >= count;
  }

  // Shows the page at the top of the box; with `focus`, the page takes the keyboard.
  async go(page, focus = true) {
    const count = this.pages.pageCount();
    if (!count || !Number.isFinite(page)) return;
    const wanted = Math.min(count, Math.max(1, Math.round(page)));
    this.pages.reveal(wanted);
    await this.pages.draw();
    this.show();
    if (focus) this.pages.pageNode(wanted)?.focus({ preventScroll: true });
  }
}
