// Zoom for the pages: the pages' type and lines grow or shrink by steps, and as many pages go
// in a row of their box as fit. The page at the top stays there. The tab keeps the zoom.
const $ = (id) => document.getElementById(id);
const steps = [0.5, 0.75, 1, 1.25, 1.5, 2];

export class PageZoom {
  constructor(pages) {
    this.pages = pages;
    this.level = $("zoom-level");
    this.out = $("zoom-out");
    this.in = $("zoom-in");
    const kept = Number(sessionStorage.getItem("vellix-page-zoom"));
    this.step = steps.includes(kept) ? steps.indexOf(kept) : steps.indexOf(1);
    this.out.addEventListener("click", () => this.by(-1));
    this.in.addEventListener("click", () => this.by(1));
    // With the keyboard on the pages, + and - zoom them.
    pages.scroller.addEventListener("keydown", (event) => {
      if (event.ctrlKey || event.metaKey || event.altKey) return;
      if (event.key === "+" || event.key === "=") this.by(1);
      else if (event.key === "-") this.by(-1);
      else return;
      event.preventDefault();
    });
    this.apply();
  }

  by(change) {
    const step = Math.min(steps.length - 1, Math.max(0, this.step + change));
    if (step === this.step) return;
    const top = this.pages.topPage();
    this.step = step;
    sessionStorage.setItem("vellix-page-zoom", String(steps[step]));
    this.apply();
    if (top > 1) this.pages.reveal(top);
  }

  apply() {
    const zoom = steps[this.step];
    this.pages.scroller.style.setProperty("--page-zoom", String(zoom));
    this.level.textContent = `${Math.round(zoom * 100)} %`;
    this.out.disabled = this.step === 0;
    this.in.disabled = this.step === steps.length - 1;
    this.pages.measure();
  }
}
