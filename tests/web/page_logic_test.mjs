// The page's own logic under node, on a page of plain objects (fake_page.mjs): the screen
// reader's mirror, the touch keys and the report's PDF drawing. The browser test drives the same
// scripts in chromium; these check the rules case by case.
// Run: node --test tests/web/
import { test } from "node:test";
import assert from "node:assert/strict";
import { fakePage, load, FakeElement } from "./fake_page.mjs";

// Values made by a script belong to the script's realm: compared as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));

// ---------------------------------------------------------------------------------------------
// The screen reader's mirror.

function readerPage({ lines, textMode = true }) {
  const page = fakePage({ ids: ["reader-screen", "reader-status", "reader-alert"] });
  // The live regions count their writes: each write is announced.
  for (const id of ["reader-status", "reader-alert"]) {
    const region = page.document.elements[id];
    region.sets = 0;
    let text = "";
    Object.defineProperty(region, "textContent", {
      get: () => text,
      set: (value) => { text = value; region.sets++; },
    });
  }
  const status = page.document.elements["reader-status"];
  const program = { lines, textMode };
  page.window.curvarium = {
    waitWatchers: [],
    text: () => program.lines.join("\n"),
    textMode: () => program.textMode,
  };
  load(page, "web/page/screen_reader.js");
  const mirror = () => page.window.curvarium.waitWatchers.forEach((watch) => watch());
  return { page, program, mirror, screen: page.document.elements["reader-screen"], status,
           alert: page.document.elements["reader-alert"] };
}

const at = (line, column, text) => line.padEnd(column, " ").slice(0, column) + text;

function menuLines() {
  const lines = Array.from({ length: 25 }, () => "");
  lines[1] = "  ══ CURVARIUM ══  ";
  lines[2] = "       PANTALLA MENU";
  for (const [row, value] of [[5, "-10"], [6, "10"], [7, "1"], [9, "-5"], [10, "5"], [11, "0.5"]])
    lines[row] = at("", 56, value.padEnd(7, " ") + "│");
  const functions = { 13: "F(x) =", 14: "G(x) =", 15: "H(x) =", 16: "I(x) =", 17: "J(x) =" };
  for (const [row, label] of Object.entries(functions)) lines[row] = at("", 17, label);
  lines[13] = at(lines[13], 24, "SEN(X)");
  lines[14] = at(lines[14], 24, "X^2" + " ".repeat(47) + "│tail");
  return lines;
}

test("the menu screen is mirrored as labelled fields with their values", () => {
  const { mirror, screen, status } = readerPage({ lines: menuLines() });
  mirror();
  assert.equal(status.textContent, "", "a text screen has no status row");
  const parts = screen.children;
  assert.deepEqual([parts[0].tagName, parts[0].textContent], ["H2", "PANTALLA MENU"]);
  assert.equal(parts[1].textContent, "CURVARIUM", "the title row without its frame");
  const fields = parts.filter((p) => p.tagName === "INPUT");
  assert.equal(fields.length, 11);
  const values = Object.fromEntries(fields.map((f) => [f.getAttribute("aria-label"), f.value]));
  assert.deepEqual(values, {
    "Eje X izquierda ≤ 0": "-10", "Eje X derecha ≥ 0": "10", "Eje X unidad > 0": "1",
    "Eje Y inferior ≤ 0": "-5", "Eje Y superior ≥ 0": "5", "Eje Y unidad > 0": "0.5",
    "F(x)": "SEN(X)", "G(x)": "X^2", "H(x)": "", "I(x)": "", "J(x)": "",
  });
  for (const f of fields) {
    assert.equal(f.readOnly, true);
    assert.equal(f.tabIndex, -1);
    assert.equal(f.type, "text");
  }
  assert.match(parts[parts.length - 1].textContent, /^Continuar ESC, Ayuda F1/);
});

test("a text screen that is not quite the menu is mirrored line by line", () => {
  for (const spoil of [(l) => { l[2] = "PANTALLA"; }, (l) => { l[16] = at("", 17, "I(x) :"); }]) {
    const lines = menuLines();
    spoil(lines);
    const { mirror, screen } = readerPage({ lines });
    mirror();
    assert.ok(screen.children.every((p) => p.tagName === "P"));
    assert.equal(screen.children.length, lines.filter((l) => l.trim()).length,
                 "one paragraph a line with text, none for blank lines");
    assert.equal(screen.children[0].textContent, "CURVARIUM");
  }
});

