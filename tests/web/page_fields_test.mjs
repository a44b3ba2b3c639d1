// The menu's fields kept and shared (web/page/fields.js) under node, on a page of plain objects:
// where the first fields come from (the address, the storage, ?fresh=1), each change kept, the
// link Compartir copies, the bar's note of the values left out, and the student's name.
// Run: node --test tests/web/page_fields_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { fakePage, load } from "./fake_page.mjs";

const plain = (value) => JSON.parse(JSON.stringify(value));
const turn = () => new Promise((resolve) => setImmediate(resolve));
const kFields = "curvarium.fields";
const kStudent = "curvarium.student";

// A browser's storage as a map; `storage: "off"` is a browser whose storage is turned off (reading
// window.localStorage throws), "refusing" one whose every call throws (full, or private mode).
function fieldsPage({ search = "", kept = {}, storage = "on", clipboard = "copies" } = {}) {
  const page = fakePage({ search, ids: ["bar", "fields", "screen"] });
  const w = page.window;
  Object.assign(w.location, { origin: "https://example.org", pathname: "/curvarium/index.html" });
  const store = new Map(Object.entries(kept));
  const localStorage = storage === "refusing"
    ? { getItem: () => { throw new Error("refused"); }, setItem: () => { throw new Error("full"); } }
    : { getItem: (key) => (store.has(key) ? store.get(key) : null), setItem: (key, value) => store.set(key, value) };
  Object.defineProperty(w, "localStorage", {
    get: () => { if (storage === "off") throw new Error("storage turned off"); return localStorage; },
  });
  page.copied = [];
  w.navigator = clipboard === "none" ? {} : {
    clipboard: { writeText: (text) => {
      page.copied.push(text);
      return clipboard === "copies" ? Promise.resolve() : Promise.reject(new Error("not allowed"));
    } },
  };
  page.barHeights = [];
  page.document.documentElement = { style: { setProperty: (name, value) => page.barHeights.push([name, value]) } };
  page.observed = [];
  w.ResizeObserver = class {
    constructor(callback) { this.callback = callback; }
    observe(target) { page.observed.push([target, this.callback]); }
  };
  w.curvarium = {};
  load(page, "web/page/fields.js");
  const created = (id) => page.document.created.find((e) => e.id === id);
  return { page, store, fields: w.curvarium.fields, student: created("student"), share: created("share"),
           note: created("fields-note"), screen: page.document.elements.screen, bar: page.document.elements.bar };
}

const kStoredFields = [["F", "X^2"], ["xleft", "-3"]];

test("the first fields: the address's, else none with ?fresh=1, else the kept ones", () => {
  const kept = { [kFields]: JSON.stringify(kStoredFields) };
  for (const [search, expected] of [
    ["", kStoredFields],
    ["?fresh=1", []],
    ["?fresh=0", kStoredFields],
    ["?fresh=yes", kStoredFields],
    // The address's fields by any case of their names, in the address's order, others ignored.
    ["?g=SEN(X)&zoom=2&XLEFT=-5&F=X", [["g", "SEN(X)"], ["XLEFT", "-5"], ["F", "X"]]],
    ["?fresh=1&yunit=2", [["yunit", "2"]]],
    ["?J=&H=X", [["J", ""], ["H", "X"]]],
    ["?Fx=1&left=2", kStoredFields],
  ]) {
    assert.deepEqual(plain(fieldsPage({ search, kept }).fields.start()), expected, search);
  }
  // Each of the eleven names is the program's.
  const all = ["F", "G", "H", "I", "J", "xleft", "xright", "xunit", "ylower", "yupper", "yunit"];
  const search = "?" + all.map((name, i) => `${name}=${i}`).join("&");
  assert.deepEqual(plain(fieldsPage({ search }).fields.start()), all.map((name, i) => [name, String(i)]));
});

