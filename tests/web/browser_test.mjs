// The browser build in Debian's chromium: opens the page, types sessions key by key (each key
// when the program waits for one, as the script driver presses them), compares the text cells
// with the headless PC's result of the same key script, checks the downloads (the reports' PDF
// documents against the desktop's PDF printer, with pdftotext and pdfimages), measures the first
// frame and the plot time, and saves screenshots.
//
// Also: a whole session typed through the touch keys and the device's keyboard on an emulated
// phone and tablet, the screen-reader mirror in the accessibility tree, and the page installed
// and reloaded offline from its service worker.
//
// Then the same key scripts in the other engines, Firefox (Debian's firefox-esr) and WebKit
// (Debian's WebKitGTK), each screen against the headless PC, and the report's download leaving
// the student on the program's page; every engine is driven through the same small tab
// (engines/*.mjs).
//
// node browser_test.mjs --page SITE/index.html --script-bin curvarium-script --out DIR
//                       [--plot-bench plot_bench] [--chromium /usr/bin/chromium]
//                       [--engines firefox,webkit|none] [--firefox /usr/bin/firefox-esr]
//                       [--webkit-driver /usr/bin/WebKitWebDriver] [--webkit-browser MiniBrowser]
//                       [--time-limit SECONDS]

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { KnownDevices } from "puppeteer-core";
import { launchPuppeteer } from "./engines/puppeteer_engine.mjs";
import { launchWebDriver } from "./engines/webdriver_engine.mjs";
import { compareShots, parseScript, play, waitForKeyWait } from "./lib/key_scripts.mjs";
import { check, failures, section, stopped, timeLimit } from "./lib/run_state.mjs";
import { checkAudioGraph } from "./audio_graph_check.mjs";

// WebKitGTK's MiniBrowser lives in the library's folder, under the machine's triplet.
function miniBrowser() {
  for (const triplet of fs.existsSync("/usr/lib") ? fs.readdirSync("/usr/lib") : []) {
    const file = `/usr/lib/${triplet}/webkit2gtk-4.1/MiniBrowser`;
    if (fs.existsSync(file)) return file;
  }
  return "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
}
const options = { chromium: "/usr/bin/chromium", plotBench: null, engines: "firefox,webkit",
                  firefox: "/usr/bin/firefox-esr", webkitDriver: "/usr/bin/WebKitWebDriver",
                  webkitBrowser: miniBrowser(), timeLimit: "900" };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, "").replace(/-(.)/g, (_, c) => c.toUpperCase());
  options[name] = process.argv[i + 1];
}
for (const required of ["page", "scriptBin", "out"]) {
  if (!options[required]) throw new Error(`--${required} is needed`);
}
fs.mkdirSync(options.out, { recursive: true });
timeLimit(Number(options.timeLimit));

// The headless PC's shots of a key script, by name (end is the last). With pdf, the script also
// runs with the desktop's PDF printer, whose first document is headless/desktop.pdf.
function headlessShots(name, script, driverOptions, pdf = false) {
  const dir = path.join(options.out, name, "headless");
  // Afresh: the PDF printer never writes over an earlier run's document.
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, "session.txt");
  fs.writeFileSync(file, script);
  // The page has no command interpreter: neither has the PC it is compared with.
  execFileSync(options.scriptBin, [...driverOptions, "--no-shell",
                                   "--printer", path.join(dir, "printer.txt"), "--out", dir, file]);
  if (pdf) {
    const pdfDir = path.join(dir, "pdf");
    fs.rmSync(pdfDir, { recursive: true, force: true });
    fs.mkdirSync(pdfDir);
    execFileSync(options.scriptBin, [...driverOptions, "--no-shell", "--printer",
                                     path.join(dir, "desktop.pdf"), "--out", pdfDir, file]);
  }
  const shots = {};
  for (const entry of fs.readdirSync(dir)) {
    if (entry.endsWith(".txt") && entry !== "session.txt" && entry !== "printer.txt")
      shots[entry.slice(0, -4)] = fs.readFileSync(path.join(dir, entry), "utf8");
  }
  return shots;
}

// ---- the reports' PDF documents

// Clicks the bar's link of an offer and waits for the browser's download; returns the file.
async function download(page, kind, folder) {
  fs.mkdirSync(folder, { recursive: true });
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: path.resolve(folder) });
  const name = await page.evaluate((k) => curvarium.offers[k].name, kind);
  const file = path.join(folder, name);
  fs.rmSync(file, { force: true });
  await page.click(`#offer-${kind} a`);
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  await client.detach();
  return file;
}

function tool(program, args) {
  try {
    return execFileSync(program, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  } catch (error) {
    return `${program} failed: ${error.message}`;
  }
}

// The words of a document with their boxes on the sheet (pdftotext -bbox).
function wordBoxes(file) {
  const words = [];
  const pattern = /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g;
  for (const m of tool("pdftotext", ["-bbox", file, "-"]).matchAll(pattern))
    words.push({ text: m[5], box: [1, 2, 3, 4].map((i) => Number(m[i])) });
  return words;
}

// The same words in the same boxes, to a twentieth of a point (the documents write their sizes
// to different numbers of decimals).
function sameWords(words, expected) {
  return words.length > 0 && words.length === expected.length &&
         words.every((w, i) => w.text === expected[i].text &&
                               w.box.every((v, j) => Math.abs(v - expected[i].box[j]) <= 0.05));
}

// The page's document of a report: every line in order (blanks run together), the same words
// at the same places as the desktop's PDF printer puts them, and the same pictures.
function checkReportPdf(name, file, desktop, lines) {
  check(fs.existsSync(file), `${name}: the report's PDF is downloaded (${file})`);
  if (!fs.existsSync(file)) return;
  const info = tool("pdfinfo", [file]);
  check(/Page size: +595.28 x 841.89 pts \(A4\)/.test(info), `${name}: the PDF is on A4 sheets`);
  const title = (text) => (/^Title: +(.*)$/m.exec(text) || [])[1];
  check(title(info) && title(info) === title(tool("pdfinfo", [desktop])),
        `${name}: the PDF has the desktop's title (${title(info)})`);
  const text = tool("pdftotext", ["-layout", file, "-"]).replace(/[ \t]+/g, " ");
  let at = 0;
  for (const line of lines) {
    const found = text.indexOf(line, at);
    check(found >= 0, `${name}: the PDF reads "${line}" in its place`);
    if (found >= 0) at = found + line.length;
  }
  const words = wordBoxes(file);
  const placed = sameWords(words, wordBoxes(desktop));
  check(placed, `${name}: the words stand where the desktop's PDF printer puts them`);
  if (!placed) {
    fs.writeFileSync(path.join(path.dirname(file), "words.txt"),
                     words.map((w) => `${w.text} ${w.box.join(" ")}`).join("\n"));
  }
  // Kind, size, depth, encoding and smoothing; grey or RGB is the writer's choice (cairo writes
  // a grey picture as grey), the dots below must be the same.
  const pictures = (f) => tool("pdfimages", ["-list", f]).split("\n").slice(2).filter(Boolean)
    .map((row) => {
      const [type, width, height, , , bpc, enc, interp] = row.trim().split(/\s+/).slice(2);
      return [type, width, height, bpc, enc, interp].join(" ");
    });
  const shown = pictures(file);
  check(shown.join("|") === pictures(desktop).join("|"),
        `${name}: the PDF's pictures are the desktop's (${shown.join("|") || "none"})`);
  // Dot for dot: pdfimages writes each picture's pixels as a PPM file.
  const dots = (f, prefix) => {
    const dir = path.join(path.dirname(file), `${prefix}-pictures`);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir);
    tool("pdfimages", [f, path.join(dir, "p")]);
    return fs.readdirSync(dir).sort().map((entry) => fs.readFileSync(path.join(dir, entry)));
  };
  const ours = dots(file, "page"), theirs = dots(desktop, "desktop");
  check(ours.length === theirs.length && ours.every((bytes, i) => bytes.equals(theirs[i])),
        `${name}: the PDF's pictures have the desktop's dots`);
  return shown;
}

