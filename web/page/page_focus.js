"use strict";
// The keyboard on the page: the program takes every key while the picture has the focus (Tab,
// Esc, F-keys are its own), so one key it never uses, F6, moves the focus from the picture to
// the bar (its offers and tools, then the touch keys) and from there back to the picture. On the
// bar the keys are the page's (Tab between its controls, RETURN or Space on one), never the
// program's. Once the student has pressed a key for the program, leaving the page asks first.
(function () {
  const page = window.curvarium;
  const canvas = document.getElementById("screen");
  const bar = document.getElementById("bar");
  const keys = document.getElementById("keys");
  const typing = document.getElementById("typing");

  const shown = (element) => element.getClientRects().length > 0;
  function barControls() {
    return Array.from(document.querySelectorAll("#bar a, #bar button, #bar input, #keys button"))
      .filter(shown);
  }
  const onBar = (element) => element instanceof Node && (bar.contains(element) || keys.contains(element));

  // Registered before the program's own key handler (the program starts after the page's
  // scripts), so that it runs first.
  window.addEventListener("keydown", (event) => {
    if (event.key === "F6" && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (onBar(document.activeElement)) {
        canvas.classList.add("focus-shown");
        canvas.focus();
        return;
      }
      const first = barControls()[0];
      if (first) first.focus();
      else page.announce("La barra no ofrece nada todavía");
      return;
    }
    if (onBar(event.target)) {
      // The page's own keys: they never reach the program.
      event.stopImmediatePropagation();
      return;
    }
    if (event.target === canvas || event.target === typing || event.target === document.body)
      page.typed = true;
  }, true);
  canvas.addEventListener("blur", () => canvas.classList.remove("focus-shown"));

  window.addEventListener("beforeunload", (event) => {
    if (!page.typed || page.exitCode !== null) return;
    event.preventDefault();
    event.returnValue = "";
  });
})();
