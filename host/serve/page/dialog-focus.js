// The dialog keeps the keyboard while it is open, as a modal dialog does: Tab and Shift+Tab go
// round its controls, and a Tab pressed elsewhere (after a click on the pages beside it, which
// stay in view for its preview) comes back to it. Once it closes, the keyboard goes back to
// the control that opened it.
const focusable = "input:not([disabled]), select:not([disabled]), button:not([disabled]), [tabindex]:not([tabindex='-1'])";

export class DialogFocus {
  // `opener` is the control that opens the dialog unless another one is named.
  constructor(dialog, opener) {
    this.dialog = dialog;
    this.opener = opener;
    this.returnTo = null;
    this.open = false;
    document.addEventListener("keydown", (event) => this.key(event));
  }

  controls() {
    return [...this.dialog.querySelectorAll(focusable)].filter((node) => node.getClientRects().length > 0);
  }

  // The control that asked for the dialog, before its answer comes.
  asked(control) {
    this.returnTo = control;
  }

  // Called with each drawing of the views: the dialog opened, is open, or closed.
  shown(open) {
    if (open && !this.open) {
      if (!this.dialog.contains(document.activeElement)) this.controls()[0]?.focus();
    } else if (!open && this.open) {
      const back = this.returnTo && this.returnTo.isConnected && !this.returnTo.disabled ? this.returnTo : this.opener;
      back.focus();
      this.returnTo = null;
    }
    this.open = open;
  }

  key(event) {
    if (!this.open || event.key !== "Tab") return;
    const controls = this.controls();
    if (!controls.length) return;
    const first = controls[0];
    const last = controls[controls.length - 1];
    const at = document.activeElement;
    if (!this.dialog.contains(at)) {
      event.preventDefault();
      (event.shiftKey ? last : first).focus();
    } else if (event.shiftKey && at === first) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && at === last) {
      event.preventDefault();
      first.focus();
    }
  }
}