// The native build's time for the same plot (plot_bench's median of five runs, and the fastest
// of them, in ms) and how much its runs varied (their standard deviation over the median).
function nativePlotMs() {
  if (!options.plotBench) return null;
  const output = execFileSync(options.plotBench, [
    "--benchmark_filter=PlotFiveFunctions", "--benchmark_repetitions=5", "--benchmark_format=json"]);
  const runs = JSON.parse(output).benchmarks;
  const aggregate = (name) => runs.find((b) => b.aggregate_name === name);
  return { ms: aggregate("median").real_time / 1000,
           fastestMs: Math.min(...runs.filter((b) => b.run_type === "iteration")
                                     .map((b) => b.real_time / 1000)),
           spread: aggregate("stddev").real_time / aggregate("median").real_time };
}

// ---- the page
const kMimeTypes = { ".html": "text/html", ".js": "text/javascript", ".png": "image/png",
                    ".webmanifest": "application/manifest+json" };
// A page served with these headers is cross-origin isolated: its clock then reads to 5 µs
// instead of 100 µs, which the plot time needs.
const kIsolation = { "Cross-Origin-Opener-Policy": "same-origin",
                     "Cross-Origin-Embedder-Policy": "require-corp" };
function serve(folder, headers = {}) {
  const server = http.createServer((request, response) => {
    const file = path.join(folder, decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": kMimeTypes[path.extname(file)] || "application/octet-stream",
                              ...headers });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The student's name that heads the printed reports: the page's (the bar's name field) and the
// headless PC's (CURVARIUM_STUDENT) are the same, so that their documents can be compared.
const kStudent = "Ana García";
process.env.CURVARIUM_STUDENT = kStudent;

// Every page starts with empty fields (fresh=1), whatever an earlier one kept in the storage,
// unless kept: then as the storage or the address has them.
async function openPage(url, device = null, { kept = false } = {}) {
  const address = new URL(url);
  if (!kept) address.searchParams.set("fresh", "1");
  const tab = await chromium.open(address.href, { device });
  await tab.page.$eval("#student", (field, name) => { field.value = name; }, kStudent);
  return { tab, page: tab.page, errors: tab.pageErrors };
}

// Presses one item as a touch screen's user does: a tap on the bar's key of the screen (a named
// key, or a letter or digit the screen offers), or a character typed on the device's keyboard
// (an input event, no key event), raised by the keyboard key.
const kTouchCaps = { Escape: "ESC", Enter: "RETURN", F1: "F1", F4: "F4", F5: "F5", F9: "F9",
                     ArrowUp: "\u2191", ArrowDown: "\u2193", ArrowLeft: "\u2190", ArrowRight: "\u2192" };
async function sendTouch(tab, item) {
  const page = tab.page;
  const cap = item.type === "key" ? kTouchCaps[item.value] : item.type === "char" ? item.value.toUpperCase() : null;
  const key = cap ? await page.$(`#keys button[data-cap="${cap}"]`) : null;
  if (key) {
    await key.tap();
  } else if (item.type === "char") {
    const typing = () => document.activeElement === document.getElementById("typing");
    if (!(await page.evaluate(typing))) await (await page.$("#keys-typing")).tap();
    if (!(await page.evaluate(typing))) throw new Error("the keyboard key does not raise the keyboard");
    await page.keyboard.sendCharacter(item.value);
  } else {
    throw new Error(`a touch screen has no key for ${JSON.stringify(item)}`);
  }
}

// ---- the touch layouts and the screen-reader mirror
async function layoutOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const b = element.getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height };
    };
    const canvas = document.getElementById("screen");
    return {
      shown: curvarium.keysShown, canvas: box(canvas), keys: box(document.getElementById("keys")),
      bar: box(document.getElementById("bar")),
      buttons: Array.from(document.querySelectorAll("#keys button:not([hidden])"), box),
      cutLabels: Array.from(document.querySelectorAll("#keys button"))
        .filter((b) => b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight)
        .map((b) => b.textContent),
      viewport: { width: innerWidth, height: innerHeight }, ratio: devicePixelRatio,
      scroll: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      canvasPixels: { width: canvas.width, height: canvas.height },
    };
  });
}