test("what the storage gives back that is not a list of pairs is no fields", () => {
  for (const [text, expected] of [
    [undefined, []],
    ["", []],
    ["not json", []],
    ['{"F": "X"}', []],
    ['"F"', []],
    ["null", []],
    ['[["F", "X"], "G", ["H"], ["I", "X", "Y"], ["J", "1"]]', [["F", "X"], ["J", "1"]]],
  ]) {
    const kept = text === undefined ? {} : { [kFields]: text };
    assert.deepEqual(plain(fieldsPage({ kept }).fields.start()), expected, String(text));
  }
  // A browser without storage, or whose storage refuses, starts the same way, without a fault.
  for (const storage of ["off", "refusing"]) {
    const { fields, student } = fieldsPage({ storage, kept: { [kFields]: JSON.stringify(kStoredFields) } });
    assert.deepEqual(plain(fields.start()), [], storage);
    assert.equal(student.value, "", storage);
    fields.changed([["F", "X"]]);
    student.value = "Eva";
    student.fire("input");
    assert.equal(fields.link(), "https://example.org/curvarium/index.html?F=X", storage);
  }
});

test("each change the program hands on is kept for the next visit; the address's first fields are not", () => {
  const { store, fields } = fieldsPage({ search: "?F=X" });
  assert.equal(store.has(kFields), false, "the address's fields are kept only once they change");
  const changed = [["F", "X+1"], ["G", ""], ["xleft", "-5"]];
  fields.changed(changed);
  assert.equal(store.get(kFields), JSON.stringify(changed));
  assert.deepEqual(plain(fieldsPage({ kept: Object.fromEntries(store) }).fields.start()), changed);
  // F4 clears the menu: the cleared fields are what is kept.
  const cleared = [["F", ""], ["G", ""], ["xleft", "-10"]];
  fields.changed(cleared);
  assert.deepEqual(JSON.parse(store.get(kFields)), cleared);
  // Fields handed on without keeping (the first ones, as the menu took them) are the link's only.
  fields.changed([["F", "Y"]], false);
  assert.deepEqual(JSON.parse(store.get(kFields)), cleared);
  assert.equal(fields.link(), "https://example.org/curvarium/index.html?F=Y");
});

test("the link: the page's address with the axis values and the functions given", () => {
  for (const [current, query] of [
    [[["F", "X^2-2"], ["G", ""], ["xleft", "-5"], ["xright", "5"]], "F=X%5E2-2&xleft=-5&xright=5"],
    // An axis value is shared even when empty; an empty function is not.
    [[["xunit", ""], ["H", ""], ["I", ""], ["J", ""], ["F", ""], ["G", "SEN(X)"]], "xunit=&G=SEN%28X%29"],
    [[["yunit", "0.5"], ["J", "1/X"]], "yunit=0.5&J=1%2FX"],
    [[], ""],
  ]) {
    const { fields } = fieldsPage({ search: "?F=ignored" });
    fields.changed(current);
    assert.equal(fields.link(), "https://example.org/curvarium/index.html?" + query, JSON.stringify(current));
  }
  // Before any change, the link is of the first fields.
  assert.equal(fieldsPage({ search: "?xleft=-2&F=X&G=" }).fields.link(),
               "https://example.org/curvarium/index.html?xleft=-2&F=X");
  assert.equal(fieldsPage({ kept: { [kFields]: JSON.stringify(kStoredFields) } }).fields.link(),
               "https://example.org/curvarium/index.html?F=X%5E2&xleft=-3");
});

test("Compartir copies the link and says so in the bar, or shows it where it cannot copy", async () => {
  for (const [clipboard, said] of [["copies", "Enlace copiado: "], ["refuses", "Enlace: "], ["none", "Enlace: "]]) {
    const { page, fields, share, note, screen } = fieldsPage({ search: "?F=X", clipboard });
    fields.changed([["F", "X+1"], ["xleft", "-5"]]);
    const link = "https://example.org/curvarium/index.html?F=X%2B1&xleft=-5";
    share.fire("click");
    assert.equal(fields.sharedLink, link, clipboard);
    assert.deepEqual(page.copied, clipboard === "none" ? [] : [link], clipboard);
    assert.equal(page.document.activeElement, screen, `${clipboard}: the keys go back to the program`);
    await turn();
    assert.equal(note.textContent, said + link, clipboard);
    assert.equal(note.title, said + link, clipboard);
  }
  // A clipboard object without writeText cannot copy either.
  const { page, share, note } = fieldsPage({ clipboard: "none" });
  page.window.navigator.clipboard = {};
  share.fire("click");
  assert.equal(note.textContent, "Enlace: https://example.org/curvarium/index.html?");
});

