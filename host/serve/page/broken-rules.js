// The rules that the layout could not keep, folded to their count; opened, the first of them,
// each a link to its page.
import { read, state } from "./connection.js";

const shownAtMost = 200;

export class BrokenRules {
  // `reveal(page)` shows the page of a rule that was followed.
  constructor(reveal) {
    this.node = document.getElementById("broken");
    this.summary = this.node.querySelector("summary");
    this.list = this.node.querySelector("ul");
    this.reveal = reveal;
    this.listed = null;  // the revision the list was read at
    this.node.addEventListener("toggle", () => this.show());
  }

  async show() {
    const count = state.layout ? state.layout.broken : 0;
    this.node.hidden = !state.layout && !state.layoutError;
    if (!state.layout) {
      this.summary.textContent = state.layoutError || "";
      this.list.replaceChildren();
      return;
    }
    this.summary.textContent = count === 1 ? "1 rule could not be kept" : `${count} rules could not be kept`;
    this.node.hidden = count === 0;
    if (!this.node.open || this.listed === state.revision) return;
    this.listed = state.revision;
    const reply = await read(`/api/broken?from=1&to=${Math.max(1, Math.min(count, shownAtMost))}`);
    this.list.replaceChildren(...reply.broken.map((rule) => {
      const link = document.createElement("a");
      link.href = "#page-" + rule.page;
      link.textContent = rule.message;
      link.addEventListener("click", (event) => {
        event.preventDefault();
        this.reveal(rule.page);
      });
      const item = document.createElement("li");
      item.append(link);
      return item;
    }));
    if (count > shownAtMost) {
      const more = document.createElement("li");
      more.textContent = `and ${count - shownAtMost} more`;
      this.list.append(more);
    }
  }
}
