// The page around the program (web/page/page.js) under node, on a page of plain objects: the
// ending, the key waits, the canvas, the sleeps, the beep, the download bar and the address's
// settings.
// Run: node --test tests/web/page_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { fakePage, load } from "./fake_page.mjs";

const plain = (value) => JSON.parse(JSON.stringify(value));
const turn = () => new Promise((resolve) => setImmediate(resolve));

function hostPage({ search = "", protocol = "file:", ratio, box = { width: 640, height: 400 },
                    audio = true, worker = true } = {}) {
  const page = fakePage({ search, protocol, ids: ["screen", "ended", "bar", "offer-printer",
                                                    "offer-text", "offer-screen", "offer-copy"] });
  const w = page.window;
  const log = [];
  const canvas = page.document.elements.screen;
  canvas.sizes = 0;
  let size = [300, 150];
  Object.defineProperty(canvas, "width", { get: () => size[0],
                                           set: (v) => { size = [v, size[1]]; canvas.sizes++; } });
  Object.defineProperty(canvas, "height", { get: () => size[1],
                                            set: (v) => { size = [size[0], v]; canvas.sizes++; } });
  canvas.getBoundingClientRect = () => page.box;
  const context = {
    fillRect: (...a) => log.push(["fillRect", context.fillStyle, ...a]),
    putImageData: (...a) => log.push(["putImageData", ...a]),
  };
  canvas.getContext = (kind, options) => { log.push(["getContext", kind, plain(options)]); return context; };
  page.box = box;
  w.devicePixelRatio = ratio;
  page.now = 0;
  w.performance = { now: () => page.now };
  w.ImageData = class { constructor(data, width, height) { Object.assign(this, { data, width, height }); } };
  w.MessageChannel = class {
    constructor() {
      this.port1 = { onmessage: null };
      this.port2 = { postMessage: () => setImmediate(() => this.port1.onmessage({ data: 0 })) };
    }
  };
  page.timers = [];
  w.setTimeout = (fn, ms) => page.timers.push({ fn, ms, cleared: false }) - 1;
  w.clearTimeout = (id) => { page.timers[id].cleared = true; };
  page.observed = [];
  w.ResizeObserver = class {
    constructor(callback) { this.callback = callback; }
    observe(target) { page.observed.push([target, this.callback]); }
  };
  page.urls = [];
  page.revoked = [];
  w.URL = { createObjectURL: (blob) => { page.urls.push(blob); return "blob:" + page.urls.length; },
            revokeObjectURL: (url) => page.revoked.push(url) };
  w.Blob = class { constructor(parts, options) { this.parts = parts; this.type = options.type; } };
  page.pdfCalls = [];
  page.pdfFails = false;
  w.curvariumReportPdf = {
    Sheets: class { take() { return { sheets: ["sheet"] }; } },
    makePdf: (sheets) => {
      page.pdfCalls.push(["makePdf", sheets]);
      page.now += 7;
      return page.pdfFails ? Promise.reject(new Error("no faces")) : Promise.resolve("PDF");
    },
    printPdf: (url) => { page.pdfCalls.push(["printPdf", url]); return Promise.resolve("dialog"); },
    pngOf: (pixels, width, height) => {
      page.pdfCalls.push(["pngOf", pixels, width, height]);
      return pixels.length ? Promise.resolve("PNG") : Promise.reject(new Error("empty"));
    },
  };
  page.errors = [];
  page.printed = [];
  w.console = { log: (t) => page.printed.push(t), error: (t) => page.errors.push(t) };
  page.registered = [];
  w.navigator = worker ? { serviceWorker: { register: (url) => {
    page.registered.push(url);
    return Promise.reject(new Error("offline"));
  } } } : {};
  page.audio = [];
  if (audio) {
    w.AudioContext = class {
      constructor() { this.state = "suspended"; this.currentTime = 0; this.resumed = 0;
                      this.destination = "speaker"; this.tones = []; page.audio.push(this); }
      resume() { this.resumed++; }
      createOscillator() {
        const tone = { frequency: {}, calls: [], connect: (to) => { tone.to = to; return to; },
                       start: (t) => tone.calls.push(["start", t]), stop: (t) => tone.calls.push(["stop", t]) };
        this.tones.push(tone);
        return tone;
      }
      createGain() {
        const ramp = [];
        const gain = { ramp, gain: {
          setValueAtTime: (v, t) => ramp.push(["set", v, t]),
          linearRampToValueAtTime: (v, t) => ramp.push(["ramp", v, t]) },
          connect: (to) => { gain.to = to; return to; } };
        this.gains = (this.gains || []).concat([gain]);
        return gain;
      }
    };
  }
  page.document.documentElement = { requestFullscreen: () => log.push(["requestFullscreen"]) };
  page.document.exitFullscreen = () => log.push(["exitFullscreen"]);
  load(page, "web/page/page.js");
  return Object.assign(page, { w, canvas, log, curvarium: w.curvarium });
}

