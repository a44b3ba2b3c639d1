// The audio graph (web/page/audio_graph.js) and the report's panel (web/page/report_viewer.js)
// under node, on a page of plain objects: which oscillators a list of tones becomes, with their
// envelopes and places, the switch, and the keys while the report is shown over the page.
// Run: node --test tests/web/page_sound_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { fakePage, load, FakeElement } from "./fake_page.mjs";

const plain = (value) => JSON.parse(JSON.stringify(value));

// A sound system that records what is scheduled on it.
class RecordingAudio {
  constructor() { this.state = "running"; this.currentTime = 1; this.destination = "speaker";
                  this.tones = []; this.resumed = 0; }
  resume() { this.resumed++; }
  createOscillator() {
    const tone = { frequency: [], calls: [], disconnected: 0, type: null,
                   connect: (to) => { tone.to = to; return to; },
                   disconnect: () => { tone.disconnected++; },
                   start: (t) => tone.calls.push(["start", t]),
                   stop: (t) => {
                     if (t === undefined && tone.ended) throw new Error("ended");
                     tone.calls.push(["stop", t]);
                   } };
    tone.frequency.setValueAtTime = (v, t) => tone.frequency.push([v, t]);
    this.tones.push(tone);
    this.current = tone;
    return tone;
  }
  createGain() {
    const gain = { envelope: [], connect: (to) => { gain.to = to; return to; } };
    gain.gain = {
      setValueAtTime: (v, t) => gain.envelope.push(["set", v, t]),
      linearRampToValueAtTime: (v, t) => gain.envelope.push(["ramp", v, t]),
      exponentialRampToValueAtTime: (v, t) => gain.envelope.push(["exp", v, t]),
    };
    this.current.gain = gain;
    return gain;
  }
  createStereoPanner() {
    const panner = { pans: [], connect: (to) => { panner.to = to; return to; } };
    panner.pan = { setValueAtTime: (v, t) => panner.pans.push([v, t]) };
    this.current.panner = panner;
    return panner;
  }
}

const kIds = ["audio-switch-slot", "audio-switch", "keys-listen", "reader-audio-help",
              "reader-audio", "bar"];

function soundPage({ search = "", audio = new RecordingAudio() } = {}) {
  const page = fakePage({ ids: kIds, search });
  const toggle = page.document.elements["audio-switch"];
  toggle.click = () => { toggle.clicks = (toggle.clicks || 0) + 1; };
  page.document.elements["audio-switch-slot"].hidden = true;
  page.window.curvarium = { audioContext: () => audio };
  page.window.Math = Math;
  load(page, "web/page/audio_graph.js");
  return Object.assign(page, { audio, graph: page.window.curvarium.audioGraph, toggle });
}

// start ms, length ms, Hz, pan, timbre (0 sine, 1 square, 2 tick)
const tone = (start, length, hz, pan, timbre) => [start, length, hz, pan, timbre];

test("a list of tones becomes one oscillator for each run, gliding from tone to tone", () => {
  const page = soundPage();
  page.graph.play([...tone(0, 10, 440, -0.5, 0), ...tone(10, 10, 660, 0.5, 0),
                   ...tone(30, 10, 880, 2, 0), 7, 7]);
  assert.deepEqual(plain(page.graph.lists), [[0, 10, 440, -0.5, 0, 10, 10, 660, 0.5, 0, 30, 10,
                                             880, 2, 0, 7, 7]]);
  const [glide, apart] = page.audio.tones;
  assert.equal(page.audio.tones.length, 2, "a gap ends a run; a half tone at the end is left out");
  const at = 1.02;  // the list starts 20 ms after the present
  assert.equal(glide.type, "sine");
  assert.deepEqual([...glide.frequency], [[440, at], [660, at + 0.01]]);
  assert.deepEqual(glide.panner.pans, [[-0.5, at], [0.5, at + 0.01]]);
  assert.deepEqual(glide.calls, [["start", at], ["stop", at + 0.02]]);
  assert.deepEqual(glide.gain.envelope, [["set", 0, at], ["ramp", 0.25, at + 0.004],
                                         ["set", 0.25, at + 0.02 - 0.004], ["ramp", 0, at + 0.02]]);
  assert.deepEqual(apart.panner.pans, [[1, at + 0.03]], "a pan beyond the right is the right");
  assert.deepEqual([glide.to, glide.gain.to, glide.panner.to],
                   [glide.gain, glide.panner, "speaker"]);
});