test("the values left out are one line in the bar: the first, and how many more", () => {
  const before = fieldsPage();
  assert.deepEqual(plain(before.fields.noted), [], "nothing is noted before the program says so");
  assert.equal(before.note.textContent, "");
  for (const [lines, said] of [
    ["H = SEN(X: tiene un error de sintaxis", "No se pone H = SEN(X: tiene un error de sintaxis"],
    ["H = SEN(X: error\nxunit = 0: debe ser > 0", "No se pone H = SEN(X: error (y 1 más)"],
    ["F = (: error\nG = ): error\nxleft = 3: debe ser ≤ 0", "No se pone F = (: error (y 2 más)"],
  ]) {
    const { fields, note } = fieldsPage();
    fields.notes(lines);
    assert.equal(note.textContent, said);
    assert.equal(note.title, said);
    assert.deepEqual(plain(fields.noted), lines.split("\n"));
  }
});

test("the bar holds the name, Compartir and the note, and tells the page its height", () => {
  const { page, bar, student, share, note } = fieldsPage();
  const slot = page.document.elements.fields;
  assert.deepEqual(slot.children, [student, share, note]);
  assert.equal(bar.className, "shown");
  // What a user and a screen reader meet.
  assert.deepEqual(
    plain({ tag: student.tagName, type: student.type, maxLength: student.maxLength, placeholder: student.placeholder,
            label: student.getAttribute("aria-label"), autocomplete: student.autocomplete }),
    { tag: "INPUT", type: "text", maxLength: 60, placeholder: "Nombre del alumno", label: "Nombre del alumno",
      autocomplete: "name" });
  assert.deepEqual(plain({ tag: share.tagName, type: share.type, text: share.textContent, title: share.title }),
                   { tag: "BUTTON", type: "button", text: "Compartir", title: "Copia el enlace de los campos del menú" });
  assert.equal(note.getAttribute("role"), "status");
  assert.equal(note.tagName, "SPAN");
  // The touch keys size the picture under the bar's height, whatever it wraps to.
  assert.equal(page.observed.length, 1);
  const [target, resized] = page.observed[0];
  assert.equal(target, bar);
  bar.offsetHeight = 57;
  resized();
  assert.deepEqual(page.barHeights, [["--bar-height", "57px"]]);
});

test("the student's name: kept as typed, given back trimmed, its keys not the program's", () => {
  const { page, store, fields, student, screen } = fieldsPage({ kept: { [kStudent]: "Ana" } });
  assert.equal(student.value, "Ana");
  assert.equal(fieldsPage().student.value, "");
  student.value = "  Eva Díaz ";
  student.fire("input");
  assert.equal(store.get(kStudent), "  Eva Díaz ");
  assert.equal(fields.student(), "Eva Díaz");
  // Enter and Escape give the keys back to the program; other keys stay in the name.
  for (const [key, back] of [["Enter", true], ["Escape", true], ["a", false], ["Tab", false]]) {
    page.document.activeElement = student;
    student.fire("keydown", { key });
    assert.equal(page.document.activeElement, back ? screen : student, key);
  }
  // The page's listeners catch the name's keys before the program's: stopped there, others not.
  for (const type of ["keydown", "keyup"]) {
    assert.equal(page.window.capture[type], true, type);
    assert.equal(page.window.listeners[type].length, 1, type);
    for (const [target, stopped] of [[student, true], [screen, false]]) {
      let stops = 0;
      page.window.listeners[type][0]({ target, stopImmediatePropagation: () => stops++ });
      assert.equal(stops, stopped ? 1 : 0, `${type} on ${target.id}`);
    }
  }
});