test("the end of the run shows the ending; a refused setting shows its message instead", () => {
  const page = hostPage();
  page.curvarium.ended(3);
  assert.equal(page.curvarium.exitCode, 3);
  assert.equal(page.document.elements.ended.className, "shown");
  const refused = hostPage();
  refused.curvarium.refused("letra no válida");
  assert.equal(refused.curvarium.refusal, "letra no válida");
  // The ending's own text (its button's follows it in textContent, as in a browser).
  assert.equal(refused.document.elements.ended.text, "letra no válida");
  const [again] = refused.document.elements.ended.children;
  assert.equal(again && again.textContent, "Empezar con los valores por defecto");
  assert.equal(refused.curvarium.exitCode, 2);
  assert.equal(refused.document.elements.ended.className, "shown");
});

test("the refusal's button starts the page again without the address's settings, its fields kept", () => {
  const page = hostPage();
  page.curvarium.refused("adaptador no válido");
  const [again] = page.document.elements.ended.children;
  assert.deepEqual([again.tagName, again.type, again.id], ["BUTTON", "button", "defaults"]);
  const assigned = [];
  page.w.location.href = "https://example.org/c/?adapter=X&F=SEN(X)&trace=5&screen_copy=always&keys=1";
  page.w.location.assign = (href) => assigned.push(href);
  page.w.URL = URL;
  again.fire("click");
  assert.deepEqual(assigned, ["https://example.org/c/?F=SEN%28X%29&keys=1"]);
});

test("what a wait asks for: nothing before the program says, then the program's words", () => {
  const page = hostPage();
  assert.deepEqual(plain(page.curvarium.prompt), { screen: "", keys: [], typing: false, fields: [], currentField: -1,
                                                   question: "", result: "", fresh: false });
  page.curvarium.setPrompt('{"screen": "PANTALLA MENU", "keys": [{"cap": "F1"}], "fresh": true}');
  assert.deepEqual(plain(page.curvarium.prompt), { screen: "PANTALLA MENU", keys: [{ cap: "F1" }], fresh: true });
});

test("a PC key from the bar reaches the program once it is attached, and counts as typed", () => {
  const page = hostPage();
  const pressed = [];
  page.w.Module._curvarium_press_key = (...args) => pressed.push(args);
  page.curvarium.pressPcKey(true, 59);
  assert.deepEqual([pressed, page.curvarium.typed], [[], false], "no program yet");
  page.curvarium.attach(42);
  page.curvarium.pressPcKey(true, 59);
  page.curvarium.pressPcKey(false, 27);
  assert.deepEqual(pressed, [[42, 1, 59], [42, 0, 27]]);
  assert.equal(page.curvarium.typed, true);
});

test("polite words are written to the status region, the same words again with a blank after", () => {
  const page = hostPage();
  page.curvarium.announce("sin región");
  const region = { textContent: "" };
  page.document.elements["reader-status"] = region;
  page.now = 5;
  page.curvarium.announce("");
  assert.equal(region.textContent, "", "no words, nothing said");
  const written = [];
  for (const words of ["Menú", "Menú", "Menú", "Ayuda"]) {
    page.curvarium.announce(words);
    written.push(region.textContent);
  }
  assert.deepEqual(written, ["Menú", "Menú\u00a0", "Menú", "Ayuda"]);
  assert.deepEqual(plain(page.curvarium.announcements).slice(0, 2), [{ text: "sin región", at: 0 }, { text: "Menú", at: 5 }]);
  assert.equal(page.curvarium.announcements.length, 5);
});

