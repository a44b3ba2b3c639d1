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

// What the program says a wait asks for (platform/pc/key_prompt.h), empty but for what is given.
const prompt = (fields = {}) => ({ screen: "", keys: [], typing: false, fields: [], currentField: -1,
                                   question: "", result: "", fresh: true, ...fields });

function readerPage({ lines, textMode = true, asks = prompt() }) {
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
  const announced = [];
  page.window.curvarium = {
    waitWatchers: [],
    waiting: true,
    prompt: asks,
    text: () => program.lines.join("\n"),
    textMode: () => program.textMode,
    announce: (text) => { if (text) announced.push(text); },
  };
  load(page, "web/page/screen_reader.js");
  const mirror = (next) => {
    if (next) page.window.curvarium.prompt = next;
    page.window.curvarium.waitWatchers.forEach((watch) => watch());
  };
  return { page, program, mirror, announced, screen: page.document.elements["reader-screen"], status,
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
  return lines;
}

const kLabels = ["Eje X izquierda ≤ 0", "Eje X derecha ≥ 0", "Eje X unidad > 0", "Eje Y inferior ≤ 0",
                 "Eje Y superior ≥ 0", "Eje Y unidad > 0", "F(x)", "G(x)", "H(x)", "I(x)", "J(x)"];
const kValues = ["-10", "10", "1", "-5", "5", "0.5", "SEN(X)", "X^2", "", "", ""];
const menuPrompt = (current = 6, values = kValues) => prompt({
  screen: "PANTALLA MENU", typing: true, currentField: current,
  fields: kLabels.map((label, i) => ({ label, value: values[i] })),
  keys: [{ extended: false, code: 27, cap: "ESC", label: "Continuar" },
         { extended: true, code: 59, cap: "F1", label: "Ayuda" }],
});

test("the menu's fields are the program's, labelled, the cursor's marked current", () => {
  // The cells show a box over G(x): the mirror reads the program's texts.
  const lines = menuLines();
  lines[14] = at("", 17, "│ STOP !!! │");
  const { mirror, screen, status } = readerPage({ lines, asks: menuPrompt() });
  mirror();
  assert.equal(status.sets, 0, "nothing is said before the keys settle");
  const parts = screen.children;
  assert.deepEqual([parts[0].tagName, parts[0].textContent], ["H2", "PANTALLA MENU"]);
  assert.equal(parts[1].textContent, "CURVARIUM", "the title row without its frame");
  const fields = parts.filter((p) => p.tagName === "INPUT");
  assert.equal(fields.length, 11);
  const values = Object.fromEntries(fields.map((f) => [f.getAttribute("aria-label"), f.value]));
  assert.deepEqual(values, {
    "Eje X izquierda menor o igual que 0": "-10", "Eje X derecha mayor o igual que 0": "10",
    "Eje X unidad > 0": "1", "Eje Y inferior menor o igual que 0": "-5",
    "Eje Y superior mayor o igual que 0": "5", "Eje Y unidad > 0": "0.5",
    "F(x)": "SEN(X)", "G(x)": "X^2", "H(x)": "", "I(x)": "", "J(x)": "",
  });
  assert.deepEqual(fields.filter((f) => f.getAttribute("aria-current") === "true")
                         .map((f) => f.getAttribute("aria-label")), ["F(x)"]);
  for (const f of fields) {
    assert.equal(f.readOnly, true);
    assert.equal(f.tabIndex, -1);
    assert.equal(f.type, "text");
  }
  assert.equal(parts[parts.length - 1].textContent, "Teclas: ESC Continuar, F1 Ayuda");
});

test("a text screen without fields is mirrored line by line under the screen's name", () => {
  for (const [asks, name] of [[prompt({ screen: "AYUDA, página 2" }), "AYUDA, página 2"],
                              [prompt({ fresh: false }), "CURVARIUM"]]) {
    const lines = menuLines();
    const { mirror, screen } = readerPage({ lines, asks });
    mirror();
    assert.deepEqual([screen.children[0].tagName, screen.children[0].textContent], ["H2", name]);
    const rest = screen.children.slice(1);
    assert.ok(rest.every((p) => p.tagName === "P"));
    assert.equal(rest.length, lines.filter((l) => l.trim()).length - (name === "CURVARIUM" ? 1 : 0),
                 "one paragraph a line with text, none for blank lines, the name once");
    assert.ok(!rest.some((p) => p.textContent.startsWith("Teclas")), "no keys where none were said");
  }
});

test("the graph screen gives its title row and its status row, said once the keys settle", () => {
  const { page, mirror, screen, announced, program } = readerPage({
    lines: ["  ─ F(x)=X^2─G(x)=X ─  ", "", "x= 1 , y= 1  ", ""], textMode: false,
    asks: prompt({ screen: "Gráfica" }) });
  mirror();
  assert.deepEqual(screen.children.map((p) => [p.tagName, p.textContent]),
                   [["H2", "Gráfica"], ["P", "F(x)=X^2 G(x)=X"], ["P", "x= 1 , y= 1"]],
                   "a frame's line parts words");
  page.runTimers();
  assert.deepEqual(announced, ["Gráfica. x= 1 , y= 1"]);
  mirror();
  page.runTimers();
  assert.equal(announced.length, 1, "the same screen is not said again");
  assert.equal(screen.replaced, 1, "the same screen is not rewritten");
  // A walk: each key a wait, said once at its end, with the last status row.
  for (const x of [2, 3, 4]) {
    program.lines = ["", "", `x= ${x} , y= ${x * x}`];
    mirror();
  }
  page.runTimers();
  assert.deepEqual(announced.slice(1), ["x= 4 , y= 16"]);
  program.lines = ["", "", "⌂x= ± .025 ⌂y= ± .001  :Menú Imprimir"];
  mirror();
  page.runTimers();
  assert.equal(announced[2], "delta x= más o menos .025 delta y= más o menos .001 :Menú Imprimir",
               "the pictographs are read as what they mean");
  page.window.curvarium.waiting = false;
  program.lines = ["", "", "x= 9"];
  mirror();
  page.runTimers();
  assert.equal(announced.length, 3, "nothing is said once the program has gone on");
});

test("the cursor's field, a new screen and a result are said once, when they change", () => {
  const { page, mirror, announced } = readerPage({ lines: menuLines(), asks: menuPrompt(6) });
  mirror();
  page.runTimers();
  assert.deepEqual(announced, ["PANTALLA MENU. F(x): SEN(X)"]);
  mirror(menuPrompt(7));
  page.runTimers();
  assert.equal(announced[1], "G(x): X^2");
  mirror(menuPrompt(8));
  mirror(menuPrompt(8, kValues.map((v, i) => (i === 8 ? "X" : v))));
  page.runTimers();
  assert.deepEqual(announced.slice(2), ["H(x): X"], "typing is said when it stops");
  mirror(menuPrompt(8, kValues.map((v, i) => (i === 8 ? "X" : v))));
  page.runTimers();
  assert.equal(announced.length, 3, "an unchanged field is not said again");
  mirror(prompt({ screen: "CALCULADORA", result: "EL RESULTADO ES: 5" }));
  page.runTimers();
  mirror(prompt({ screen: "CALCULADORA", result: "EL RESULTADO ES: 5" }));
  page.runTimers();
  assert.deepEqual(announced.slice(3), ["CALCULADORA. EL RESULTADO ES: 5"]);
});

test("a question or box is the alert at once, with its keys; else the STOP !!! box's rows", () => {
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
  const yesNo = [{ extended: false, code: 83, cap: "S", label: "Sí" },
                 { extended: false, code: 78, cap: "N", label: "No" }];
  mirror(prompt({ question: "¿Está seguro de querer dejar el programa?", keys: yesNo }));
  assert.equal(alert.textContent, "¿Está seguro de querer dejar el programa? S Sí, N No");
  mirror(prompt({ question: "Pulsar el número de la opción escogida",
                  keys: [{ extended: false, code: 49, cap: "1", label: "imagen" }] }));
  assert.equal(alert.textContent, "Pulsar el número de la opción escogida. 1 imagen");
});

test("the screen's signs are read as words, frames as spaces", () => {
  const { page } = readerPage({ lines: [""] });
  for (const [text, words] of [
    ["lim = ±∞", "lim = más o menos infinito"],
    ["x ≤ 0 │ y ≥ 0", "x menor o igual que 0 y mayor o igual que 0"],
    ["←→", "flecha izquierda flecha derecha"],
    ["↑ ↓", "flecha arriba flecha abajo"],
    ["⌂  x", "delta x"],
    ["╔══ A ══╗", "A"],
  ]) {
    assert.equal(page.window.curvarium.spoken(text), words, text);
  }
});

test("a graphic screen: the screen's name or its title row first, each row said once", () => {
  for (const [lines, screenName, parts, said] of [
    [["TITULO", "", "estado"], "", [["H2", "TITULO"], ["P", "estado"]], "TITULO. estado"],
    [["TITULO", "", "estado"], "Gráfica", [["H2", "Gráfica"], ["P", "TITULO"], ["P", "estado"]], "Gráfica. estado"],
    [["Gráfica", "", "estado"], "Gráfica", [["H2", "Gráfica"], ["P", "estado"]], "Gráfica. estado"],
    [["", "", ""], "Gráfica", [["H2", "Gráfica"]], "Gráfica"],
    [[], "Gráfica", [["H2", "Gráfica"]], "Gráfica"],
    [["solo"], "", [["H2", "solo"], ["P", "solo"]], "solo"],
  ]) {
    const { page, mirror, screen, announced } = readerPage({ lines, textMode: false, asks: prompt({ screen: screenName }) });
    mirror();
    assert.deepEqual(screen.children.map((p) => [p.tagName, p.textContent]), parts, JSON.stringify(lines));
    page.runTimers();
    assert.deepEqual(announced, [said], JSON.stringify(lines));
  }
});

test("a text screen without a name or fields' title row, and keys without labels", () => {
  const blank = readerPage({ lines: ["", "   "], asks: prompt({ fresh: false }) });
  blank.mirror();
  assert.deepEqual(blank.screen.children.map((p) => [p.tagName, p.textContent]), [["H2", ""]]);
  const keys = [{ extended: false, code: 27, cap: "ESC", label: "" }, { extended: true, code: 72, cap: "↑", label: "" }];
  const lines = menuLines();
  lines[1] = "";
  const asks = { ...menuPrompt(0), screen: "", keys };
  const { page, mirror, screen, announced } = readerPage({ lines: lines.map(() => ""), asks });
  mirror();
  assert.deepEqual(screen.children.filter((p) => p.tagName !== "INPUT").map((p) => [p.tagName, p.textContent]),
                   [["H2", ""], ["P", "Teclas: ESC, flecha arriba"]], "no title row when it is blank");
  page.runTimers();
  assert.deepEqual(announced, ["Eje X izquierda menor o igual que 0: -10"], "the first field is a field too");
  const empty = readerPage({ lines: menuLines(), asks: menuPrompt(8) });
  empty.mirror();
  empty.page.runTimers();
  assert.deepEqual(empty.announced, ["PANTALLA MENU. H(x): vacío"]);
});

test("a question's keys follow a full stop unless it ends in its own sign; none without keys", () => {
  const key = [{ extended: false, code: 83, cap: "S", label: "Sí" }];
  for (const [question, keys, alertText] of [
    ["¿Seguir?", key, "¿Seguir? S Sí"],
    ["Valor:", key, "Valor: S Sí"],
    ["Hecho.", key, "Hecho. S Sí"],
    ["¡Listo!", key, "¡Listo! S Sí"],
    ["¿Otra? Pulse", key, "¿Otra? Pulse. S Sí"],
    ["¿Otra?", [], "¿Otra?"],
  ]) {
    const { mirror, alert } = readerPage({ lines: [""] });
    mirror(prompt({ question, keys }));
    assert.equal(alert.textContent, alertText, question);
  }
  const { mirror, alert } = readerPage({ lines: ["nada"] });
  mirror();
  assert.equal(alert.sets, 0, "a screen without a box raises no alert");
});

test("quick changes are said once, when the last has settled", () => {
  const { page, mirror, program, announced } = readerPage({ lines: ["", "", "x= 1"], textMode: false });
  for (const x of [2, 3]) {
    program.lines = ["", "", `x= ${x}`];
    mirror();
  }
  assert.equal(page.timers.size, 1, "each change puts the saying off again");
  page.runTimers();
  assert.deepEqual(announced, ["x= 3"]);
});

test("a screen that differs in any part is written anew", () => {
  const pairs = [
    [["A"], ["B"], false, prompt(), prompt()], [["xP", "y"], ["x", "Py"], true, prompt(), prompt()],
    [menuLines(), menuLines(), true, menuPrompt(6), menuPrompt(7)],
    [menuLines(), menuLines(), true, menuPrompt(6), menuPrompt(6, kValues.map((v, i) => (i === 6 ? "COS(X)" : v)))],
  ];
  for (const [before, after, textMode, asked, next] of pairs) {
    const { mirror, screen, program } = readerPage({ lines: before, textMode, asks: asked });
    mirror();
    program.lines = after;
    mirror(next);
    assert.equal(screen.replaced, 2, JSON.stringify(after.slice(0, 2)));
  }
});

// ---------------------------------------------------------------------------------------------
// The touch keys.

function keysPage({ search = "", coarse = false } = {}) {
  const page = fakePage({ ids: ["screen", "typing", "keys", "keys-listen"], search, coarse });
  const pcKeys = [];
  page.window.curvarium = { waitWatchers: [], prompt: prompt({ fresh: false }),
                            pressPcKey: (extended, code) => pcKeys.push([extended, code]) };
  load(page, "web/page/touch_keys.js");
  const pressed = () => page.events.filter((e) => e.type === "keydown").map((e) => e.key);
  const keys = page.document.elements.keys;
  const follow = (asks) => {
    page.window.curvarium.prompt = asks;
    page.window.curvarium.waitWatchers.forEach((watch) => watch());
  };
  return { ...page, pressed, pcKeys, keys, follow, typing: page.document.elements.typing,
           typingKey: keys.children[0], caps: () => keys.children.map((b) => b.dataset.cap || b.id) };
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
  const old = fakePage({ ids: ["screen", "typing", "keys", "keys-listen"], coarse: true });
  delete old.media.addEventListener;
  old.window.curvarium = { waitWatchers: [] };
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

test("the bar offers the keys the program named, Teclado first, and lays out only on a change", () => {
  const page = keysPage();
  assert.deepEqual(page.caps(), ["keys-typing", "ESC", "RETURN", "keys-listen"],
                   "before the program says, the keys every screen takes");
  const studyLine = prompt({ keys: [{ extended: false, code: 77, cap: "M", label: "Menú anterior" },
                                    { extended: true, code: 59, cap: "F1", label: "Ayuda" },
                                    { extended: true, code: 75, cap: "←", label: "" }] });
  page.follow(studyLine);
  assert.deepEqual(page.caps(), ["keys-typing", "M", "F1", "←", "keys-listen"]);
  const [, m, f1, left] = page.keys.children;
  assert.equal(m.textContent, "MMenú anterior");
  assert.equal(left.getAttribute("aria-label"), "Flecha izquierda", "a sign's key is named");
  const replaced = page.keys.replaced;
  page.follow(prompt({ keys: studyLine.keys }));
  assert.equal(page.keys.replaced, replaced, "the same keys stay where they are");
  page.follow(prompt({ fresh: false, keys: studyLine.keys }));
  assert.deepEqual(page.caps(), ["keys-typing", "ESC", "RETURN", "keys-listen"],
                   "a wait the program did not describe");
  page.follow(studyLine);
  const many = prompt({ keys: Array.from({ length: 13 }, (_, i) => ({ extended: false, code: 65 + i,
                                                                       cap: String.fromCharCode(65 + i), label: "" })) });
  page.follow(many);
  assert.equal(page.keys.classes.has("many"), true, "many keys take smaller labels");
  void f1;
});

test("a touch key presses the PC's key on the touch and keeps the focus; a click only from a keyboard", () => {
  const page = keysPage();
  page.follow(prompt({ keys: [{ extended: false, code: 27, cap: "ESC", label: "" },
                              { extended: true, code: 59, cap: "F1", label: "" }] }));
  const [, escape, f1, listen] = page.keys.children;
  assert.equal(escape.fire("pointerdown"), true, "the touch does not move the focus");
  assert.equal(escape.fire("mousedown"), true);
  f1.fire("click", { detail: 1 });
  assert.deepEqual(page.pcKeys, [[false, 27]], "a pointer's click was its touch");
  f1.fire("click", { detail: 0 });
  assert.deepEqual(page.pcKeys, [[false, 27], [true, 59]]);
  listen.fire("pointerdown");
  assert.deepEqual(page.pcKeys.at(-1), [true, 60], "F2 Escuchar is F2");
  assert.deepEqual(page.pressed(), [], "no keyboard events: the PC's keys themselves");
});

test("a keyboard user on the bar stays on it when the keys change: on the same key, else on Teclado", () => {
  const key = (cap, code) => ({ extended: false, code, cap, label: "" });
  const first = prompt({ keys: [key("M", 77), key("S", 83), key("N", 78)] });
  for (const [focus, next, landed] of [
    ["S", [key("S", 83), key("X", 88)], "S"],
    ["N", [key("S", 83), key("X", 88)], "keys-typing"],
    ["keys-typing", [key("X", 88)], "keys-typing"],
    [null, [key("S", 83)], null],
  ]) {
    const page = keysPage();
    page.follow(first);
    const focused = focus === null ? page.document.elements.screen
                                   : page.keys.children.find((b) => (b.dataset.cap || b.id) === focus);
    page.document.activeElement = focused;
    page.follow(prompt({ keys: next }));
    const active = page.document.activeElement;
    if (landed === null) assert.equal(active, focused, "a focus off the bar is left alone");
    else assert.equal(active.dataset.cap || active.id, landed, `${focus} → ${landed}`);
    assert.equal(page.keys.contains(active), landed !== null);
  }
});

test("the bar's keys: buttons, named where their cap is a sign, small labels from twelve on", () => {
  const page = keysPage();
  const [, escape, enter] = page.keys.children;
  assert.deepEqual([escape.textContent, enter.textContent], ["ESC", "RETURN"]);
  assert.deepEqual([escape.children.length, enter.children.length], [1, 1], "no label without a text");
  escape.fire("pointerdown");
  enter.fire("pointerdown");
  assert.deepEqual(page.pcKeys, [[false, 27], [false, 13]], "the keys every screen takes");
  const signs = [["←", "Flecha izquierda"], ["→", "Flecha derecha"], ["↑", "Flecha arriba"],
                 ["↓", "Flecha abajo"], ["M", null]];
  page.follow(prompt({ keys: signs.map(([cap], i) => ({ extended: true, code: 72 + i, cap, label: "Paso" })) }));
  const buttons = page.keys.children.slice(1, -1);
  assert.deepEqual(buttons.map((b) => [b.dataset.cap, b.getAttribute("aria-label")]), signs);
  for (const button of [page.typingKey, ...buttons]) {
    assert.deepEqual([button.tagName, button.type], ["BUTTON", "button"]);
    assert.equal(button.fire("mousedown"), true, "a mouse's press does not move the focus");
  }
  assert.deepEqual(buttons[0].children.map((c) => c.tagName || c), ["←", "SMALL"]);
  assert.equal(page.typingKey.getAttribute("aria-label"), "Teclado");
  assert.equal(page.typingKey.textContent, "\u2328Teclado");
  assert.equal(page.typingKey.children[1].tagName, "SMALL");
  for (const [count, many] of [[12, false], [13, true]]) {
    page.follow(prompt({ keys: Array.from({ length: count }, (_, i) => ({ extended: false, code: 65 + i,
                                                                           cap: String.fromCharCode(65 + i), label: "" })) }));
    assert.equal(page.keys.classes.has("many"), many, `${count} keys`);
  }
});

test("F2 Escuchar: pressed on the touch, by a keyboard's click only, without moving the focus", () => {
  const page = keysPage();
  const listen = page.document.elements["keys-listen"];
  assert.equal(listen.fire("mousedown"), true);
  listen.fire("click", { detail: 1 });
  assert.deepEqual(page.pcKeys, [], "a pointer's click was its touch");
  listen.fire("click", { detail: 0 });
  assert.deepEqual(page.pcKeys, [[true, 60]]);
});

test("the keyboard key raises and lowers the device's keyboard", () => {
  const page = keysPage();
  assert.equal(page.typingKey.id, "keys-typing");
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
    assert.equal(page.window.curvarium.typed, undefined);
    page.typing.fire("input");
    assert.equal(page.window.curvarium.typed, true, "the page knows the device's keyboard was used");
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
