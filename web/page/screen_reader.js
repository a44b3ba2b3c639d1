"use strict";
// The screen for screen readers, mirrored into the unseen region each time the program waits for
// a key, from what the program says the wait asks for (curvarium.prompt) where the screen's cells
// would mislead, and from the cells for the rest:
// - the screen's name as a heading; the menu's eleven fields as labelled fields with the
//   program's texts (a box over them hides nothing), the cursor's field marked aria-current;
// - any other text screen (help pages, the calculator, the title screens) line by line, and the
//   graph screen's title row and status row;
// - the box or question shown (the option box with its studies, "¿Está seguro…?", "STOP !!!")
//   as an alert, read at once; the keys the screen takes, as words;
// - and, polite, once the keys have settled (about 400 ms after the last wait began, so that a
//   held arrow of a walk is read at its end): the new screen's name, the field the cursor moved
//   to or its new text, a new result, a new status row.
// Code page 437's pictographs that the program uses as symbols are read as what they mean.
(function () {
  const page = window.curvarium;
  const screenPart = document.getElementById("reader-screen");
  const alertPart = document.getElementById("reader-alert");
  const kFrame = /[\u2500-\u257f]/g;
  const kSymbols = [
    [/\u2302\s*/g, "delta "], [/±/g, " más o menos "], [/∞/g, " infinito "],
    [/≤/g, " menor o igual que "], [/≥/g, " mayor o igual que "],
    [/←/g, " flecha izquierda "], [/→/g, " flecha derecha "], [/↑/g, " flecha arriba "],
    [/↓/g, " flecha abajo "],
  ];
  // The words of a text of the screen as a screen reader should say them.
  function spoken(text) {
    let words = text.replace(kFrame, " ");
    for (const [symbol, meaning] of kSymbols) words = words.replace(symbol, meaning);
    return words.replace(/\s+/g, " ").trim();
  }
  page.spoken = spoken;
  const kSettleMs = 400;

  // The text inside the box that holds "STOP !!!", row by row (a box the program did not
  // describe).
  function boxText(lines) {
    const row = lines.findIndex((line) => line.includes("STOP !!!"));
    if (row < 0) return "";
    const at = lines[row].indexOf("STOP !!!");
    const left = lines[row].lastIndexOf("\u2502", at);
    const right = lines[row].indexOf("\u2502", at);
    if (left < 0 || right < 0) return spoken(lines[row]);
    const parts = [];
    for (let r = row; r > 0 && lines[r][left] === "\u2502"; --r) parts.unshift(lines[r].slice(left + 1, right));
    for (let r = row + 1; r < lines.length && lines[r][left] === "\u2502"; ++r) parts.push(lines[r].slice(left + 1, right));
    return parts.map(spoken).filter((part) => part).join(". ");
  }

  function paragraph(text, tag = "p") {
    const element = document.createElement(tag);
    element.textContent = text;
    return element;
  }

  function field(label, value, current) {
    const element = document.createElement("input");
    element.type = "text";
    element.readOnly = true;
    element.tabIndex = -1;
    element.setAttribute("aria-label", spoken(label));
    if (current) element.setAttribute("aria-current", "true");
    element.value = value;
    return element;
  }

  const keyWords = (keys) => keys.map((key) => spoken(key.cap + (key.label ? " " + key.label : ""))).join(", ");

  // What the screen shows now, as the mirror holds it and as it is announced.
  function currentScreen() {
    const prompt = page.prompt;
    const lines = page.text().split("\n");
    if (lines[lines.length - 1] === "") lines.pop();
    const parts = [];
    let status = "";
    let name = spoken(prompt.screen || "");
    if (!page.textMode()) {
      const title = spoken(lines[0] || "");
      if (!name) name = title;
      parts.push(paragraph(name, "h2"));
      if (title && title !== name) parts.push(paragraph(title));
      status = spoken(lines[lines.length - 1] || "");
      if (status) parts.push(paragraph(status));
    } else {
      if (!name) name = spoken(lines.find((line) => spoken(line)) || "");
      parts.push(paragraph(name, "h2"));
      if (prompt.fields.length) {
        if (spoken(lines[1] || "")) parts.push(paragraph(spoken(lines[1])));
        prompt.fields.forEach((f, i) => parts.push(field(f.label, f.value, i === prompt.currentField)));
      } else {
        for (const line of lines) if (spoken(line) && spoken(line) !== name) parts.push(paragraph(spoken(line)));
      }
    }
    if (prompt.fresh && prompt.keys.length) parts.push(paragraph("Teclas: " + keyWords(prompt.keys)));
    const current = prompt.currentField >= 0 ? prompt.fields[prompt.currentField] : null;
    const question = prompt.question
      ? spoken(prompt.question) + (prompt.keys.length
        ? (/[?.!:]$/.test(prompt.question) ? " " : ". ") + keyWords(prompt.keys) : "")
      : boxText(lines);
    return {
      parts, name, status, question,
      field: current ? spoken(current.label) + ": " + (current.value || "vacío") : "",
      result: spoken(prompt.result || ""),
    };
  }

  let shownScreen = null, shownAlert = "";
  let said = { name: null, field: "", result: "", status: "" };
  let settle = null;

  // What is new since it was last said, once the keys have settled.
  function announceNews() {
    settle = null;
    if (!page.waiting) return;
    const now = currentScreen();
    const news = [];
    if (now.name !== said.name) {
      news.push(now.name);
      said.field = "";
    }
    if (now.field && now.field !== said.field) news.push(now.field);
    if (now.result && now.result !== said.result) news.push(now.result);
    if (now.status && now.status !== said.status && now.status !== now.name) news.push(now.status);
    said = { name: now.name, field: now.field, result: now.result, status: now.status };
    page.announce(news.filter((words) => words).join(". "));
  }

  function mirror() {
    const now = currentScreen();
    const key = now.parts.map((part) => part.tagName + (part.value !== undefined
      ? part.getAttribute("aria-label") + "=" + part.value + (part.getAttribute("aria-current") ? "*" : "")
      : part.textContent)).join("\n");
    if (key !== shownScreen) {
      shownScreen = key;
      screenPart.replaceChildren(...now.parts);
    }
    // A box or question is read at once.
    if (now.question !== shownAlert) {
      shownAlert = now.question;
      alertPart.textContent = now.question;
    }
    if (settle !== null) clearTimeout(settle);
    settle = setTimeout(announceNews, kSettleMs);
  }
  page.waitWatchers.push(mirror);
})();