test("the graph screen gives its title row and its status row, announced when it changes", () => {
  const { mirror, screen, status, program } = readerPage({
    lines: ["  ─ F(x)=X^2─G(x)=X ─  ", "", "x= 1 , y= 1  ", ""], textMode: false });
  mirror();
  assert.deepEqual(screen.children.map((p) => [p.tagName, p.textContent]),
                   [["H2", "F(x)=X^2 G(x)=X"]], "a frame's line parts words");
  assert.equal(status.textContent, "x= 1 , y= 1");
  mirror();
  assert.equal(status.sets, 1, "the same status is not announced again");
  assert.equal(screen.replaced, 1, "the same screen is not rewritten");
  program.lines = ["", "", "x= 2 , y= 4"];
  mirror();
  assert.equal(status.textContent, "x= 2 , y= 4", "the last row when it is not empty");
  assert.equal(status.sets, 2);
  assert.deepEqual(screen.children, [], "a blank title row gives no heading");
  program.lines = ["T"];
  mirror();
  assert.equal(status.textContent, "T");
  program.lines = [""];
  mirror();
  assert.equal(status.textContent, "");
});

test("the text inside a box with STOP !!! is the alert, row by row", () => {
  const rows = [
    "title │ not the box │",
    "  above the box      ",
    "  ┌─────────────┐  ",
    "a │ first  row  │ b",
    "  │  STOP !!!   │  ",
    "  │             │  ",
    "  │ last        │ c",
    "  └─────────────┘  ",
    "  below the box      ",
  ];
  const { mirror, alert, program } = readerPage({ lines: rows });
  mirror();
  assert.equal(alert.textContent, "first row. STOP !!!. last");
  mirror();
  assert.equal(alert.sets, 1, "the same alert is not raised again");
  program.lines = ["│ above │", "│STOP !!!│", "│ below │"];
  mirror();
  assert.equal(alert.textContent, "STOP !!!. below", "the top row is the title's, never the box's");
  program.lines = ["   STOP !!!   │"];
  mirror();
  assert.equal(alert.textContent, "STOP !!!", "without both sides, the row itself");
  program.lines = ["│   STOP !!!   "];
  mirror();
  assert.equal(alert.textContent, "STOP !!!");
  program.lines = ["no alert"];
  mirror();
  assert.equal(alert.textContent, "");
});

test("a screen that differs in any part is written anew", () => {
  const menu = menuLines();
  const changed = menuLines();
  changed[13] = at(changed[13].slice(0, 24), 24, "COS(X)");
  const pairs = [
    [["A"], ["B"], false], [["xP", "y"], ["x", "Py"], true], [menu, changed, true],
  ];
  for (const [before, after, textMode] of pairs) {
    const { mirror, screen, program } = readerPage({ lines: before, textMode });
    mirror();
    program.lines = after;
    mirror();
    assert.equal(screen.replaced, 2, JSON.stringify(after.slice(0, 2)));
  }
});

// ---------------------------------------------------------------------------------------------
// The touch keys.

function keysPage({ search = "", coarse = false } = {}) {
  const page = fakePage({ ids: ["screen", "typing", "keys-typing"], search, coarse });
  const buttons = ["Escape", "F1", "x"].map((key) => {
    const button = new FakeElement("button", page.document);
    button.dataset.key = key;
    return button;
  });
  page.document.querySelectorAll = (selector) =>
    selector === "#keys button[data-key]" ? buttons : [];
  page.window.curvarium = {};
  load(page, "web/page/touch_keys.js");
  const pressed = () => page.events.filter((e) => e.type === "keydown").map((e) => e.key);
  return { ...page, buttons, pressed, typing: page.document.elements.typing,
           typingKey: page.document.elements["keys-typing"] };
}

test("the touch keys are shown where the pointer is coarse, or as the address says", () => {
  const cases = [
    ["", false, false], ["", true, true], ["?keys=1", false, true], ["?keys=0", true, false],
    ["?keys=2", true, true], ["?keys=2", false, false],
  ];
  for (const [search, coarse, shown] of cases) {
    const page = keysPage({ search, coarse });
    assert.equal(page.document.body.classes.has("keys"), shown, `${search} coarse=${coarse}`);
    assert.equal(page.window.curvarium.keysShown, shown);
  }
  const page = keysPage();
  page.media.matches = true;
  page.media.listeners.change.forEach((listener) => listener());
  assert.equal(page.window.curvarium.keysShown, true, "a change of pointer is followed");
  // An older browser's media query has no listeners: the keys are shown as at the start.
  const old = fakePage({ ids: ["screen", "typing", "keys-typing"], coarse: true });
  delete old.media.addEventListener;
  old.window.curvarium = {};
  load(old, "web/page/touch_keys.js");
  assert.equal(old.window.curvarium.keysShown, true);
});