test("a tone cut short at the end of a list is left out, however much of it there is", () => {
  for (const tail of [[7], [7, 7], [7, 7, 7], [7, 7, 7, 7]]) {
    const page = soundPage();
    page.graph.play([...tone(0, 10, 440, 0, 0), ...tail]);
    assert.equal(page.audio.tones.length, 1, `${tail.length} numbers left over`);
    assert.deepEqual([...page.audio.tones[0].frequency], [[440, 1.02]]);
  }
});

test("each timbre sounds at its own level; a tick is its own and dies away", () => {
  const page = soundPage();
  page.graph.play([...tone(0, 2, 100, -3, 1), ...tone(2, 2, 200, 0, 1), ...tone(0, 4, 50, 0, 2),
                   ...tone(4, 4, 50, 0, 2), ...tone(8, 6, 300, 0, 9)]);
  const [square, tick1, tick2, other] = page.audio.tones;
  assert.equal(page.audio.tones.length, 4, "ticks never run together");
  assert.equal(square.type, "square");
  assert.deepEqual(square.panner.pans, [[-1, 1.02], [0, 1.022]], "a pan beyond the left");
  // A run shorter than two fades fades over half its length each way.
  assert.deepEqual(square.gain.envelope, [["set", 0, 1.02], ["ramp", 0.12, 1.02 + 0.002],
                                          ["set", 0.12, 1.024 - 0.002], ["ramp", 0, 1.024]]);
  assert.equal(tick1.type, "sine");
  assert.deepEqual(tick1.gain.envelope, [["set", 0.35, 1.02], ["exp", 0.35 / 50, 1.024]]);
  assert.deepEqual(tick2.calls, [["start", 1.024], ["stop", 1.028]]);
  assert.equal(other.type, "sine", "an unknown timbre is a sine");
  assert.equal(other.gain.envelope[1][1], 0.25);
});

test("a new list stops the one playing; stop counts unless a new list asked for it", () => {
  const page = soundPage();
  page.graph.play(tone(0, 10, 440, 0, 0));
  const [first] = page.audio.tones;
  page.graph.play(tone(0, 10, 440, 0, 0));
  assert.deepEqual(first.calls.at(-1), ["stop", undefined]);
  assert.equal(first.disconnected, 1);
  assert.equal(page.graph.stops, 0);
  const second = page.audio.tones[1];
  second.ended = true;
  page.graph.stop();
  assert.equal(second.disconnected, 1, "an ended tone is disconnected too");
  assert.equal(page.graph.stops, 1);
  page.graph.stop();
  assert.equal(second.disconnected, 1, "stopped tones are forgotten");
  assert.equal(page.graph.stops, 2);
});

test("a suspended sound system is resumed; without one the list is only kept", () => {
  const audio = new RecordingAudio();
  audio.state = "suspended";
  const page = soundPage({ audio });
  page.graph.play(tone(0, 10, 440, 0, 0));
  assert.equal(audio.resumed, 1);
  page.audio.state = "running";
  page.graph.play(tone(0, 10, 440, 0, 0));
  assert.equal(audio.resumed, 1);
  const silent = soundPage({ audio: null });
  silent.graph.play(tone(0, 10, 440, 0, 0));
  assert.equal(silent.graph.lists.length, 1);
});

test("a name is said at once, the same name again too", () => {
  const page = soundPage();
  const spoken = page.document.elements["reader-audio"];
  page.graph.announce("F");
  assert.equal(spoken.textContent, "F");
  page.graph.announce("F");
  assert.equal(spoken.textContent, "F\u00a0");
  page.graph.announce("G");
  assert.equal(spoken.textContent, "G");
  assert.deepEqual(plain(page.graph.announced), ["F", "F", "G"]);
});

test("a rendered list lasts until its last tone ends, in stereo", async () => {
  const page = soundPage();
  const made = [];
  page.window.OfflineAudioContext = class extends RecordingAudio {
    constructor(channels, length, rate) {
      super();
      made.push([channels, length, rate]);
    }
    startRendering() {
      return Promise.resolve({ getChannelData: (channel) => "channel " + channel });
    }
  };
  const channels = await page.graph.render([...tone(0, 30, 440, 0, 0), ...tone(5, 10, 440, 0, 2)],
                                           1000);
  assert.deepEqual(plain(channels), ["channel 0", "channel 1"]);
  await page.graph.render([], 1000);
  await page.graph.render(tone(0, 10, 440, 0, 0));
  assert.deepEqual(made, [[2, 30, 1000], [2, 1, 1000], [2, 441, 44100]]);
});

