// Finding a paragraph by its text or its number: Enter finds the next paragraph that holds
// the text (Shift+Enter the one before), or the paragraph of the number ("12", "¶12"); the
// session selects it, and the table and the pages show it.
import { selectedRanges, send, state } from "./connection.js";

export class FindParagraph {
  constructor(table, pages) {
    this.table = table;
    this.pages = pages;
    this.text = document.getElementById("find-text");
    document.getElementById("find").addEventListener("submit", (event) => {
      event.preventDefault();
      this.find(false);
    });
    this.text.addEventListener("keydown", (event) => {
      if (event.key !== "Enter" || !event.shiftKey) return;
      event.preventDefault();
      this.find(true);
    });
  }

  async find(backward) {
    const text = this.text.value.trim();
    if (!text) return;
    await send({ op: "find", text, backward });
    const first = selectedRanges()[0];
    if (first) this.table.follow(first[0]);
    if (state.selectionPage) this.pages.reveal(state.selectionPage);
  }
}