test("a tool added to the bar goes among its tools, and the bar is shown", () => {
  const page = hostPage();
  const tools = { children: [], appendChild(e) { this.children.push(e); return e; } };
  page.document.elements.tools = tools;
  const tool = { id: "tool" };
  assert.equal(page.curvarium.bar.add(tool), tool);
  assert.deepEqual(tools.children, [tool]);
  assert.equal(page.document.elements.bar.className, "shown");
});

test("a key wait is told to the watchers when it begins, not when it ends", () => {
  const page = hostPage();
  assert.equal(page.curvarium.waiting, false, "no wait before the program's first");
  let calls = 0;
  page.curvarium.waitWatchers.push(() => calls++);
  page.curvarium.setWaiting(true, 5, 123);
  assert.deepEqual([page.curvarium.waiting, page.curvarium.waitSerial, page.curvarium.waitBeganAt, calls],
                   [true, 5, 123, 1]);
  page.now = 456;
  page.curvarium.setWaiting(false, 6, 999);
  assert.deepEqual([page.curvarium.waiting, page.curvarium.waitSerial, page.curvarium.waitBeganAt,
                    page.curvarium.waitEndedAt, calls], [false, 6, 123, 456, 1]);
});

test("the screen's text and mode come from the program once it is attached", () => {
  const page = hostPage();
  assert.equal(page.curvarium.text(), "");
  assert.equal(page.curvarium.textMode(), true);
  const asked = [];
  page.w.Module._curvarium_text_mode = (host) => { asked.push(host); return 0; };
  page.w.Module._curvarium_text_cells = (host) => 1000 + host;
  page.w.Module.UTF8ToString = (address) => "text at " + address;
  page.curvarium.attach(7);
  assert.equal(page.curvarium.host, 7);
  assert.equal(page.curvarium.textMode(), false);
  assert.equal(page.curvarium.text(), "text at 1007");
  page.w.Module._curvarium_text_mode = () => 1;
  assert.equal(page.curvarium.textMode(), true);
  assert.deepEqual(asked, [7]);
});

test("the canvas takes the size of its box in device pixels, and only when it changes", () => {
  const cases = [
    [undefined, { width: 640, height: 400 }, [640, 400]],
    [1.5, { width: 100.4, height: 50.2 }, [151, 75]],
    [2, { width: 0, height: 0.2 }, [1, 1]],
  ];
  for (const [ratio, box, expected] of cases) {
    const page = hostPage({ ratio, box });
    assert.deepEqual(plain(page.curvarium.fitCanvas()), expected, `ratio ${ratio}`);
    assert.deepEqual([page.canvas.width, page.canvas.height], expected);
    const sizes = page.canvas.sizes;
    page.curvarium.fitCanvas();
    assert.equal(page.canvas.sizes, sizes, "an unchanged size is not set again");
  }
  for (const box of [{ width: 300, height: 20 }, { width: 20, height: 150 }]) {
    const page = hostPage({ box });
    page.curvarium.fitCanvas();
    assert.deepEqual([page.canvas.width, page.canvas.height], [box.width, box.height],
                     "a new width or height alone");
  }
});

test("a painted part is put at its place, on a cleared canvas when asked", () => {
  const page = hostPage();
  assert.deepEqual(page.log[0], ["getContext", "2d", { alpha: false }]);
  page.now = 40;
  page.curvarium.paint("rgba", 8, 4, 10, 20, 1, 2, 5, 3, true);
  page.now = 90;
  page.curvarium.paint("rgba2", 8, 4, 0, 0, 0, 0, 8, 4, false);
  const [fill, put, second] = page.log.slice(1);
  assert.deepEqual(fill, ["fillRect", "#000", 0, 0, 300, 150]);
  assert.deepEqual([put[0], put[1].data, put[1].width, put[1].height, ...put.slice(2)],
                   ["putImageData", "rgba", 8, 4, 10, 20, 1, 2, 4, 1]);
  assert.equal(second[0], "putImageData", "no clearing unless asked");
  assert.equal(page.curvarium.frames, 2);
  assert.equal(page.curvarium.firstFrameMs, 40);
});