test("the switch is shown only when the address asks for the audio graph", () => {
  const off = soundPage();
  assert.equal(off.document.elements["audio-switch-slot"].hidden, true);
  assert.equal(off.graph.on, false);
  assert.equal(off.document.elements.bar.className, "");
  const on = soundPage({ search: "?audio=1" });
  assert.equal(on.document.elements["audio-switch-slot"].hidden, false);
  assert.equal(on.document.elements.bar.className, "shown");
  assert.equal(on.graph.on, true);
  assert.equal(on.toggle.checked, true);
  assert.equal(on.document.elements["keys-listen"].hidden, false);
  const help = on.document.elements["reader-audio-help"];
  assert.equal(help.hidden, false);
  assert.equal(help.textContent, "Gráfica sonora: sobre una gráfica, F2 Escuchar toca cada función de izquierda a " +
               "derecha, más aguda cuanto más alta, con un zumbido bajo el eje X y un chasquido donde corta un eje; " +
               "ESC la para.");
  on.graph.play(tone(0, 10, 440, 0, 0));
  on.graph.setOn(true);
  assert.equal(on.audio.tones[0].disconnected, 0, "switched on again, the sound plays on");
  on.toggle.checked = false;
  on.toggle.fire("change");
  assert.deepEqual([on.graph.on, on.document.elements["keys-listen"].hidden, help.hidden,
                    help.textContent], [false, true, true, ""]);
  assert.equal(on.audio.tones[0].disconnected, 1, "switched off, the sound stops");
  assert.equal(on.graph.stops, 0);
});

test("a key on the switch is the switch's, never the program's", () => {
  const page = soundPage();
  const [listener] = page.window.listeners.keydown;
  assert.equal(page.window.capture.keydown, true);
  // F6 leaves the switch for the picture: the page's focus keys have it.
  const cases = [[page.toggle, " ", true, true], [page.toggle, "Enter", true, true], [page.toggle, "a", false, true],
                 [page.toggle, "F6", false, false], [{}, " ", false, false]];
  for (const [target, key, clicks, kept] of cases) {
    let prevented = false, stopped = false;
    const before = page.toggle.clicks || 0;
    listener({ target, key, preventDefault: () => { prevented = true; },
               stopImmediatePropagation: () => { stopped = true; } });
    assert.equal((page.toggle.clicks || 0) - before, clicks ? 1 : 0, key);
    assert.equal(prevented, clicks);
    assert.equal(stopped, kept, `${key}: only the switch's keys are kept from the program`);
  }
});

// ---------------------------------------------------------------------------------------------
// The report's panel over the page.

function viewerPage({ agent = "Mozilla/5.0 Firefox/115.0" } = {}) {
  const page = fakePage({ ids: ["screen", "pdf-viewer", "offer-printer"] });
  const viewer = page.document.elements["pdf-viewer"];
  const frame = new FakeElement("iframe", page.document);
  frame.removeAttribute = (name) => { if (name === "src") delete frame.src; };
  const button = new FakeElement("button", page.document);
  viewer.querySelector = (selector) => ({ iframe: frame, button })[selector];
  page.window.navigator = { userAgent: agent };
  page.window.curvarium = { offers: {} };
  load(page, "web/page/report_viewer.js");
  return Object.assign(page, { viewer, frame, button, curvarium: page.window.curvarium,
                               slot: page.document.elements["offer-printer"] });
}

const linkClick = (inLink = true) => ({ target: { closest: (s) => (s === "a" && inLink ? {} : null) } });