// The picture and the keys share the viewport: both inside it, side by side or one over the
// other, nothing to scroll, the picture as large as the keys leave room for, the canvas in
// device pixels (the scaler's crisp text), keys a finger can hit.
function checkLayout(name, layout, beside) {
  const { canvas, keys, viewport } = layout;
  check(layout.shown, `${name}: the touch keys are shown`);
  const inside = (b) => b.left >= 0 && b.top >= 0 && b.right <= viewport.width + 0.5 &&
                        b.bottom <= viewport.height + 0.5;
  check(inside(canvas) && inside(keys) && inside(layout.bar), `${name}: picture and keys inside the viewport (${JSON.stringify(layout)})`);
  const apart = beside ? canvas.right <= keys.left + 0.5 : canvas.bottom <= keys.top + 0.5;
  check(apart, `${name}: the keys are ${beside ? "beside" : "under"} the picture, not over it`);
  check(layout.scroll.width <= viewport.width && layout.scroll.height <= viewport.height,
        `${name}: nothing needs scrolling (${JSON.stringify(layout.scroll)})`);
  const picture = Math.min(canvas.width, canvas.height * 4 / 3);
  // The bar takes a row under the picture.
  const height = viewport.height - layout.bar.height;
  const room = beside ? Math.min(viewport.width - keys.width, height * 4 / 3) : viewport.width;
  check(picture >= 0.95 * room, `${name}: the picture takes the room the keys leave (${picture} of ${room})`);
  check(Math.abs(layout.canvasPixels.width - Math.round(canvas.width * layout.ratio)) <= 1,
        `${name}: the canvas has a pixel per device pixel`);
  check(layout.buttons.every((b) => b.width >= 44 && b.height >= 44), `${name}: every key is at least 44 px a side`);
  check(layout.cutLabels.length === 0, `${name}: every key's label fits (${layout.cutLabels})`);
}

// The accessibility tree's nodes, depth first.
function* nodesOf(node) {
  if (!node) return;
  yield node;
  for (const child of node.children || []) yield* nodesOf(child);
}
function textOf(node) {
  return [...nodesOf(node)].map((n) => n.name || "").join(" ");
}
async function readerTree(page) {
  return page.accessibility.snapshot({ root: await page.$("#reader"), interestingOnly: false });
}

// ---- the sessions
const kTitles = "{ENTER}{ENTER}{ENTER}";
const kFive = "X^2-2{DOWN}SEN(X)/X{DOWN}5*(X-2*SEN(X)){DOWN}EXP(-X)/P{DOWN}-X^2+2*SEG(30)";

// The key scripts that every engine plays: the page's address settings (fresh=1: empty fields,
// whatever an earlier script left in the storage), the headless PC's options for the same PC,
// and whether the last key ends the program or the run makes a report
// (and so a PDF document to compare).
const kKeyScripts = {
  session: {
    query: "?fresh=1", pc: [], endsProgram: true,
    script: `${kTitles}{SHOT menu}x^2-2{ENTER}{SHOT graph}{F1}{SHOT help}{ESC}` +
            `O21{ENTER}{SHOT first}C{SHOT second}C{SHOT studied}I{SHOT printed}{ENTER}` +
            `M{SHOT back}{F5}2+3*X{ENTER}{SHOT calculator}{ENTER}{CTRL+L}1/0{ENTER}{SHOT undefined}` +
            `{ESC}` +
            `{F10}{SHOT shell}` +
            `{F9}S{SHOT farewell}{ENTER}`,
  },
  cga: {
    query: "?adapter=CGA&fresh=1", pc: ["--adapter", "CGA"], pdf: true,
    script: `${kTitles}1/(X+5){ENTER}O4C{SHOT prompt}I{SHOT box}S{SHOT line}`,
  },
  pair: {
    query: "?adapter=EGA&trace=100&fresh=1", pc: ["--adapter", "EGA"], pdf: true,
    script: `${kTitles}x^2{DOWN}2{ENTER}C{SHOT first}C{SHOT second}C{SHOT prompt}` +
            `I{SHOT printed}{ENTER}{SHOT line}`,
  },
  five: { query: "?trace=0&fresh=1", pc: [], script: `${kTitles}${kFive}{ENTER}` },
};
// The headless PC's shots of each, run once.
const expectedByName = {};
function expectedShots(name) {
  const { script, pc, pdf = false } = kKeyScripts[name];
  expectedByName[name] ??= headlessShots(name, script, pc, pdf);
  return expectedByName[name];
}