test("a sleep ends on its timer or when woken; a sleep of nothing takes one turn", async () => {
  const page = hostPage();
  let done = 0;
  page.curvarium.sleep(25).then(() => done++);
  assert.equal(page.timers[0].ms, 25);
  page.curvarium.wake();
  await turn();
  assert.equal(done, 1);
  assert.equal(page.timers[0].cleared, true, "the woken sleep's timer is stopped");
  page.timers[0].fn();
  page.curvarium.wake();
  await turn();
  assert.equal(done, 1, "an ended sleep ends once");

  page.curvarium.sleep(10).then(() => done++);
  page.timers[1].fn();
  await turn();
  assert.equal(done, 2);

  page.curvarium.sleep(0).then(() => done++);
  assert.equal(page.timers.length, 2, "no timer for a sleep of nothing");
  await turn();
  await turn();
  assert.equal(done, 3);
  page.curvarium.sleep(-1).then(() => done++);
  await turn();
  await turn();
  assert.equal(done, 4);

  // A new sleep takes the place of the one before: only it is woken.
  let first = 0, second = 0;
  page.curvarium.sleep(50).then(() => first++);
  page.curvarium.sleep(60).then(() => second++);
  page.curvarium.wake();
  await turn();
  assert.deepEqual([first, second], [0, 1]);
  // The timer of a sleep already replaced does not end the sleep that replaced it.
  let third = 0, fourth = 0;
  page.curvarium.sleep(50).then(() => third++);
  const stale = page.timers[page.timers.length - 1];
  page.curvarium.sleep(60).then(() => fourth++);
  stale.fn();
  page.curvarium.wake();
  await turn();
  assert.deepEqual([third, fourth], [0, 1]);
});

test("beeps in one turn sound once: an 800 Hz square tone of 250 ms with 4 ms fades", async () => {
  const page = hostPage();
  page.curvarium.beep();
  page.curvarium.beep();
  assert.equal(page.curvarium.beeps, 2);
  assert.equal(page.audio.length, 0, "the tone is set up on the page's turn");
  await turn();
  const [audio] = page.audio;
  assert.equal(audio.tones.length, 1);
  assert.equal(audio.resumed, 2, "a suspended sound system is resumed when made and to sound");
  const [tone] = audio.tones;
  const [gain] = audio.gains;
  assert.equal(tone.type, "square");
  assert.equal(tone.frequency.value, 800);
  const level = 6000 / 32768;
  assert.deepEqual(gain.ramp, [["set", 0, 0], ["ramp", level, 0.004], ["set", level, 0.25 - 0.004],
                               ["ramp", 0, 0.25]]);
  assert.equal(tone.to, gain);
  assert.equal(gain.to, "speaker");
  assert.deepEqual(tone.calls, [["start", 0], ["stop", 0.25]]);

  audio.state = "running";
  audio.currentTime = 0.2;
  page.curvarium.beep();
  await turn();
  assert.equal(audio.tones.length, 1, "a beep while one sounds runs into it");
  assert.equal(audio.resumed, 2, "a running sound system is not resumed");
  audio.currentTime = 0.25;
  page.curvarium.beep();
  await turn();
  assert.equal(audio.tones.length, 2);
  assert.deepEqual(audio.tones[1].calls, [["start", 0.25], ["stop", 0.5]]);

  const late = hostPage();
  assert.equal(late.curvarium.audioContext(), late.audio[0], "set up at its first use");
  assert.equal(late.audio.length, 1);
  const silent = hostPage({ audio: false });
  assert.equal(silent.curvarium.audioContext(), null);
  silent.curvarium.beep();
  await turn();
  assert.equal(silent.curvarium.beeps, 1, "a browser without sound counts the beep");
});