test("in Firefox the report's link shows the document in a panel over the page", () => {
  for (const [agent, inPage] of [["Mozilla/5.0 Firefox/115.0", true],
                                 ["Mozilla/5.0 Chrome/120.0", false],
                                 ["Mozilla/5.0 NotFirefox/1", false]]) {
    const page = viewerPage({ agent });
    assert.equal(page.curvarium.pdfInPage, inPage, agent);
    page.curvarium.offers.printer = { url: "blob:report" };
    const prevented = page.slot.fire("click", linkClick());
    assert.equal(prevented, inPage);
    assert.equal(page.viewer.className, inPage ? "shown" : "");
    assert.equal(page.frame.src, inPage ? "blob:report" : undefined);
    assert.equal(page.document.activeElement, inPage ? page.button : null);
  }
  const page = viewerPage();
  assert.equal(page.slot.fire("click", linkClick()), false, "nothing offered yet");
  page.curvarium.offers.printer = { url: "blob:report" };
  assert.equal(page.slot.fire("click", linkClick(false)), false, "the print button is its own");
  assert.equal(page.viewer.className, "");
});

test("while the panel is shown the keys are its own; Esc or its button closes it", () => {
  const page = viewerPage();
  page.curvarium.offers.printer = { url: "blob:report" };
  const [listener] = page.window.listeners.keydown;
  assert.equal(page.window.capture.keydown, true, "before the program's own key handler");
  const key = (name) => {
    const seen = { prevented: false, stopped: false };
    listener({ key: name, preventDefault: () => { seen.prevented = true; },
               stopImmediatePropagation: () => { seen.stopped = true; } });
    return seen;
  };
  assert.deepEqual(key("Escape"), { prevented: false, stopped: false }, "no panel, the program's");
  page.slot.fire("click", linkClick());
  assert.deepEqual(key("Tab"), { prevented: false, stopped: true });
  assert.equal(page.viewer.className, "shown");
  assert.deepEqual(key("Escape"), { prevented: true, stopped: true });
  assert.equal(page.viewer.className, "");
  assert.equal(page.frame.src, undefined, "the document is let go");
  assert.equal(page.document.activeElement, page.document.elements.screen);
  page.slot.fire("click", linkClick());
  page.button.fire("click");
  assert.equal(page.viewer.className, "");
  assert.equal(page.document.activeElement, page.document.elements.screen);
});

// ---------------------------------------------------------------------------------------------
// The bar's notices.

function noticePage() {
  const page = fakePage({ ids: ["bar"] });
  const bar = page.document.elements.bar;
  bar.prepend = (element) => bar.children.unshift(element);
  const offered = [];
  page.timers = [];
  page.window.setTimeout = (fn, ms) => page.timers.push({ fn, ms, cleared: false }) - 1;
  page.window.clearTimeout = (id) => { page.timers[id].cleared = true; };
  page.window.curvarium = { offerFile: (...args) => offered.push(args) };
  load(page, "web/page/notice.js");
  return Object.assign(page, { bar, notice: bar.children[0], offered, curvarium: page.window.curvarium });
}

test("a notice shows in the bar for three seconds, a new one in its place", () => {
  const page = noticePage();
  assert.equal(page.notice.id, "notice");
  assert.equal(page.notice.tagName, "SPAN");
  assert.equal(page.notice.getAttribute("role"), "status");
  page.curvarium.showNotice("uno");
  assert.deepEqual([page.notice.textContent, page.bar.className], ["uno", "shown"]);
  assert.equal(page.timers[0].ms, 3000);
  page.curvarium.showNotice("dos");
  assert.equal(page.timers[0].cleared, true, "the first notice's time no longer counts");
  assert.equal(page.notice.textContent, "dos");
  page.timers[1].fn();
  assert.equal(page.notice.textContent, "");
  page.curvarium.showNotice("tres");
  assert.equal(page.timers[1].cleared, false, "an ended notice has no time to stop");
  assert.deepEqual(plain(page.curvarium.notices), ["uno", "dos", "tres"]);
});

test("a report or a screen copy offered says so; other offers do not", () => {
  const page = noticePage();
  page.curvarium.offerFile("printer", "informe.pdf", "application/pdf", "B");
  page.curvarium.offerFile("copy", "captura.png", "image/png", "C");
  page.curvarium.offerFile("text", "informe.txt", "text/plain", "T");
  assert.deepEqual(plain(page.offered.map((o) => o[1])), ["informe.pdf", "captura.png", "informe.txt"]);
  assert.deepEqual(plain(page.offered[0]), ["printer", "informe.pdf", "application/pdf", "B"]);
  assert.deepEqual(plain(page.curvarium.notices), ["Informe listo para descargar: informe.pdf",
                                                   "Pantalla guardada para descargar: captura.png"]);
});

