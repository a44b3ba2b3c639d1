// The browser build in Debian's chromium: opens the page, types sessions key by key (each key
// when the program waits for one, as the script driver presses them), compares the text cells
// with the headless PC's result of the same key script, checks the downloads (the reports' PDF
// documents against the desktop's PDF printer, with pdftotext and pdfimages), measures the first
// frame and the plot time, and saves screenshots.
//
// node browser_test.mjs --page SITE/index.html --script-bin curvarium-script --out DIR
//                       [--native-plot-ms MS] [--chromium /usr/bin/chromium]

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const options = { chromium: "/usr/bin/chromium", nativePlotMs: null };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, "").replace(/-(.)/g, (_, c) => c.toUpperCase());
  options[name] = process.argv[i + 1];
}
for (const required of ["page", "scriptBin", "out"]) {
  if (!options[required]) throw new Error(`--${required} is needed`);
}
fs.mkdirSync(options.out, { recursive: true });

const failures = [];
function check(condition, message) {
  if (!condition) {
    failures.push(message);
    console.log(`FAIL ${message}`);
  }
}

// ---- the key scripts: the script driver's syntax, as puppeteer key presses
const kNamedKeys = {
  ENTER: "Enter", ESC: "Escape", TAB: "Tab", BS: "Backspace", DEL: "Delete", UP: "ArrowUp",
  DOWN: "ArrowDown", LEFT: "ArrowLeft", RIGHT: "ArrowRight", PGUP: "PageUp", PGDN: "PageDown",
  HOME: "Home", END: "End",
};
for (let n = 1; n <= 10; ++n) kNamedKeys[`F${n}`] = `F${n}`;

function parseScript(text) {
  const items = [];
  for (let at = 0; at < text.length; ++at) {
    const c = text[at];
    if (c === "\n" || c === "\r") continue;
    if (c === "{" && text[at + 1] === "{") {
      items.push({ type: "char", value: "{" });
      ++at;
    } else if (c === "{") {
      const end = text.indexOf("}", at);
      const word = text.slice(at + 1, end);
      at = end;
      let m;
      if ((m = /^SHOT (.+)$/.exec(word))) items.push({ type: "shot", name: m[1] });
      else if ((m = /^CTRL\+([A-Z])$/.exec(word))) items.push({ type: "ctrl", letter: m[1] });
      else if (kNamedKeys[word]) items.push({ type: "key", value: kNamedKeys[word] });
      else throw new Error(`the browser test cannot play {${word}}`);
    } else {
      items.push({ type: "char", value: c });
    }
  }
  return items;
}