test("a key is sent as the keyboard sends it: down then up, a code for named keys", () => {
  const page = keysPage();
  page.window.curvarium.pressKey("F1");
  page.window.curvarium.pressKey("a");
  assert.deepEqual(page.events.map((e) => [e.type, e.key, e.code, e.bubbles, e.cancelable]), [
    ["keydown", "F1", "F1", true, true], ["keyup", "F1", "F1", true, true],
    ["keydown", "a", "", true, true], ["keyup", "a", "", true, true],
  ]);
});

test("a touch key acts on the touch and keeps the focus; a click acts only from a keyboard", () => {
  const page = keysPage();
  const [escape, f1] = page.buttons;
  assert.equal(escape.fire("pointerdown"), true, "the touch does not move the focus");
  assert.equal(escape.fire("mousedown"), true);
  f1.fire("click", { detail: 1 });
  assert.deepEqual(page.pressed(), ["Escape"], "a pointer's click was its touch");
  f1.fire("click", { detail: 0 });
  assert.deepEqual(page.pressed(), ["Escape", "F1"]);
});

test("the keyboard key raises and lowers the device's keyboard", () => {
  const page = keysPage();
  assert.equal(page.typingKey.fire("mousedown"), true);
  page.typingKey.fire("click");
  assert.equal(page.document.activeElement, page.typing);
  assert.equal(page.typingKey.classes.has("held"), true);
  page.typingKey.fire("click");
  assert.equal(page.document.activeElement, null);
  assert.equal(page.typingKey.classes.has("held"), false);
});

test("what the device's keyboard types is sent as keys, and the field is set back", () => {
  const cases = [
    ["", ["Backspace"]], [" ab", ["a", "b"]], ["x", ["x"]], [" \n", ["Enter"]], [" ", []],
    ["  ", [" "]],
  ];
  for (const [value, keys] of cases) {
    const page = keysPage();
    assert.equal(page.typing.value, " ");
    page.typing.value = value;
    page.typing.fire("input");
    assert.deepEqual(page.pressed(), keys, JSON.stringify(value));
    assert.equal(page.typing.value, " ");
  }
});

// ---------------------------------------------------------------------------------------------
// The report's PDF document.

// A jsPDF that records its calls, one array [name, ...arguments] each.
function recordingPdf(calls, cellWidth) {
  return class {
    constructor(options) { calls.push(["new", options]); }
    getStringUnitWidth(text) { return text === "0" ? cellWidth : 99; }
    output(kind) { calls.push(["output", kind]); return new Uint8Array([37, 80]).buffer; }
    static {
      for (const name of ["setProperties", "addFileToVFS", "addFont", "setFont", "setFontSize",
                          "text", "setLineWidth", "line", "addPage", "addImage"])
        this.prototype[name] = function (...args) { calls.push([name, ...args]); };
    }
  };
}

function pdfPage({ cellWidth = 0.5, dataUrl = "data:image/png;base64,AAEC", protocol } = {}) {
  const page = fakePage({ protocol });
  const calls = [];
  const drawn = [];
  page.context.ImageData = class {
    constructor(width, height) { this.width = width; this.height = height;
                                 this.data = new Uint8ClampedArray(width * height * 4); }
  };
  const createElement = page.document.createElement;
  page.document.createElement = (tag) => {
    const element = createElement(tag);
    if (tag === "canvas") {
      element.getContext = (kind) =>
        (kind === "2d" ? { putImageData: (image, x, y) => drawn.push([image, x, y]) } : null);
      element.toDataURL = (type) => (type === "image/png" ? dataUrl : "");
    }
    return element;
  };
  // The library is put into the page as text; run, it defines window.jspdf.
  page.document.elements["curvarium-jspdf"] = { textContent: "JSPDF" };
  page.scripts = [];
  page.document.head.appendChild = (element) => {
    page.scripts.push(element.textContent);
    if (element.tagName === "SCRIPT" && element.textContent === "JSPDF")
      page.window.jspdf = { jsPDF: recordingPdf(calls, cellWidth) };
  };
  page.window.curvariumFonts = { normal: "N", bold: "B" };
  load(page, "web/pdf/report_pdf.js");
  return { ...page, pdf: page.window.curvariumReportPdf, calls, drawn };
}