test("a key or a touch on the page sets up the sound, once; a resized canvas wakes a sleep", async () => {
  const page = hostPage();
  assert.equal(page.document.activeElement, page.canvas);
  for (const type of ["keydown", "pointerdown"]) {
    assert.equal(page.w.listeners[type].length, 1, type);
    assert.equal(page.w.capture[type], true, "before the program's own handlers");
    page.w.listeners[type][0]();
  }
  assert.equal(page.audio.length, 1);
  assert.equal(page.audio[0].resumed, 2, "each key resumes a suspended sound system");
  assert.equal(page.curvarium.audioContext(), page.audio[0], "the one sound system");
  const [target, resized] = page.observed[0];
  assert.equal(target, page.canvas);
  let woken = false;
  page.curvarium.sleep(1000).then(() => { woken = true; });
  resized();
  await turn();
  assert.equal(woken, true);
});

test("full screen is asked for, or left", () => {
  const page = hostPage();
  page.curvarium.toggleFullScreen();
  page.document.fullscreenElement = page.canvas;
  page.curvarium.toggleFullScreen();
  assert.deepEqual(page.log.slice(1), [["requestFullscreen"], ["exitFullscreen"]]);
  page.document.fullscreenElement = null;
  page.document.documentElement = {};
  page.curvarium.toggleFullScreen();
  assert.equal(page.log.length, 3, "a browser without full screen is left alone");
});

test("each kind of file is offered under its own label, the latest replacing the one before", () => {
  const labels = { printer: "Descargar el informe", text: "Descargar en texto",
                   screen: "Descargar la copia de pantalla", copy: "Descargar la captura (F12)" };
  for (const [kind, label] of Object.entries(labels)) {
    const page = hostPage();
    page.now = 12;
    page.curvarium.offerFile(kind, "a.bin", "x/y", "BYTES");
    const slot = page.document.elements["offer-" + kind];
    const [link] = slot.children;
    assert.equal(link.tagName, "A");
    assert.equal(link.textContent, label + "\u00a0(a.bin)");
    assert.deepEqual([link.children[1].tagName, link.children[1].className], ["SPAN", "file"],
                     "the file's name is a part of its own, which a narrow bar leaves out");
    assert.deepEqual(plain(page.curvarium.announcements.map((a) => a.text)), [label + " (a.bin)"]);
    assert.deepEqual([link.href, link.download, link.className], ["blob:1", "a.bin", "fresh"]);
    assert.deepEqual(plain(page.urls[0]), { parts: ["BYTES"], type: "x/y" });
    assert.deepEqual(plain(page.curvarium.offers[kind]),
                     { name: "a.bin", mime: "x/y", bytes: "BYTES", offeredAt: 12, url: "blob:1" });
    assert.equal(page.document.elements.bar.className, "shown");
    assert.equal(slot.children.length, kind === "printer" ? 2 : 1, kind);
    assert.equal(slot.text, "", "the slot holds its link (and button) alone");
    assert.deepEqual(page.revoked, []);
    link.fire("click");
    assert.equal(link.className, "");
    page.curvarium.offerFile(kind, "b.bin", "x/y", "MORE");
    assert.deepEqual(page.revoked, ["blob:1"]);
    assert.equal(slot.children[0].download, "b.bin");
    assert.equal(slot.children.length, kind === "printer" ? 2 : 1, "the slot holds the latest only");
  }
});

test("the report's print button opens the print road and gives the focus back", async () => {
  const page = hostPage();
  page.curvarium.offerFile("printer", "informe.pdf", "application/pdf", "PDF");
  const button = page.document.elements["offer-printer"].children[1];
  assert.deepEqual([button.tagName, button.type, button.textContent], ["BUTTON", "button", "Imprimir"]);
  page.document.activeElement = null;
  button.fire("click");
  await turn();
  assert.deepEqual(page.pdfCalls, [["printPdf", "blob:1"]]);
  assert.equal(page.curvarium.printRoad, "dialog");
  assert.equal(page.document.activeElement, page.canvas);
  const link = page.document.elements["offer-printer"].children[0];
  page.document.activeElement = null;
  link.fire("click");
  assert.equal(page.document.activeElement, page.canvas, "a download gives the focus back too");
});