// The headless PC's shots of a key script, by name (end is the last). With pdf, the script also
// runs with the desktop's PDF printer, whose first document is headless/desktop.pdf.
function headlessShots(name, script, driverOptions, pdf = false) {
  const dir = path.join(options.out, name, "headless");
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
  const pictures = (f) => tool("pdfimages", ["-list", f]).split("\n").slice(2).filter(Boolean)
    .map((row) => row.trim().split(/\s+/).slice(2, 9).join(" "));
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

// ---- the page
function serve(folder) {
  const server = http.createServer((request, response) => {
    const file = path.join(folder, decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": file.endsWith(".html") ? "text/html" : "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.curvarium && window.curvarium.firstFrameMs !== null,
                             { timeout: 20000 });
  return { page, errors };
}

// Waits until the program waits for a key in a wait that began after the one of serial.
async function waitForKeyWait(page, serial) {
  await page.waitForFunction((s) => curvarium.waiting && curvarium.waitSerial > s,
                             { timeout: 30000, polling: 5 }, serial);
  return page.evaluate(() => curvarium.waitSerial);
}

// Plays a key script; returns the page's shots and the wait serial reached. With endsProgram
// the last key ends the program: the page must say so, with exit code 0.
async function play(page, items, endsProgram = false, onShot = async () => {}) {
  const shots = {};
  let serial = await waitForKeyWait(page, 0);
  for (const [index, item] of items.entries()) {
    if (item.type === "shot") {
      shots[item.name] = await page.evaluate(() => curvarium.text());
      await onShot(item.name);
      continue;
    }
    if (item.type === "ctrl") {
      await page.keyboard.down("Control");
      await page.keyboard.press(`Key${item.letter}`);
      await page.keyboard.up("Control");
    } else if (item.type === "key") {
      await page.keyboard.press(item.value);
    } else {
      await page.keyboard.type(item.value);
    }
    if (endsProgram && index === items.length - 1) {
      await page.waitForFunction(() => curvarium.exitCode !== null, { timeout: 30000 });
      return { shots, serial, exitCode: await page.evaluate(() => curvarium.exitCode) };
    }
    serial = await waitForKeyWait(page, serial);
  }
  shots.end = await page.evaluate(() => curvarium.text());
  return { shots, serial };
}

function compareShots(name, browserShots, expected) {
  for (const [shot, text] of Object.entries(browserShots)) {
    check(expected[shot] !== undefined, `${name}: the headless run has a shot ${shot}`);
    if (expected[shot] === undefined) continue;
    const same = text === expected[shot];
    check(same, `${name}: shot ${shot} matches the headless PC`);
    if (!same) {
      fs.writeFileSync(path.join(options.out, name, `browser-${shot}.txt`), text);
    }
  }
}

// ---- the sessions
const kTitles = "{ENTER}{ENTER}{ENTER}";
const kFive = "X^2-2{DOWN}SEN(X)/X{DOWN}5*(X-2*SEN(X)){DOWN}EXP(-X)/P{DOWN}-X^2+2*SEG(30)";

const browser = await puppeteer.launch({
  executablePath: options.chromium,
  headless: true,
  args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
});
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
    const script = `${kTitles}{SHOT menu}x^2-2{ENTER}{SHOT graph}{F1}{SHOT help}{ESC}` +
                   `O21{ENTER}{SHOT first}C{SHOT second}C{SHOT studied}I{SHOT printed}{ENTER}` +
                   `M{SHOT back}{F5}2+3*X{ENTER}{SHOT calculator}{ENTER}{CTRL+L}1/0{ENTER}{SHOT undefined}` +
                   `{ESC}` +
                   `{F10}{SHOT shell}` +
                   `{F9}S{SHOT farewell}{ENTER}`;
    const expected = headlessShots(name, script, []);
    const { page, errors } = await openPage(browser, base);
    report.firstFrameMs = await page.evaluate(() => curvarium.firstFrameMs);
    // F1, F5 and Ctrl+L are the program's: a page that reloaded or lost its state would lose
    // this mark (and the screens would no longer match).
    await page.evaluate(() => { window.sessionMark = 1; });
    const items = parseScript(script);
    const untilGraph = items.findIndex((item) => item.type === "shot" && item.name === "graph");
    const started = Date.now();
    const first = await play(page, items.slice(0, untilGraph));
    report.tracedMs = Date.now() - started;
    // The trace alone takes half a second at the window's pace.
    check(report.tracedMs >= 500, `${name}: the trace is paced by the real clock (${report.tracedMs} ms)`);
    const farewell = items.findIndex((item) => item.type === "shot" && item.name === "farewell");
    // The box of a calculation that is not defined beeps, and its STOP !!! blinks: the page
    // paints it again at each phase while the program waits.
    let blinkFrames = 0, beeps = 0;
    const rest = await play(page, items.slice(untilGraph, farewell + 1), false, async (shot) => {
      if (shot !== "undefined") return;
      beeps = await page.evaluate(() => curvarium.beeps);
      const before = await page.evaluate(() => curvarium.frames);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      blinkFrames = (await page.evaluate(() => curvarium.frames)) - before;
    });
    check(beeps >= 1, `${name}: the not-defined box beeps (${beeps})`);
    check(blinkFrames >= 3, `${name}: STOP !!! blinks (${blinkFrames} frames in 1 s)`);
    await page.screenshot({ path: path.join(options.out, "session.png") });
    check(await page.evaluate(() => window.sessionMark === 1), `${name}: the page never reloaded`);
    const last = await play(page, items.slice(farewell + 1), true);
    check(last.exitCode === 0, `${name}: the program ends with exit code 0 (${last.exitCode})`);
    const shots = { ...first.shots, ...rest.shots };
    delete shots.end;
    compareShots(name, shots, expected);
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
    const script = `${kTitles}1/(X+5){ENTER}O4C{SHOT prompt}I{SHOT box}S{SHOT line}`;
    const expected = headlessShots(name, script, ["--adapter", "CGA"], true);
    const { page, errors } = await openPage(browser, `${base}?adapter=CGA`);
    const { shots } = await play(page, parseScript(script));
    compareShots(name, shots, expected);
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 10000 });
    const pdf = await download(page, "printer", path.join(options.out, name, "browser"));
    report.cgaPdfMs = await page.evaluate(() => curvarium.pdfMs);
    const pictures = checkReportPdf(name, pdf, path.join(options.out, name, "headless", "desktop.pdf"),
                                    ["1/(X+5)", "Discontinuidades aisladas:", "x = -5 lim = ±∞",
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
    // F12 offers what the page shows, as the window saves it.
    await page.keyboard.press("F12");
    await page.waitForFunction(() => curvarium.offers.copy, { timeout: 10000 });
    const shown = await page.evaluate(() => curvarium.offers.copy.name);
    check(shown === "curvarium-001.png", `${name}: F12 offers the screen (${shown})`);
    check(await page.evaluate(() => curvarium.text()) === shots.end,
          `${name}: F12 leaves the screen as it was`);
    await page.screenshot({ path: path.join(options.out, "cga.png") });
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // 3. EGA, two functions: the intersections with their pauses, and their report.
  {
    const name = "pair";
    const script = `${kTitles}x^2{DOWN}2{ENTER}C{SHOT first}C{SHOT second}C{SHOT prompt}` +
                   `I{SHOT printed}{ENTER}{SHOT line}`;
    const expected = headlessShots(name, script, ["--adapter", "EGA"], true);
    const { page, errors } = await openPage(browser, `${base}?adapter=EGA&trace=100`);
    const { shots } = await play(page, parseScript(script));
    compareShots(name, shots, expected);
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

  // 4. Five functions without pacing: the plot time, from RETURN taken to the study menu's wait.
  {
    const name = "five";
    const script = `${kTitles}${kFive}{ENTER}`;
    const expected = headlessShots(name, script, []);
    const { page } = await openPage(browser, `${base}?trace=0`);
    const items = parseScript(script);
    const { serial } = await play(page, items.slice(0, -1));
    const times = [];
    let last = serial;
    await page.keyboard.press("Enter");
    last = await waitForKeyWait(page, last);
    times.push(await page.evaluate(() => curvarium.waitBeganAt - curvarium.waitEndedAt));
    compareShots(name, { end: await page.evaluate(() => curvarium.text()) }, expected);
    // Again from the menu (M), twenty times: the first plots run while the browser still
    // compiles the program's code at its first, quick level (the very first is reported apart);
    // the figure is the median of the last ten.
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.type("M");
      last = await waitForKeyWait(page, last);
      await page.keyboard.press("Enter");
      last = await waitForKeyWait(page, last);
      times.push(await page.evaluate(() => curvarium.waitBeganAt - curvarium.waitEndedAt));
    }
    report.firstPlotMs = times[0];
    const steady = times.slice(-10).sort((a, b) => a - b);
    report.plotMs = (steady[4] + steady[5]) / 2;
    await page.screenshot({ path: path.join(options.out, "five.png") });
    await page.close();
  }

  // 5. The same page opened from disk.
  {
    const { page, errors } = await openPage(browser, pathToFileURL(path.resolve(options.page)).href);
    await waitForKeyWait(page, 0);
    const text = await page.evaluate(() => curvarium.text());
    check(text.trim().length > 0, "file: the title screen shows when the page is opened from disk");
    // A window of another size gets the picture again at once, at its new size.
    const frames = await page.evaluate(() => curvarium.frames);
    await page.setViewport({ width: 700, height: 900 });
    await page.waitForFunction((f) => curvarium.frames > f, { timeout: 2000 }, frames);
    const size = await page.evaluate(() => [document.getElementById("screen").width,
                                            document.getElementById("screen").height]);
    check(size[0] === 700 && size[1] === 900, `file: the canvas follows the window (${size})`);
    await page.screenshot({ path: path.join(options.out, "resized.png") });
    // A report: opened from disk, Imprimir shows the PDF in a new tab, whose print command prints
    // it (the page cannot reach into a frame of it).
    await play(page, parseScript(`${kTitles}x^2-2{ENTER}I{ENTER}`));
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 10000, polling: 50 });
    const opened = new Promise((resolve) => browser.once("targetcreated", (target) => resolve(target.url())));
    await page.click("#offer-printer button");
    await page.waitForFunction(() => curvarium.printRoad !== null, { timeout: 10000, polling: 50 });
    const road = await page.evaluate(() => curvarium.printRoad);
    const tab = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 5000))]);
    check(road === "tab" && tab && tab.startsWith("blob:"),
          `file: Imprimir opens the PDF in a new tab (${road}, ${tab})`);
    check(errors.length === 0, `file: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}

console.log(`first frame: ${report.firstFrameMs.toFixed(0)} ms after the page began loading`);
console.log(`one function traced at the window's pace: ${report.tracedMs} ms (titles included)`);
console.log(`a report's PDF made in ${report.pairPdfMs.toFixed(0)} ms (two functions), ` +
            `${report.cgaPdfMs.toFixed(0)} ms (CGA, with its screen copy)`);
const native = options.nativePlotMs !== null ? Number(options.nativePlotMs) : null;
console.log(`five functions without pacing, first plot after loading: ${report.firstPlotMs.toFixed(1)} ms`);
console.log(`five functions without pacing (median of the last ten of 21): ${report.plotMs.toFixed(2)} ms` +
            (native !== null ? ` (native headless ${native.toFixed(2)} ms, ${(report.plotMs / native).toFixed(1)}x)` : ""));
check(report.firstFrameMs < 1000, `the first frame comes within 1 s (${report.firstFrameMs.toFixed(0)} ms)`);
if (native !== null)
  check(report.plotMs <= 5 * native, `the plot takes at most 5x the native time`);
fs.writeFileSync(path.join(options.out, "figures.json"), JSON.stringify({ ...report, nativePlotMs: native }, null, 2));

if (failures.length) {
  console.log(`browser test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("browser test: passed");