// ---------------------------------------------------------------------------------------------
// The keyboard on the page: F6 between the picture and the bar.

function focusPage() {
  const page = fakePage({ ids: ["screen", "bar", "keys", "typing"] });
  const { document } = page;
  const [canvas, bar, keys, typing] = ["screen", "bar", "keys", "typing"].map((id) => document.elements[id]);
  page.window.Node = FakeElement;
  const link = new FakeElement("a", document), hidden = new FakeElement("button", document);
  const key = new FakeElement("button", document);
  page.controls = [hidden, link, key];
  hidden.getClientRects = () => [];
  for (const c of [link, key]) c.getClientRects = () => [{}];
  bar.contains = (e) => e === bar || e === link || e === hidden;
  keys.contains = (e) => e === keys || e === key;
  document.querySelectorAll = (s) => (s === "#bar a, #bar button, #bar input, #keys button" ? page.controls : []);
  page.said = [];
  page.window.curvarium = { announce: (t) => page.said.push(t), typed: false, exitCode: null };
  load(page, "web/page/page_focus.js");
  const press = (target, fields = {}) => {
    const seen = { prevented: false, stopped: false };
    for (const l of page.window.listeners.keydown)
      l({ target, ctrlKey: false, altKey: false, ...fields, preventDefault: () => { seen.prevented = true; },
          stopImmediatePropagation: () => { seen.stopped = true; } });
    return seen;
  };
  return Object.assign(page, { canvas, bar, keys, typing, link, key, press, curvarium: page.window.curvarium });
}

test("F6 goes from the picture to the bar's first shown control, and back", () => {
  const page = focusPage();
  assert.equal(page.window.capture.keydown, true, "before the program's own key handler");
  page.document.activeElement = page.canvas;
  assert.deepEqual(page.press(page.canvas, { key: "F6" }), { prevented: true, stopped: true });
  assert.equal(page.document.activeElement, page.link, "a control not shown is passed over");
  page.press(page.link, { key: "F6" });
  assert.equal(page.document.activeElement, page.canvas);
  assert.equal(page.canvas.classes.has("focus-shown"), true);
  page.canvas.fire("blur");
  assert.equal(page.canvas.classes.has("focus-shown"), false);
  page.document.activeElement = page.key;
  page.press(page.key, { key: "F6" });
  assert.equal(page.document.activeElement, page.canvas, "from the touch keys too");
  for (const mod of ["ctrlKey", "altKey"]) {
    page.document.activeElement = page.canvas;
    assert.deepEqual(page.press(page.canvas, { key: "F6", [mod]: true }),
                     { prevented: false, stopped: false }, mod);
    assert.equal(page.document.activeElement, page.canvas);
  }
  page.controls = [];
  page.press(page.canvas, { key: "F6" });
  assert.deepEqual(page.said, ["La barra no ofrece nada todavía"]);
  assert.equal(page.document.activeElement, page.canvas);
});

test("keys on the bar are the page's; a key for the program counts as typed", () => {
  const page = focusPage();
  assert.deepEqual(page.press(page.link, { key: "Enter" }), { prevented: false, stopped: true });
  assert.deepEqual(page.press(page.key, { key: "Tab" }), { prevented: false, stopped: true });
  assert.equal(page.curvarium.typed, false);
  assert.deepEqual(page.press({}, { key: "a" }), { prevented: false, stopped: false });
  assert.equal(page.curvarium.typed, false, "a key elsewhere (a dialog) is not the program's");
  for (const target of [page.canvas, page.typing, page.document.body]) {
    page.curvarium.typed = false;
    page.press(target, { key: "a" });
    assert.equal(page.curvarium.typed, true);
  }
});

test("leaving the page asks first once a key went to the running program", () => {
  const page = focusPage();
  const [leave] = page.window.listeners.beforeunload;
  const ask = () => {
    const event = { prevented: false, returnValue: undefined, preventDefault() { this.prevented = true; } };
    leave(event);
    return [event.prevented, event.returnValue];
  };
  assert.deepEqual(ask(), [false, undefined]);
  page.curvarium.typed = true;
  assert.deepEqual(ask(), [true, ""]);
  page.curvarium.exitCode = 0;
  assert.deepEqual(ask(), [false, undefined], "a program that has ended has nothing to lose");
});