test("the sheets collect each report's marks sheet by sheet and start afresh when taken", () => {
  const { pdf } = pdfPage();
  assert.deepEqual(plain(new pdf.Sheets().take()), { width: 0, height: 0, sheets: [[]] });
  const sheets = new pdf.Sheets();
  sheets.begin(595, 842);
  sheets.text(10, 20, "A", 6, 12, true, false, true);
  sheets.nextSheet();
  sheets.picture(1, 2, 30, 40, [0], 1, 1);
  const report = sheets.take();
  assert.equal(report.width, 595);
  assert.equal(report.height, 842);
  assert.equal(report.sheets.length, 2);
  assert.deepEqual({ ...report.sheets[0][0] }, { kind: "text", x: 10, baseline: 20, text: "A",
                    advance: 6, height: 12, bold: true, italic: false, underline: true });
  assert.deepEqual({ ...report.sheets[1][0] }, { kind: "picture", x: 1, y: 2, width: 30,
                    height: 40, pixels: [0], wide: 1, high: 1 });
  const next = sheets.take();
  assert.deepEqual([next.width, next.height, next.sheets.length, next.sheets[0].length], [0, 0, 1, 0]);
});

test("the document draws each sheet, stretching the face to the printer's pitch", async () => {
  const { pdf, calls } = pdfPage({ cellWidth: 0.5 });
  const report = { width: 595, height: 842, title: "Informe", sheets: [
    [{ kind: "text", x: 10, baseline: 20, text: "ñab", advance: 6, height: 10, bold: true,
       italic: true, underline: true }],
    [{ kind: "text", x: 5, baseline: 7, text: "c", advance: 9, height: 20, bold: false,
       italic: true, underline: false },
     { kind: "text", x: 5, baseline: 9, text: "d", advance: 9, height: 20, bold: true,
       italic: false, underline: false },
     { kind: "text", x: 5, baseline: 9, text: "e", advance: 9, height: 20, bold: false,
       italic: false, underline: false }],
    [],
  ] };
  const bytes = await pdf.makePdf(report);
  assert.deepEqual(Array.from(bytes), [37, 80]);
  assert.equal(report.sheets.length, 3, "the caller's report is left as it was");
  const named = (name) => plain(calls.filter((c) => c[0] === name).map((c) => c.slice(1)));
  assert.deepEqual(named("new"), [[{ unit: "pt", format: [595, 842], orientation: "portrait",
                                     compress: true }]]);
  assert.deepEqual(named("setProperties"), [[{ title: "Informe", creator: "CURVARIUM" }]]);
  assert.deepEqual(named("addFont"), [["DejaVuSansMono-normal.ttf", "DejaVuSansMono", "normal", "Identity-H"],
                                      ["DejaVuSansMono-bold.ttf", "DejaVuSansMono", "bold", "Identity-H"]]);
  assert.deepEqual(named("addFileToVFS"), [["DejaVuSansMono-normal.ttf", "N"],
                                           ["DejaVuSansMono-bold.ttf", "B"]]);
  assert.deepEqual(named("addPage"), [[[595, 842], "portrait"]], "the empty last sheet is left out");
  assert.deepEqual(named("setFont").map((c) => c[1]),
                   ["normal", "bolditalic", "italic", "bold", "normal"]);
  assert.deepEqual(named("setFontSize"), [[9], [18], [18], [18]]);
  const [first] = named("text");
  assert.deepEqual(first.slice(0, 3), ["ñab", 10, 20]);
  assert.equal(first[3].baseline, "alphabetic");
  assert.ok(Math.abs(first[3].horizontalScale - 6 / (0.5 * 9)) < 1e-12);
  assert.deepEqual(named("setLineWidth"), [[0.5]]);
  assert.deepEqual(named("line"), [[10, 21.5, 10 + 6 * 3, 21.5]], "under every character");
  assert.deepEqual(named("output"), [["arraybuffer"]]);
});