section("chromium: start");
const chromium = await launchPuppeteer("chromium", options.chromium);
const site = path.resolve(path.dirname(options.page));
const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/${path.basename(options.page)}`;
const report = {};

try {
  // 1. A whole session at the window's pace: the titles, a function, RETURN (the trace paced by
  // the real clock), the study menu's help, the inverse images of 1 with a pause at each point
  // and their report, back to the menu, the calculator, F10 (no command interpreter here) and
  // leaving the program.
  {
    const name = "session";
    section(`chromium: ${name}`);
    const { script } = kKeyScripts[name];
    const expected = expectedShots(name);
    const { tab, page, errors } = await openPage(base);
    report.firstFrameMs = await page.evaluate(() => curvarium.firstFrameMs);
    // F1, F5 and Ctrl+L are the program's: a page that reloaded or lost its state would lose
    // this mark (and the screens would no longer match).
    await page.evaluate(() => { window.sessionMark = 1; });
    const items = parseScript(script);
    const untilGraph = items.findIndex((item) => item.type === "shot" && item.name === "graph");
    const started = Date.now();
    const first = await play(tab, items.slice(0, untilGraph));
    report.tracedMs = Date.now() - started;
    // The trace alone takes half a second at the window's pace.
    check(report.tracedMs >= 500, `${name}: the trace is paced by the real clock (${report.tracedMs} ms)`);
    const farewell = items.findIndex((item) => item.type === "shot" && item.name === "farewell");
    // The box of a calculation that is not defined beeps, and its STOP !!! blinks: the page
    // paints it again at each phase while the program waits.
    let blinkFrames = 0, beeps = 0;
    const rest = await play(tab, items.slice(untilGraph, farewell + 1), { onShot: async (shot) => {
      if (shot !== "undefined") return;
      beeps = await page.evaluate(() => curvarium.beeps);
      const before = await page.evaluate(() => curvarium.frames);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      blinkFrames = (await page.evaluate(() => curvarium.frames)) - before;
    } });
    check(beeps >= 1, `${name}: the not-defined box beeps (${beeps})`);
    check(blinkFrames >= 3, `${name}: STOP !!! blinks (${blinkFrames} frames in 1 s)`);
    await page.screenshot({ path: path.join(options.out, "session.png") });
    check(await page.evaluate(() => window.sessionMark === 1), `${name}: the page never reloaded`);
    const last = await play(tab, items.slice(farewell + 1), { endsProgram: true });
    check(last.exitCode === 0, `${name}: the program ends with exit code 0 (${last.exitCode})`);
    const shots = { ...first.shots, ...rest.shots };
    delete shots.end;
    compareShots(name, path.join(options.out, name), shots, expected);
    const printed = await page.evaluate(() => {
      const offer = curvarium.offers.text;
      return offer ? { name: offer.name, text: new TextDecoder().decode(offer.bytes) } : null;
    });
    check(printed && printed.name === "curvarium-informe-001.txt", `${name}: the report is offered as text`);
    const pdfName = await page.evaluate(() => curvarium.offers.printer && curvarium.offers.printer.name);
    check(pdfName === "curvarium-informe-001.pdf", `${name}: the report is offered as a PDF (${pdfName})`);
    check(printed && printed.text.includes("X^2-2") && printed.text.includes("x =  1.7375"),
          `${name}: the report names the function and lists the points found`);
    if (printed) fs.writeFileSync(path.join(options.out, name, "printed.txt"), printed.text);
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // 2. CGA: the isolated discontinuities of a function and their report with its screen copy,
  // as a PDF document with the copy at its place, and the copy offered as a PNG.
  {
    const name = "cga";
    section(`chromium: ${name}`);
    const { script } = kKeyScripts[name];
    const expected = expectedShots(name);
    const { tab, page, errors } = await openPage(`${base}?adapter=CGA`);
    const { shots } = await play(tab, parseScript(script));
    compareShots(name, path.join(options.out, name), shots, expected);
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 10000 });
    // The bar says so for a moment, as the window says it over its picture.
    const notices = await page.evaluate(() => curvarium.notices);
    const offered = await page.evaluate(() => curvarium.offers.printer.name);
    check(notices.includes(`Informe listo para descargar: ${offered}`),
          `${name}: the bar's notice names the report (${notices})`);
    const pdf = await download(page, "printer", path.join(options.out, name, "browser"));
    report.cgaPdfMs = await page.evaluate(() => curvarium.pdfMs);
    const pictures = checkReportPdf(name, pdf, path.join(options.out, name, "headless", "desktop.pdf"),
                                    [`${kStudent} · `, "· X de -7.5 a 7.5, unidad 1; Y de -4 a 4, unidad 1",
                                     "1/(X+5)", "Discontinuidades aisladas:", "x = -5 lim = ±∞",
                                     "Error: δx = ± .05 δy = ± .001",
                                     "Valor Unidad eje X: 1 Valor Unidad eje Y: 1"]);
    check(pictures && pictures.length === 1 && pictures[0].startsWith("image 320 200 "),
          `${name}: the screen copy is the one picture of the PDF`);
    await page.waitForFunction(() => curvarium.offers.screen, { timeout: 10000 });
    const copy = await page.evaluate(() => ({
      name: curvarium.offers.screen.name,
      head: Array.from(curvarium.offers.screen.bytes.slice(0, 8)),
    }));
    check(copy.name === "curvarium-screen-001.png", `${name}: the screen copy is offered (${copy.name})`);
    check(copy.head.join(",") === "137,80,78,71,13,10,26,10", `${name}: the screen copy is a PNG`);
    // F12 offers what the page shows, as the window saves it (4:3, 1280x960 for a graphics mode),
    // at once.
    await page.evaluate(() => { window.f12At = performance.now(); });
    await page.keyboard.press("F12");
    await page.waitForFunction(() => curvarium.offers.copy, { timeout: 10000, polling: 5 });
    const shown = await page.evaluate(() => {
      const offer = curvarium.offers.copy;
      const size = new DataView(offer.bytes.buffer, offer.bytes.byteOffset + 16, 8);
      return { name: offer.name, width: size.getUint32(0), height: size.getUint32(4),
               ms: offer.offeredAt - window.f12At };
    });
    report.f12Ms = shown.ms;
    check(shown.name === "curvarium-001.png", `${name}: F12 offers the screen (${shown.name})`);
    check(shown.width === 1280 && shown.height === 960,
          `${name}: F12's picture is 1280x960 (${shown.width}x${shown.height})`);
    check(shown.ms < 200, `${name}: F12's download is offered within 200 ms (${shown.ms.toFixed(0)} ms)`);
    check(await page.evaluate(() => curvarium.text()) === shots.end,
          `${name}: F12 leaves the screen as it was`);
    await page.screenshot({ path: path.join(options.out, "cga.png") });
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // An address setting that cannot be used: said on the page in Spanish, where the program's end
  // is told, nothing started, and a button that starts again without the address's settings
  // (its fields stay).
  section("chromium: settings refused");
  for (const [query, message] of [
    ["?adapter=XGA&F=X", "La dirección pide adapter=XGA, que no se puede usar: admite VGA, EGA, CGA o NONE."],
    ["?trace=-5", "La dirección pide trace=-5, que no se puede usar: admite un número entero de " +
                  "milisegundos de 0 a 600000 (0: sin pausas)."]]) {
    const { page } = await chromium.open(`${base}${query}`, { ready: false });
    await page.waitForFunction(() => window.curvarium && curvarium.exitCode !== null, { timeout: 20000 });
    const state = await page.evaluate(() => {
      const box = document.getElementById("ended");
      return { text: box.firstChild.textContent, visible: getComputedStyle(box).display !== "none",
               button: box.querySelector("#defaults").textContent,
               frames: curvarium.frames, exitCode: curvarium.exitCode };
    });
    check(state.text === message && state.visible, `${query}: the page shows "${state.text}"`);
    check(state.frames === 0 && state.exitCode === 2,
          `${query}: nothing starts (${state.frames} frames, exit code ${state.exitCode})`);
    check(state.button === "Empezar con los valores por defecto", `${query}: the page offers the defaults`);
    if (query.includes("F=X")) {
      await Promise.all([page.waitForNavigation(), page.click("#defaults")]);
      const address = new URL(page.url()).searchParams;
      check(!address.has("adapter") && address.get("F") === "X",
            `${query}: the button starts again without the setting (${page.url()})`);
      await page.waitForFunction(() => window.curvarium && curvarium.firstFrameMs !== null, { timeout: 20000 });
      check(await page.evaluate(() => curvarium.exitCode === null), `${query}: the program runs with the defaults`);
    }
    await page.close();
  }

  // 3. EGA, two functions: the intersections with their pauses, and their report.
  {
    const name = "pair";
    section(`chromium: ${name}`);
    const { script } = kKeyScripts[name];
    const expected = expectedShots(name);
    const { tab, page, errors } = await openPage(`${base}?adapter=EGA&trace=100`);
    const { shots } = await play(tab, parseScript(script));
    compareShots(name, path.join(options.out, name), shots, expected);
    const printed = await page.evaluate(() => {
      const offer = curvarium.offers.text;
      return offer ? new TextDecoder().decode(offer.bytes) : "";
    });
    check(printed.includes("Puntos de corte:") && printed.includes("x =  1.4125"),
          `${name}: the report lists the intersections`);
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 10000 });
    report.pairPdfMs = await page.evaluate(() => curvarium.pdfMs);
    const pdf = await download(page, "printer", path.join(options.out, name, "browser"));
    checkReportPdf(name, pdf, path.join(options.out, name, "headless", "desktop.pdf"),
                   ["X^2", "2", "Puntos de corte:", "x = -1.4125 y = 1.9953",
                    "x = 1.4125 y = 1.9953", "Error: δx = ± .025 δy = ± .0353"]);
    // Imprimir: the browser's print dialog on the document.
    await page.click("#offer-printer button");
    await page.waitForFunction(() => curvarium.printRoad !== null, { timeout: 10000, polling: 50 });
    const road = await page.evaluate(() => curvarium.printRoad);
    check(road === "dialog", `${name}: Imprimir opens the print dialog on the PDF (${road})`);
    await page.screenshot({ path: path.join(options.out, "pair.png") });
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // 4. Five functions without pacing: the plot time, from RETURN taken to the study menu's wait,
  // against the native build's plot_bench run just before and just after on this machine.
  {
    const name = "five";
    section(`chromium: ${name}`);
    const { script } = kKeyScripts[name];
    const expected = expectedShots(name);
    const isolated = await serve(site, kIsolation);
    const { tab, page } = await openPage(
      `http://127.0.0.1:${isolated.address().port}/${path.basename(options.page)}?trace=0`);
    check(await page.evaluate(() => crossOriginIsolated), `${name}: the page's clock is the precise one`);
    const items = parseScript(script);
    const { serial } = await play(tab, items.slice(0, -1));
    const times = [];
    let last = serial;
    await page.keyboard.press("Enter");
    last = await waitForKeyWait(tab, last);
    times.push(await page.evaluate(() => curvarium.waitBeganAt - curvarium.waitEndedAt));
    compareShots(name, path.join(options.out, name), { end: await page.evaluate(() => curvarium.text()) }, expected);
    // Again from the menu (M), ten times while the browser still compiles the program's code at
    // its first, quick level (the very first plot is reported apart); then three rounds of
    // twenty plots, each between two runs of the native plot_bench. The machine's speed changes
    // from one plot to the next (on this project's machine the native median reads 1.0 or
    // 1.7 ms, the page's plots 1.5 or 2.5 ms), so a round's median over the native median
    // compares whichever speeds each side met: a round's figure is its fastest plot over the
    // native's fastest run, the two at the machine's full speed. The machine's other work comes
    // and goes: while no round has been quiet, more rounds are interleaved (up to eight), and
    // what is checked is the fastest plot of all the rounds over the fastest native run of all.
    const plotOnce = async () => {
      await page.keyboard.type("M");
      last = await waitForKeyWait(tab, last);
      await page.keyboard.press("Enter");
      last = await waitForKeyWait(tab, last);
      return page.evaluate(() => curvarium.waitBeganAt - curvarium.waitEndedAt);
    };
    for (let i = 0; i < 10; ++i) times.push(await plotOnce());
    report.rounds = [];
    const kRounds = 3, kMostRounds = 8;
    for (let round = 0; round < kRounds ||
         (round < kMostRounds && !report.rounds.some((r) => !r.busy)); ++round) {
      const before = nativePlotMs();
      const plots = [];
      for (let i = 0; i < 20; ++i) plots.push(await plotOnce());
      const after = nativePlotMs();
      plots.sort((a, b) => a - b);
      report.rounds.push({
        plotMs: (plots[9] + plots[10]) / 2, fastestMs: plots[0],
        nativeMs: before !== null ? (before.ms + after.ms) / 2 : null,
        nativeFastestMs: before !== null ? Math.min(before.fastestMs, after.fastestMs) : null,
        // The machine was busy with other work: the native runs varied, or moved between the
        // round's start and end, by more than a tenth.
        busy: before !== null && (before.spread > 0.1 || after.spread > 0.1 ||
                                  Math.abs(before.ms - after.ms) > 0.1 * Math.min(before.ms, after.ms)),
      });
    }
    report.firstPlotMs = times[0];
    // The best of the quiet rounds (of all of them when none was quiet).
    const quiet = report.rounds.filter((r) => !r.busy);
    const best = (quiet.length ? quiet : report.rounds).reduce((a, b) =>
      (b.nativeMs !== null && b.fastestMs / b.nativeFastestMs < a.fastestMs / a.nativeFastestMs) ? b : a);
    report.plotMs = best.plotMs;
    report.plotMinMs = best.fastestMs;
    report.nativePlotMs = best.nativeMs;
    report.nativeFastestMs = best.nativeFastestMs;
    report.quietRound = report.rounds.some((r) => !r.busy);
    report.allPlotsFastestMs = Math.min(...report.rounds.map((r) => r.fastestMs));
    if (report.rounds[0].nativeMs !== null)
      report.allNativeFastestMs = Math.min(...report.rounds.map((r) => r.nativeFastestMs));
    await page.screenshot({ path: path.join(options.out, "five.png") });
    await page.close();
    isolated.close();
  }

  // 6. Touch screens: a phone held upright and a tablet on its side, the keys shown because the
  // main pointer is a finger. A whole session typed only through taps on the touch keys and the
  // device's keyboard; at its screens the screen-reader mirror is read from the accessibility
  // tree. The phone is turned halfway.
  const kTouchScript = `${kTitles}{SHOT menu}x^2-2{SHOT typed}{ENTER}{SHOT graph}O3{SHOT root}` +
                       `C{SHOT root2}C{SHOT studied}I{SHOT printed}{ENTER}{SHOT line}{F1}{SHOT help}` +
                       `S{SHOT back}M{SHOT again}{F5}1/0{ENTER}{SHOT undefined}{ENTER}{SHOT closed}`;
  for (const [name, device, beside] of [["phone", "Pixel 5", false], ["tablet", "iPad landscape", true]]) {
    section(`chromium: ${name}`);
    const expected = headlessShots(name, kTouchScript, []);
    const { tab, page, errors } = await openPage(`${base}?trace=100`, KnownDevices[device]);
    await page.evaluate(() => { window.sessionMark = 1; });
    checkLayout(`${name}`, await layoutOf(page), beside);
    const tree = {};
    const { shots } = await play(tab, parseScript(kTouchScript), { send: sendTouch, onShot: async (shot) => {
      if (["menu", "typed", "root", "help", "undefined"].includes(shot)) tree[shot] = await readerTree(page);
      if (shot === "root") await page.screenshot({ path: path.join(options.out, `touch-${name}.png`) });
      if (shot === "help" && name === "phone") {
        // Turned on its side in the middle of the session: the picture and the keys are laid
        // out again at once, the keys beside the picture.
        const frames = await page.evaluate(() => curvarium.frames);
        await page.emulate(KnownDevices["Pixel 5 landscape"]);
        await page.waitForFunction((f) => curvarium.frames > f, { timeout: 2000 }, frames);
        checkLayout("phone turned", await layoutOf(page), true);
        await page.screenshot({ path: path.join(options.out, "touch-phone-landscape.png") });
      }
    } });
    compareShots(name, path.join(options.out, name), shots, expected);
    check(await page.evaluate(() => window.sessionMark === 1), `${name}: the page never reloaded`);
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    if (name === "phone") {
      const fieldOf = (snapshot, label) =>
        [...nodesOf(snapshot)].find((n) => n.role === "textbox" && n.name === label);
      const x = fieldOf(tree.menu, "Eje X izquierda menor o igual que 0");
      check(x && x.value === "-7.5", `reader: the menu's X left field reads -7.5 (${JSON.stringify(x)})`);
      const f = fieldOf(tree.typed, "F(x)");
      check(f && f.value === "X^2-2", `reader: the typed function is F(x)'s value (${JSON.stringify(f)})`);
      const root = textOf(tree.root);
      check(root.includes("Ra\u00edces") && root.includes("x=-1.4125") && root.includes("Contin\u00faa Men\u00fa"),
            `reader: at the root's pause the title and the status row are read (${root})`);
      const status = [...nodesOf(tree.root)].find((n) => textOf(n).includes("x=-1.4125") && n.role !== "region");
      check(await page.evaluate(() => document.getElementById("reader-status").getAttribute("aria-live")) === "polite",
            "reader: the status row is a polite live region");
      check(status, "reader: the status row is its own node");
      check(textOf(tree.help).includes("AYUDA"), "reader: the help page is read");
      const alert = [...nodesOf(tree.undefined)].find((n) => n.role === "alert");
      check(alert && textOf(alert).includes("STOP !!!") && textOf(alert).includes("ESTE CALCULO NO ESTA DEFINIDO"),
            `reader: the error box is an alert (${JSON.stringify(alert)})`);
    }
    await page.close();
  }
  // Asked not to, a touch screen shows no keys; a desktop page shows none unless asked.
  {
    section("chromium: touch keys asked for");
    const { page } = await openPage(`${base}?keys=0`, KnownDevices["Pixel 5"]);
    check(!(await page.evaluate(() => curvarium.keysShown)), "touch: ?keys=0 hides the keys");
    await page.close();
    const desktop = await openPage(base);
    check(!(await desktop.page.evaluate(() => curvarium.keysShown)), "desktop: no touch keys");
    await desktop.page.close();
    const asked = await openPage(`${base}?keys=1`);
    checkLayout("desktop asked", await layoutOf(asked.page), true);
    await asked.page.close();
  }

  // 7. Installed and offline: served once by a server of its own, the page is installable and
  // its service worker keeps it; the server stopped and the browser offline, the page reloads
  // and a whole session still works.
  {
    const name = "offline";
    section(`chromium: ${name}`);
    const script = `${kTitles}x^2-2{ENTER}O3{SHOT root}C{SHOT root2}C{SHOT studied}M{SHOT back}` +
                   `{F1}{SHOT help}{ESC}{SHOT menu}`;
    const expected = headlessShots(name, script, []);
    // A copy of the site, so that a new version can be put on the server halfway.
    const copy = path.resolve(options.out, "offline-site");
    fs.rmSync(copy, { recursive: true, force: true });
    fs.cpSync(site, copy, { recursive: true });
    const own = await serve(copy);
    const url = `http://127.0.0.1:${own.address().port}/${path.basename(options.page)}?trace=100`;
    const { tab, page, errors } = await openPage(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const client = await page.createCDPSession();
    const manifest = await client.send("Page.getAppManifest");
    const data = manifest.data ? JSON.parse(manifest.data) : {};
    check(manifest.errors.length === 0 && data.name === "CURVARIUM" && data.icons.length === 2,
          `${name}: the page has its manifest (${JSON.stringify(manifest.errors)})`);
    const installable = await client.send("Page.getInstallabilityErrors");
    check(installable.installabilityErrors.length === 0,
          `${name}: the page is installable (${JSON.stringify(installable.installabilityErrors)})`);
    // A new version on the server replaces the kept one at the next visit.
    const served = path.join(copy, path.basename(options.page));
    fs.writeFileSync(served, fs.readFileSync(served, "utf8").replace(
      "<head>", '<head>\n<meta name="curvarium-test-version" content="2">'));
    await page.reload();
    await page.waitForFunction(() => window.curvarium && window.curvarium.firstFrameMs !== null,
                               { timeout: 20000 });
    const version = () => document.querySelector('meta[name="curvarium-test-version"]') !== null;
    check(await page.evaluate(version), `${name}: a new version on the server is shown at the next visit`);
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.curvarium && window.curvarium.firstFrameMs !== null,
                               { timeout: 20000 });
    check(await page.evaluate(version), `${name}: offline, the page is the version last seen`);
    const { shots } = await play(tab, parseScript(script));
    compareShots(name, path.join(options.out, name), shots, expected);
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // The audio graph (?audio=1): the switch, F2's sweeps as Web Audio renders them, ESC.
  section("chromium: audio");
  await checkAudioGraph({ base, openPage, play, parseScript, waitForKeyWait, kTitles, check });

  // 8. The fields kept and shared: an exercise in the address fills the menu as the script
  // driver's --open does (a value the menu refuses is said in the bar), the storage keeps each
  // change for the next visit, Compartir gives the address of the fields as they stand, F4
  // clears the storage too, ?fresh=1 starts empty; the student's name is kept, and what is typed
  // into it is not the program's.
  {
    const name = "fields";
    section(`chromium: ${name}`);
    const dir = path.join(options.out, name);
    fs.mkdirSync(dir, { recursive: true });
    const exercise = [["F", "x^2-2"], ["G", "sen(x)"], ["H", "SEN(X"], ["xleft", "-5"], ["xright", "5"],
                      ["ylower", "-3"], ["yupper", "3"]];
    const file = path.join(dir, "ejercicio.curvarium");
    fs.writeFileSync(file, exercise.map(([n, v]) => `${n} = ${v}\n`).join(""));
    const expected = headlessShots(name, `${kTitles}{SHOT menu}`, ["--open", file]);
    const address = new URLSearchParams(exercise).toString();
    const menuText = async (tab) => (await play(tab, parseScript(`${kTitles}{SHOT menu}`))).shots.menu;
    const storedF = (page) => page.evaluate(() => {
      const kept = JSON.parse(localStorage.getItem("curvarium.fields") || "[]");
      return (kept.find(([n]) => n === "F") || [])[1];
    });

    const first = await openPage(`${base}?${address}`, null, { kept: true });
    compareShots(name, dir, { menu: await menuText(first.tab) }, expected);
    check((await first.page.$eval("#fields-note", (e) => e.textContent)) ===
          "No se pone H = SEN(X: tiene un error de sintaxis", `${name}: the bar says which value is left out`);
    // Before any change: the fields as the menu took them, not the address as it came.
    await first.page.click("#share");
    const untouched = new URL(await first.page.evaluate(() => curvarium.fields.sharedLink)).searchParams;
    check(untouched.get("F") === "X^2-2" && untouched.get("xunit") === ".6667" && !untouched.has("H"),
          `${name}: Compartir at once shares the fields the menu took (${untouched})`);
    await play(first.tab, parseScript("{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}+1"));
    check((await storedF(first.page)) === "X^2-2+1", `${name}: each change is kept in the storage`);
    await first.page.$eval("#student", (e) => { e.value = ""; });
    await first.page.click("#student");
    await first.page.keyboard.type("Eva Díaz");
    const screenBefore = await first.page.evaluate(() => curvarium.text());
    check(screenBefore.includes("F(x) = X^2-2+1 "), `${name}: the keys typed into the name are not the program's`);
    await first.page.click("#share");
    const link = await first.page.evaluate(() => curvarium.fields.sharedLink);
    const shared = new URL(link);
    check(shared.origin + shared.pathname === new URL(base).origin + new URL(base).pathname &&
          shared.searchParams.get("F") === "X^2-2+1" && shared.searchParams.get("xleft") === "-5" &&
          shared.searchParams.get("xunit") === ".6667" && !shared.searchParams.has("H"),
          `${name}: Compartir gives the address of the fields as they stand (${link})`);
    check(first.errors.length === 0, `${name}: no script errors (${first.errors})`);
    await first.page.close();

    const fresh = await openPage(`${base}?fresh=1`, null, { kept: true });
    check((await menuText(fresh.tab)).includes("F(x) =   "), `${name}: ?fresh=1 starts with empty fields`);
    await fresh.page.close();

    const next = await chromium.open(base);
    const kept = await menuText(next);
    check(kept.includes("F(x) = X^2-2+1 ") && kept.includes("G(x) = SEN(X) ") && kept.includes(": -5 "),
          `${name}: the next visit puts the kept fields back`);
    check((await next.page.$eval("#student", (e) => e.value)) === "Eva Díaz", `${name}: the name is kept`);
    await play(next, parseScript("{F4}S"));
    check((await storedF(next.page)) === "", `${name}: F4 clears the kept fields`);
    await next.page.close();

    const opened = await chromium.open(link);
    check((await menuText(opened)).includes("F(x) = X^2-2+1 "), `${name}: the shared address opens the fields`);
    await opened.page.close();
  }

  // 5. The same page opened from disk.
  {
    section("chromium: file");
    const { tab, page, errors } = await openPage(pathToFileURL(path.resolve(options.page)).href);
    await waitForKeyWait(tab, 0);
    const text = await page.evaluate(() => curvarium.text());
    check(text.trim().length > 0, "file: the title screen shows when the page is opened from disk");
    // A window of another size gets the picture again at once, at its new size.
    const frames = await page.evaluate(() => curvarium.frames);
    await page.setViewport({ width: 700, height: 900 });
    await page.waitForFunction((f) => curvarium.frames > f, { timeout: 2000 }, frames);
    const size = await page.evaluate(() => [document.getElementById("screen").width,
                                            document.getElementById("screen").height,
                                            document.getElementById("bar").offsetHeight]);
    // The bar (the student's name and Compartir) takes its row under the picture.
    check(size[0] === 700 && size[1] === 900 - size[2], `file: the canvas follows the window (${size})`);
    await page.screenshot({ path: path.join(options.out, "resized.png") });
    // A report: opened from disk, Imprimir shows the PDF in a new tab, whose print command prints
    // it (the page cannot reach into a frame of it).
    await play(tab, parseScript(`${kTitles}x^2-2{ENTER}I{ENTER}`));
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 10000, polling: 50 });
    const opened = new Promise((resolve) => chromium.browser.once("targetcreated", (target) => resolve(target.url())));
    await page.click("#offer-printer button");
    await page.waitForFunction(() => curvarium.printRoad !== null, { timeout: 10000, polling: 50 });
    const road = await page.evaluate(() => curvarium.printRoad);
    const shown = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 5000))]);
    check(road === "tab" && shown && shown.startsWith("blob:"),
          `file: Imprimir opens the PDF in a new tab (${road}, ${shown})`);
    check(errors.length === 0, `file: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }
} catch (error) {
  await stopped(error);
} finally {
  await chromium.close();
}

// ---- the other engines
// Clicks the report's download and checks that the student stays on the program's page: no
// other tab, the page still in front with the keyboard's focus, the program still running. Where
// the browser would open the PDF in a tab of its own (Firefox), the page shows it over itself,
// and Esc gives the keyboard back to the program; in an engine whose downloads the test can see,
// the document arrives.
async function checkDownloadStays(engine, tab, label) {
  await tab.evaluate(() => new Promise((resolve) => {
    const look = () => (curvarium.offers.printer ? resolve() : setTimeout(look, 20));
    look();
  }));
  const name = await tab.evaluate(() => curvarium.offers.printer.name);
  const file = engine.downloads ? path.join(engine.downloads, name) : null;
  if (file) fs.rmSync(file, { force: true });
  const tabsBefore = await tab.tabCount();
  await tab.click("#offer-printer a");
  const inPage = await tab.evaluate(() => curvarium.pdfInPage);
  check(inPage === (engine.name === "firefox"),
        `${label}: the page shows the PDF itself only where the browser would open it in a tab (${inPage})`);
  // The document arrives, or the browser has had the time to open a tab for it.
  for (let i = 0; i < (file && !inPage ? 200 : 20) && !(file && fs.existsSync(file)); ++i)
    await new Promise((resolve) => setTimeout(resolve, 50));
  if (file && !inPage) check(fs.existsSync(file), `${label}: the report's PDF is downloaded (${file})`);
  const tabs = await tab.tabCount();
  check(tabs === tabsBefore, `${label}: the download opens no other tab (${tabsBefore}, then ${tabs})`);
  const stateOf = () => ({
    shown: document.visibilityState, focused: document.hasFocus(), running: curvarium.exitCode === null,
    viewer: document.getElementById("pdf-viewer").className === "shown",
    document: document.querySelector("#pdf-viewer iframe").getAttribute("src") === curvarium.offers.printer.url,
    keys: document.activeElement === document.getElementById("screen"),
  });
  const state = await tab.evaluate(stateOf);
  check(state.shown === "visible" && state.focused && state.running,
        `${label}: the program's page stays in front after the download (${JSON.stringify(state)})`);
  check(state.viewer === inPage && state.document === inPage,
        `${label}: the report's PDF is ${inPage ? "" : "not "}shown over the page (${JSON.stringify(state)})`);
  if (inPage) {
    // A key typed over the document does not reach the program under it (M would take it back
    // to the menu, a new wait for a key); Esc closes the document.
    const serial = await tab.evaluate(() => curvarium.waitSerial);
    await tab.press({ type: "char", value: "M" });
    await tab.press({ type: "key", value: "Escape" });
    await tab.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    const after = { ...(await tab.evaluate(stateOf)), serial: await tab.evaluate(() => curvarium.waitSerial) };
    check(!after.viewer && after.keys && after.running,
          `${label}: Esc closes the PDF and gives the keys back to the program (${JSON.stringify(after)})`);
    check(after.serial === serial, `${label}: keys typed over the PDF do not reach the program`);
  }
}