test("a finished report is offered as text at once and as a PDF document when it is made", async () => {
  const page = hostPage();
  page.now = 100;
  page.curvarium.reportEnd("informe.pdf", "informe.txt", "Informe de F", "TEXT");
  assert.equal(page.curvarium.offers.text.name, "informe.txt");
  assert.equal(page.curvarium.offers.text.mime, "text/plain;charset=utf-8");
  assert.equal(page.curvarium.offers.printer, undefined);
  await page.curvarium.pdfMade;
  assert.deepEqual(plain(page.pdfCalls), [["makePdf", { sheets: ["sheet"], title: "Informe de F" }]]);
  assert.deepEqual(plain(page.curvarium.offers.printer),
                   { name: "informe.pdf", mime: "application/pdf", bytes: "PDF", offeredAt: 107,
                     url: "blob:2" });
  assert.equal(page.curvarium.pdfMs, 7);
  page.pdfFails = true;
  page.curvarium.reportEnd("otro.pdf", "otro.txt", "", "TEXT");
  await page.curvarium.pdfMade;
  assert.deepEqual(page.errors, ["curvarium: the report's PDF could not be made: Error: no faces"]);
  assert.equal(page.curvarium.offers.printer.name, "informe.pdf");
  page.pdfFails = false;
  page.curvarium.reportEnd("tercero.pdf", "tercero.txt", "", "TEXT");
  await page.curvarium.pdfMade;
  assert.equal(page.curvarium.offers.printer.name, "tercero.pdf", "a failed document stops no later one");
});

test("a screen copy is offered as a PNG file", async () => {
  const page = hostPage();
  page.curvarium.offerPng("screen", "pantalla.png", [1, 2], 2, 1);
  await turn();
  assert.deepEqual(plain(page.pdfCalls), [["pngOf", [1, 2], 2, 1]]);
  assert.deepEqual(plain(page.curvarium.offers.screen),
                   { name: "pantalla.png", mime: "image/png", bytes: "PNG", offeredAt: 0,
                     url: "blob:1" });
  page.curvarium.offerPng("copy", "x.png", [], 0, 0);
  await turn();
  assert.deepEqual(page.errors, ["curvarium: Error: empty"]);
  assert.equal(page.curvarium.offers.copy, undefined);
});

test("served over http(s) the page is an installable app; from disk it is not", () => {
  for (const [protocol, worker, installable] of [["https:", true, true], ["http:", true, true],
                                                 ["file:", true, false], ["https:", false, false],
                                                 ["httpx:", true, false], ["xhttps:", true, false]]) {
    const page = hostPage({ protocol, worker });
    const links = page.document.head.children;
    assert.equal(links.length, installable ? 1 : 0, protocol);
    assert.deepEqual(page.registered, installable ? ["service_worker.js"] : []);
    if (installable) assert.deepEqual([links[0].tagName, links[0].rel, links[0].href],
                                      ["LINK", "manifest", "manifest.webmanifest"]);
  }
});

test("the address's settings reach the program as its command line and environment", () => {
  const cases = [
    ["", [], {}],
    ["?letter=C", ["C"], {}],
    ["?adapter=EGA&trace=0&screen_copy=always", [],
     { CURVARIUM_ADAPTER: "EGA", CURVARIUM_TRACE_MS: "0", CURVARIUM_SCREEN_COPY: "always" }],
    ["?trace=5", [], { CURVARIUM_TRACE_MS: "5" }],
    ["?screen_copy=never", [], { CURVARIUM_SCREEN_COPY: "never" }],
  ];
  for (const [search, args, env] of cases) {
    const page = hostPage({ search });
    const module = page.w.Module;
    assert.deepEqual(plain(module.arguments), args, search);
    module.ENV = {};
    module.preRun.forEach((step) => step());
    assert.deepEqual(module.ENV, env, search);
    assert.equal(module.curvariumPage, page.curvarium);
    assert.equal(module.canvas, page.canvas);
  }
  const page = hostPage();
  page.w.Module.print("out");
  page.w.Module.printErr("err");
  assert.deepEqual([page.printed, page.errors], [["out"], ["err"]]);
});