test("a document without a title or a cell width still has both", async () => {
  const { pdf, calls } = pdfPage({ cellWidth: 0 });
  await pdf.makePdf({ width: 10, height: 20, sheets: [[
    { kind: "text", x: 0, baseline: 0, text: "a", advance: 3, height: 10 }], []] });
  assert.deepEqual(calls.find((c) => c[0] === "setProperties")[1].title, "CURVARIUM");
  const text = calls.find((c) => c[0] === "text");
  assert.ok(Math.abs(text[4].horizontalScale - 3 / (0.6 * 9)) < 1e-12);
  assert.equal(calls.filter((c) => c[0] === "addPage").length, 0);
  await pdf.makePdf({ width: 10, height: 20, sheets: [[]] });
  assert.equal(calls.filter((c) => c[0] === "addPage").length, 0, "a single empty sheet is kept");
  const mark = { kind: "text", x: 0, baseline: 0, text: "a", advance: 3, height: 10 };
  await pdf.makePdf({ width: 10, height: 20, sheets: [[mark], [mark]] });
  assert.equal(calls.filter((c) => c[0] === "addPage").length, 1, "a last sheet with marks is drawn");
});

test("the PDF library is run from the page's copy of it at the first report only", async () => {
  const { pdf, scripts } = pdfPage();
  await pdf.makePdf({ width: 10, height: 20, sheets: [[]] });
  await pdf.makePdf({ width: 10, height: 20, sheets: [[]] });
  assert.deepEqual(scripts, ["JSPDF"]);
});

test("a picture becomes an opaque PNG with its pixels' colours, placed on the sheet", async () => {
  const { pdf, calls, drawn } = pdfPage();
  const png = await pdf.pngOf([0x123456, 0xabcdef], 2, 1);
  assert.deepEqual(Array.from(png), [0, 1, 2]);
  const [image, x, y] = drawn[0];
  assert.deepEqual([image.width, image.height, x, y], [2, 1, 0, 0]);
  assert.deepEqual(Array.from(image.data), [0x12, 0x34, 0x56, 0xff, 0xab, 0xcd, 0xef, 0xff]);
  await pdf.makePdf({ width: 10, height: 20, sheets: [[
    { kind: "picture", x: 1, y: 2, width: 3, height: 4, pixels: [0], wide: 1, high: 1 }]] });
  const [added] = calls.filter((c) => c[0] === "addImage");
  assert.deepEqual(Array.from(added[1]), [0, 1, 2]);
  assert.deepEqual(plain(added.slice(2)), ["PNG", 1, 2, 3, 4, null, "FAST"]);
  const failed = pdfPage({ dataUrl: "data:," });
  await assert.rejects(failed.pdf.pngOf([0], 1, 1), /could not be made a PNG/);
});

test("printing opens the document in a frame's print dialog, or in a tab", async () => {
  const fromDisk = pdfPage({ protocol: "file:" });
  assert.equal(await fromDisk.pdf.printPdf("blob:a"), "tab");
  assert.deepEqual(plain(fromDisk.opened), [["blob:a", "_blank"]]);

  const served = pdfPage();
  const old = new FakeElement("iframe", served.document);
  served.document.elements["print-frame"] = old;
  const printed = [];
  const road = served.pdf.printPdf("blob:b");
  const frame = served.document.created.find((e) => e.tagName === "IFRAME");
  assert.equal(old.removed, true, "the frame of the last print goes");
  assert.equal(frame.id, "print-frame");
  assert.equal(frame.title, "Informe para imprimir");
  assert.equal(frame.src, "blob:b");
  assert.equal(served.document.body.children[0], frame);
  assert.match(frame.style.cssText, /width:1px;height:1px/);
  frame.contentWindow = { focus: () => printed.push("focus"), print: () => printed.push("print") };
  frame.fire("load");
  assert.equal(await road, "dialog");
  frame.fire("load");
  assert.deepEqual(printed, ["focus", "print"], "printed once, whatever loads in the frame later");
  assert.deepEqual(served.opened, []);

  const refused = pdfPage();
  const second = refused.pdf.printPdf("blob:c");
  const refusedFrame = refused.document.created.find((e) => e.tagName === "IFRAME");
  refusedFrame.contentWindow = { focus() {}, print() { throw new Error("cross-origin"); } };
  refusedFrame.fire("load");
  assert.equal(await second, "tab");
  assert.equal(refusedFrame.removed, true);
  assert.deepEqual(plain(refused.opened), [["blob:c", "_blank"]]);
});