// Imprimir on a served page: the browser's print dialog on the document in a frame of the page
// (the frame's print is allowed: no other tab).
async function checkPrintRoad(tab, label) {
  const tabsBefore = await tab.tabCount();
  await tab.click("#offer-printer button");
  const road = await tab.evaluate(() => new Promise((resolve) => {
    const look = () => (curvarium.printRoad !== null ? resolve(curvarium.printRoad) : setTimeout(look, 20));
    look();
  }));
  const tabs = await tab.tabCount();
  check(road === "dialog" && tabs === tabsBefore,
        `${label}: Imprimir opens the print dialog on the PDF (${road}; ${tabsBefore}, then ${tabs} tabs)`);
}

async function launchEngine(name) {
  if (name === "firefox") {
    const downloads = path.resolve(options.out, "firefox-downloads");
    fs.mkdirSync(downloads, { recursive: true });
    return { ...(await launchPuppeteer("firefox", options.firefox, { downloads })), downloads };
  }
  if (name === "webkit")
    return launchWebDriver("webkit", { driver: options.webkitDriver, browser: options.webkitBrowser,
                                       logFile: path.join(options.out, "webkit.log") });
  throw new Error(`the browser test knows no engine ${name}`);
}

const engines = options.engines === "none" ? [] : options.engines.split(",");
for (const name of engines) {
  section(`${name}: start`);
  let engine = null;
  try {
    engine = await launchEngine(name);
    for (const [scriptName, keyScript] of Object.entries(kKeyScripts)) {
      section(`${name}: ${scriptName}`);
      const label = `${name} ${scriptName}`;
      const expected = expectedShots(scriptName);
      const tab = await engine.open(`${base}${keyScript.query}`);
      const { shots } = await play(tab, parseScript(keyScript.script), { endsProgram: keyScript.endsProgram });
      compareShots(label, path.join(options.out, scriptName), shots, expected, name);
      await tab.shot(path.join(options.out, `${name}-${scriptName}.png`));
      if (keyScript.pdf) await checkDownloadStays(engine, tab, label);
      // WebKitGTK's print dialog is a window of its own that holds the page until it is
      // answered, which WebDriver cannot do; headless Firefox prints without one.
      if (keyScript.pdf && name === "firefox") await checkPrintRoad(tab, label);
      const errors = await tab.errors();
      check(errors.length === 0, `${label}: no errors on the page (${errors.join("; ")})`);
      await tab.close();
    }
  } catch (error) {
    await stopped(error);
  } finally {
    if (engine) await engine.close();
  }
}
server.close();

