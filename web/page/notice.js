"use strict";
// The page's short notices in its bar, as the window shows them over its picture: what became of
// a report or a screen copy, for about three seconds. Full screen keeps the bar in sight.
(function () {
  const page = window.curvarium;
  const bar = document.getElementById("bar");
  const notice = document.createElement("span");
  notice.id = "notice";
  notice.setAttribute("role", "status");
  bar.prepend(notice);
  let timer = null;
  page.notices = []; // every notice shown, for tests
  page.showNotice = (text) => {
    page.notices.push(text);
    notice.textContent = text;
    bar.className = "shown";
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => { notice.textContent = ""; timer = null; }, 3000);
  };
  const offered = page.offerFile;
  const said = { printer: "Informe listo para descargar: ", copy: "Pantalla guardada para descargar: " };
  page.offerFile = (kind, name, mime, bytes) => {
    offered(kind, name, mime, bytes);
    if (said[kind]) page.showNotice(said[kind] + name);
  };
})();
