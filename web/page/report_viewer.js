"use strict";
// Firefox opens every PDF it downloads in a new tab in front of the page, whatever the page
// asks (the file's name decides), and so hides the program from the student. There the
// report's link shows the document in a panel over the page instead, in the browser's own PDF
// viewer, which saves and prints it; the panel's button, or Esc, closes it and gives the
// keyboard back to the program. Other browsers save the file where the link says.
(function () {
  const page = window.curvarium;
  const canvas = document.getElementById("screen");
  const viewer = document.getElementById("pdf-viewer");
  const frame = viewer.querySelector("iframe");
  page.pdfInPage = /\bFirefox\//.test(navigator.userAgent);

  function close() {
    viewer.className = "";
    frame.removeAttribute("src");
    canvas.focus();
  }
  viewer.querySelector("button").addEventListener("click", close);
  // While the document is shown the keys are the panel's, not the program's hidden under it:
  // taken before the program's own key handler (also on the window, set up later), Esc closes
  // the panel, and the others do what they do on the panel (Tab, RETURN on its button).
  window.addEventListener("keydown", (event) => {
    if (viewer.className !== "shown") return;
    event.stopImmediatePropagation();
    if (event.key === "Escape") {
      event.preventDefault();
      close();
    }
  }, true);

  document.getElementById("offer-printer").addEventListener("click", (event) => {
    if (!page.pdfInPage || !event.target.closest("a") || !page.offers.printer) return;
    event.preventDefault();
    frame.src = page.offers.printer.url;
    viewer.className = "shown";
    viewer.querySelector("button").focus();
  });
})();