console.log(`first frame: ${report.firstFrameMs.toFixed(0)} ms after the page began loading`);
console.log(`one function traced at the window's pace: ${report.tracedMs} ms (titles included)`);
console.log(`F12's download offered ${report.f12Ms.toFixed(0)} ms after the key (1280x960 PNG)`);
console.log(`a report's PDF made in ${report.pairPdfMs.toFixed(0)} ms (two functions), ` +
            `${report.cgaPdfMs.toFixed(0)} ms (CGA, with its screen copy)`);
const native = report.nativePlotMs;
console.log(`five functions without pacing, first plot after loading: ${report.firstPlotMs.toFixed(1)} ms`);
for (const r of report.rounds)
  console.log(`  a round of twenty plots: median ${r.plotMs.toFixed(2)} ms, fastest ${r.fastestMs.toFixed(2)} ms` +
              (r.nativeMs !== null ? `, native ${r.nativeMs.toFixed(2)} ms (fastest ${r.nativeFastestMs.toFixed(2)} ms), ` +
               `${(r.plotMs / r.nativeMs).toFixed(2)}x, fastest ${(r.fastestMs / r.nativeFastestMs).toFixed(2)}x` : "") +
              (r.busy ? " (the machine was busy)" : ""));
console.log(`five functions without pacing (the best round): median ${report.plotMs.toFixed(2)} ms, ` +
            `fastest ${report.plotMinMs.toFixed(2)} ms` +
            (native !== null ? ` (native headless median ${native.toFixed(2)} ms, fastest ` +
                               `${report.nativeFastestMs.toFixed(2)} ms)` : ""));
