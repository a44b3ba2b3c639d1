"use strict";
// The text screen for screen readers, mirrored into the unseen region each time the program
// waits for a key: the menu's fields as labelled fields with their values, any other text screen
// (help pages, the calculator, the title screens) line by line, a box with "STOP !!!" as an
// alert, and the graph screen's title row and status row. The status row is announced when it
// changes at a key wait (a pause at a point, a result): a trace or a walk announces its end only.
(function () {
  const page = window.curvarium;
  const screenPart = document.getElementById("reader-screen");
  const statusPart = document.getElementById("reader-status");
  const alertPart = document.getElementById("reader-alert");
  const kFrame = /[\u2500-\u257f]/g;
  const plain = (text) => text.replace(kFrame, " ").replace(/\s+/g, " ").trim();

  // The menu's fields: row (from 0), label, the columns of the value.
  const kFields = [
    [5, "Eje X izquierda ≤ 0", 56, 63], [6, "Eje X derecha ≥ 0", 56, 63],
    [7, "Eje X unidad > 0", 56, 63], [9, "Eje Y inferior ≤ 0", 56, 63],
    [10, "Eje Y superior ≥ 0", 56, 63], [11, "Eje Y unidad > 0", 56, 63],
    [13, "F(x)", 24, 74], [14, "G(x)", 24, 74], [15, "H(x)", 24, 74], [16, "I(x)", 24, 74],
    [17, "J(x)", 24, 74],
  ];
  function isMenu(lines) {
    return (lines[2] || "").includes("PANTALLA MENU") &&
           kFields.every(([row, label]) => !label.endsWith("(x)") ||
                                          (lines[row] || "").slice(17, 23) === label + " =");
  }

  // The text inside the box that holds "STOP !!!", row by row.
  function boxText(lines) {
    const row = lines.findIndex((line) => line.includes("STOP !!!"));
    if (row < 0) return "";
    const at = lines[row].indexOf("STOP !!!");
    const left = lines[row].lastIndexOf("\u2502", at);
    const right = lines[row].indexOf("\u2502", at);
    if (left < 0 || right < 0) return plain(lines[row]);
    const parts = [];
    for (let r = row; r > 0 && lines[r][left] === "\u2502"; --r) parts.unshift(lines[r].slice(left + 1, right));
    for (let r = row + 1; r < lines.length && lines[r][left] === "\u2502"; ++r) parts.push(lines[r].slice(left + 1, right));
    return parts.map(plain).filter((part) => part).join(". ");
  }

  function paragraph(text, tag = "p") {
    const element = document.createElement(tag);
    element.textContent = text;
    return element;
  }

  function field(label, value) {
    const element = document.createElement("input");
    element.type = "text";
    element.readOnly = true;
    element.tabIndex = -1;
    element.setAttribute("aria-label", label);
    element.value = value;
    return element;
  }

  let shownScreen = null, shownStatus = null, shownAlert = null;
  function mirror() {
    const lines = page.text().split("\n");
    const parts = [];
    let status = "";
    if (!page.textMode()) {
      if (plain(lines[0] || "")) parts.push(paragraph(plain(lines[0]), "h2"));
      status = plain(lines[lines.length - 1] === "" ? lines[lines.length - 2] || "" : lines[lines.length - 1]);
    } else if (isMenu(lines)) {
      parts.push(paragraph("PANTALLA MENU", "h2"));
      parts.push(paragraph(plain(lines[1])));
      for (const [row, label, from, to] of kFields)
        parts.push(field(label, (lines[row] || "").slice(from, to).trim()));
      parts.push(paragraph("Continuar ESC, Ayuda F1, Inicializar F4, caLculadora F5, Salir F9, Dibujar RETURN"));
    } else {
      for (const line of lines) if (plain(line)) parts.push(paragraph(plain(line)));
    }
    const key = parts.map((part) => part.tagName + (part.value !== undefined ? part.getAttribute("aria-label") + "=" + part.value : part.textContent)).join("\n");
    if (key !== shownScreen) {
      shownScreen = key;
      screenPart.replaceChildren(...parts);
    }
    if (status !== shownStatus) {
      shownStatus = status;
      statusPart.textContent = status;
    }
    const alert = boxText(lines);
    if (alert !== shownAlert) {
      shownAlert = alert;
      alertPart.textContent = alert;
    }
  }
  page.waitWatchers.push(mirror);
})();