check(report.firstFrameMs < 1000, `the first frame comes within 1 s (${report.firstFrameMs.toFixed(0)} ms)`);
// Other work takes the machine's cores away at random, but never makes a run faster than the
// machine can go: the fastest page plot of all the rounds over the fastest native run of all
// compares the two at full speed, however busy the machine (a noisy machine gets more rounds).
// The aim is 1.3x; the check holds the line at 2x, which a busy machine does not cross (1.3-1.6x
// measured under load 10-25), against the 2.2x the page took before its plot loop ran without
// the host.
if (native !== null) {
  const ratio = report.allPlotsFastestMs / report.allNativeFastestMs;
  console.log(`the fastest plot of ${report.rounds.length} rounds takes ${ratio.toFixed(2)}x the ` +
              `native fastest (${report.allPlotsFastestMs.toFixed(2)} against ` +
              `${report.allNativeFastestMs.toFixed(2)} ms; ${ratio <= 1.3 ? "within" : "beyond"} ` +
              `the 1.3x aimed at)`);
  check(ratio <= 2, `the plot takes at most 2x the native time (${ratio.toFixed(2)}x)`);
}
fs.writeFileSync(path.join(options.out, "figures.json"), JSON.stringify(report, null, 2));

if (failures.length) {
  console.log(`browser test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("browser test: passed");
