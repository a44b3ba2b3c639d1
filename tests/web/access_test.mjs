// The page for a student on a phone and for a blind student, in Debian's chromium: a whole study
// played on an emulated phone by taps on the key bar only (the bar's keys checked on each kind
// of screen, the layout as offers come), and a session on the keyboard read through the
// accessibility tree and the live regions' announcements at each screen, the bar reached by F6,
// axe-core on seven screens and the question before leaving.
//
// node access_test.mjs --page SITE/index.html --script-bin curvarium-script --out DIR
//                      [--chromium /usr/bin/chromium]

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer, { KnownDevices } from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { chromium: "/usr/bin/chromium" };
for (let i = 2; i < process.argv.length; i += 2)
  options[process.argv[i].replace(/^--/, "").replace(/-(.)/g, (_, c) => c.toUpperCase())] = process.argv[i + 1];
for (const required of ["page", "scriptBin", "out"])
  if (!options[required]) throw new Error(`--${required} is needed`);
fs.mkdirSync(options.out, { recursive: true });
const axeSource = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

const failures = [];
function check(condition, message) {
  if (!condition) {
    failures.push(message);
    console.log(`FAIL ${message}`);
  }
}

// The option box's lines, from the one catalogue of studies.
const kCatalogue = [...fs.readFileSync(path.join(here, "../../src/app/study_catalogue.cpp"), "utf8")
  .matchAll(/\{'(.)', "([^"]+)"/g)].map((m) => ({ key: m[1], label: m[2] }));

// The headless PC's last screen of a key script.
function headlessEnd(name, script) {
  const dir = path.join(options.out, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, "session.txt"), script);
  execFileSync(options.scriptBin, ["--no-shell", "--printer", path.join(dir, "printer.txt"), "--out", dir,
                                   path.join(dir, "session.txt")]);
  return fs.readFileSync(path.join(dir, "end.txt"), "utf8");
}

async function openPage(browser, url, device) {
  const page = await browser.newPage();
  if (device) await page.emulate(device);
  else await page.setViewport({ width: 1024, height: 800 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  await page.goto(url);
  await page.waitForFunction(() => window.curvarium && curvarium.waiting, { timeout: 20000 });
  return { page, errors };
}

// Waits for the program's next key wait after the one of serial.
async function nextWait(page, serial) {
  await page.waitForFunction((s) => curvarium.waiting && curvarium.waitSerial > s,
                             { timeout: 30000, polling: 5 }, serial);
  return page.evaluate(() => curvarium.waitSerial);
}
const serialOf = (page) => page.evaluate(() => curvarium.waitSerial);

// The bar's keys as "CAP label", Teclado first.
const barKeys = (page) => page.evaluate(() => Array.from(document.querySelectorAll("#keys button:not([hidden])"),
  (b) => [b.firstChild.textContent, b.querySelector("small") ? b.querySelector("small").textContent : ""]
    .filter((part) => part).join(" ")));

async function tap(page, cap) {
  const serial = await serialOf(page);
  const key = await page.$(`#keys button[data-cap="${cap}"]`);
  if (!key) throw new Error(`the bar has no key ${cap}: ${(await barKeys(page)).join(", ")}`);
  await key.tap();
  return nextWait(page, serial);
}

// Characters typed on the device's keyboard, raised by the bar's ⌨ Teclado.
async function typeOnDevice(page, text) {
  const typing = () => document.activeElement === document.getElementById("typing");
  if (!(await page.evaluate(typing))) await (await page.$("#keys-typing")).tap();
  for (const character of text) {
    const serial = await serialOf(page);
    await page.keyboard.sendCharacter(character);
    await nextWait(page, serial);
  }
}

async function press(page, ...keys) {
  for (const key of keys) {
    const serial = await serialOf(page);
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
    await nextWait(page, serial);
  }
}

// The announcements once the keys have settled (the page waits about 400 ms after the last).
async function settled(page) {
  await new Promise((resolve) => setTimeout(resolve, 800));
  return page.evaluate(() => curvarium.announcements.map((a) => a.text));
}

function boxOf(page, selector) {
  return page.evaluate((s) => Array.from(document.querySelectorAll(s), (e) => {
    const b = e.getBoundingClientRect();
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height,
             text: e.textContent };
  }), selector);
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// axe-core's rules, the best practices included.
async function axeViolations(page) {
  await page.addScriptTag({ path: axeSource });
  return page.evaluate(async () => {
    const result = await axe.run(document, { runOnly: { type: "tag", values:
      ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] } });
    return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
  });
}

// The mirror's nodes in the accessibility tree (as chromium gives them to screen readers).
function* nodesOf(node) {
  if (!node) return;
  yield node;
  for (const child of node.children || []) yield* nodesOf(child);
}
async function mirrorTree(page) {
  return page.accessibility.snapshot({ root: await page.$("#reader"), interestingOnly: false });
}
const treeText = (tree) => [...nodesOf(tree)].map((n) => [n.name, n.value].filter(Boolean).join(" ")).join(" ");
const currentField = (page) => page.evaluate(() => {
  const field = document.querySelector('#reader-screen input[aria-current="true"]');
  return field ? `${field.getAttribute("aria-label")}=${field.value}` : null;
});
const alertText = (page) => page.evaluate(() => document.getElementById("reader-alert").textContent);

const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true,
                                         args: ["--no-sandbox", "--mute-audio"] });
const url = pathToFileURL(path.resolve(options.page)).href;
try {
  // 1. A phone held upright: a whole study by taps on the bar only, the device's keyboard for
  // the function and the calculation alone.
  {
    const name = "phone";
    const { page, errors } = await openPage(browser, `${url}?trace=50&fresh=1`, KnownDevices["Pixel 5"]);
    const expectKeys = async (screen, expected) => {
      const shown = await barKeys(page);
      check(JSON.stringify(shown) === JSON.stringify(["\u2328 Teclado", ...expected]),
            `${name}: the bar's keys at ${screen} (${shown.join(", ")})`);
    };
    await expectKeys("the title", ["RETURN pulsar cualquier tecla"]);
    for (let i = 0; i < 3; ++i) await tap(page, "RETURN");
    await expectKeys("the menu", ["ESC Continuar", "F1 Ayuda", "F4 Inicializar", "F5 caLculadora", "F9 Salir",
                                  "\u2190", "\u2191", "\u2193", "\u2192", "RETURN Dibujar"]);
    await typeOnDevice(page, "x^2-2");
    await tap(page, "RETURN");
    await expectKeys("the study line", ["M Men\u00fa anterior", "I Imprimir", "O otras Opciones", "F1 Ayuda"]);
    const [canvasBefore] = await boxOf(page, "#screen");
    await tap(page, "O");
    await expectKeys("the option box", ["0 men\u00fa anterior", ...kCatalogue.map((s) => `${s.key} ${s.label}`)]);
    check(kCatalogue.length === 17, `${name}: the catalogue has seventeen studies (${kCatalogue.length})`);
    const optionKeys = await boxOf(page, "#keys button:not([hidden])");
    check(optionKeys.every((b) => b.height >= 44 && b.width >= 44 && b.bottom <= 851),
          `${name}: the option box's keys are 44 px and on the screen`);
    await page.screenshot({ path: path.join(options.out, "touch-phone-options.png") });
    await tap(page, "3");
    await expectKeys("a pause of the study", ["C Contin\u00faa", "M Men\u00fa"]);
    await page.screenshot({ path: path.join(options.out, "touch-phone.png") });
    await tap(page, "C");
    await tap(page, "C");
    await expectKeys("the study's end", ["M Men\u00fa", "I Imprimir"]);
    await tap(page, "I");
    await expectKeys("a message", ["RETURN Continuar"]);
    const [bandBefore] = await boxOf(page, "#keys");
    // The RETURN that ends the report brings its offers: they come in the bar's own row, so the
    // picture keeps its size, no key moves, and the tap downloads nothing.
    await tap(page, "RETURN");
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 20000, polling: 50 });
    await expectKeys("the study line again", ["M Men\u00fa anterior", "I Imprimir", "O otras Opciones", "F1 Ayuda"]);
    const [canvasAfter] = await boxOf(page, "#screen");
    check(canvasAfter.width === canvasBefore.width && canvasAfter.height === canvasBefore.height &&
          canvasAfter.top === canvasBefore.top, `${name}: the picture keeps its size as the offers come ` +
          `(${canvasBefore.width}x${canvasBefore.height}, then ${canvasAfter.width}x${canvasAfter.height})`);
    check(canvasBefore.width >= 390 && canvasBefore.height >= 290,
          `${name}: the picture takes the phone's width (${canvasBefore.width}x${canvasBefore.height})`);
    const offers = await boxOf(page, "#bar a, #bar button");
    const keys = await boxOf(page, "#keys button:not([hidden])");
    const [keyBand] = await boxOf(page, "#keys");
    check(keyBand.top === bandBefore.top, `${name}: the keys stay where they were as the offers come`);
    check(offers.length >= 3 && offers.every((o) => o.height >= 44),
          `${name}: the offers' links and buttons are 44 px tall (${offers.map((o) => o.height)})`);
    check(offers.every((o) => keys.every((k) => !overlap(o, k))), `${name}: no offer stands where a key is`);
    check(keyBand.top - canvasAfter.bottom <= 60, `${name}: no empty band between the picture and the keys ` +
          `(${keyBand.top - canvasAfter.bottom} px)`);
    check(await page.evaluate(() => Array.from(document.querySelectorAll("#bar a")).every((a) => a.className === "fresh")),
          `${name}: the tap on RETURN downloads nothing`);
    await page.screenshot({ path: path.join(options.out, "touch-phone-offers.png") });
    await tap(page, "M");
    await tap(page, "F1");
    await expectKeys("a help page", ["S Salir de la ayuda", "P P\u00e1gina siguiente", "A Anterior p\u00e1gina"]);
    await tap(page, "P");
    await tap(page, "S");
    await tap(page, "F5");
    await expectKeys("the calculator", ["RETURN Confirma", "ESC Abandona", "\u2190", "\u2192", "F1 Ayuda"]);
    await typeOnDevice(page, "2+3");
    await tap(page, "RETURN");
    await tap(page, "RETURN");
    await tap(page, "F9");
    await expectKeys("the question", ["S S\u00ed", "N No"]);
    // Turned on its side: the keys beside the picture, every one on the screen.
    await page.emulate(KnownDevices["Pixel 5 landscape"]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const [turned] = await boxOf(page, "#screen");
    const [turnedKeys] = await boxOf(page, "#keys");
    check(turned.right <= turnedKeys.left + 0.5 && turned.height >= 330,
          `${name}: turned, the keys beside the picture (${JSON.stringify(turned)})`);
    await tap(page, "N");
    const text = await page.evaluate(() => curvarium.text());
    check(text === headlessEnd(name, "{ENTER}{ENTER}{ENTER}x^2-2{ENTER}O3CCI{ENTER}M{F1}PS{F5}2+3{ENTER}{ENTER}{F9}N"),
          `${name}: the tapped session ends on the headless PC's screen`);
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // The option box's nineteen keys on phones and tablets either way up: 44 px, no label cut,
  // inside the screen's width, and every one on the screen or in the panel's scroll.
  for (const device of ["Pixel 5", "Pixel 5 landscape", "iPad Mini", "iPad landscape", "iPhone SE",
                        "iPhone SE landscape"]) {
    const { page } = await openPage(browser, `${url}?trace=0&fresh=1`, KnownDevices[device]);
    await press(page, "Enter", "Enter", "Enter", "x", "Enter", "o");
    const fit = await page.evaluate(() => {
      const panel = document.getElementById("keys").getBoundingClientRect();
      const keys = Array.from(document.querySelectorAll("#keys button:not([hidden])"));
      const scrolls = document.getElementById("keys").scrollHeight > document.getElementById("keys").clientHeight;
      return {
        count: keys.length,
        small: keys.filter((k) => k.offsetWidth < 44 || k.offsetHeight < 44).length,
        cut: keys.filter((k) => k.scrollHeight > k.clientHeight || k.scrollWidth > k.clientWidth).length,
        outside: keys.filter((k) => k.getBoundingClientRect().right > innerWidth + 0.5).length,
        unreachable: scrolls ? 0 : keys.filter((k) => k.getBoundingClientRect().bottom > panel.bottom + 0.5).length,
      };
    });
    check(fit.count === 19 && fit.small + fit.cut + fit.outside + fit.unreachable === 0,
          `${device}: the option box's keys fit (${JSON.stringify(fit)})`);
    await page.close();
  }

  // 2. On the keyboard with a screen reader: the mirror and its announcements at each screen,
  // axe-core on seven of them.
  {
    const name = "reader";
    const { page, errors } = await openPage(browser, `${url}?trace=0&fresh=1`);
    const axeAt = async (screen) => {
      const violations = await axeViolations(page);
      check(violations.length === 0, `${name}: axe finds nothing at ${screen} (${violations.join("; ")})`);
    };
    const saidSince = async (count) => (await settled(page)).slice(count);
    const client = await page.createCDPSession();
    const { nodes } = await client.send("Accessibility.getFullAXTree");
    const canvasNode = nodes.find((n) => n.role && n.role.value === "application");
    check(canvasNode && /F6/.test(canvasNode.name.value), `${name}: the picture is an application named with F6`);
    const live = nodes.find((n) => (n.properties || []).some((p) => p.name === "live" && p.value.value === "polite"));
    check(live, `${name}: the announcements are a polite live region`);

    await press(page, "Enter", "Enter", "Enter");
    let said = (await settled(page)).length;
    check((await currentField(page)) === "F(x)=", `${name}: the menu marks F(x) as the current field`);
    await axeAt("the menu");
    await press(page, "ArrowDown");
    check((await currentField(page)) === "G(x)=", `${name}: the cursor's field moves with it`);
    let news = await saidSince(said);
    check(news.length === 1 && news[0] === "G(x): vac\u00edo", `${name}: the new field is announced (${news})`);
    said += news.length;
    await press(page, "ArrowUp", "x", "^", "2", "-", "Enter");
    check((await alertText(page)).includes("HAY UN ERROR DE SINTAXIS"), `${name}: the syntax error is an alert`);
    const boxed = treeText(await mirrorTree(page));
    check(boxed.includes("F(x) X^2-"), `${name}: under the syntax error's box the typed function is read (${boxed})`);
    await axeAt("the syntax error");
    await press(page, "Enter", "2");
    news = await saidSince(said);
    check(news.at(-1) === "F(x): X^2-2", `${name}: the field's new text is announced once typing stops (${news})`);
    said += news.length;

    await press(page, "F1");
    news = await saidSince(said);
    check(news.filter((n) => n.startsWith("AYUDA, p\u00e1gina 1")).length === 1, `${name}: the help page is announced once (${news})`);
    said += news.length;
    await axeAt("a help page");
    await press(page, "s");
    news = await saidSince(said);
    check(news.length === 1 && news[0].startsWith("PANTALLA MENU"), `${name}: back at the menu, it is announced (${news})`);
    said += news.length;

    await press(page, "F5", "2", "+", "3", "Enter");
    news = await saidSince(said);
    await new Promise((resolve) => setTimeout(resolve, 600));
    news = (await saidSince(said));
    check(news.filter((n) => n.includes("EL RESULTADO ES: 5")).length === 1 && news[0].startsWith("CALCULADORA"),
          `${name}: the calculator and its result announced once (${news})`);
    said += news.length;
    await axeAt("the calculator's result");
    await press(page, "Enter", "Enter");
    await settled(page);
    news = await saidSince(said);
    check(news[0] && news[0].startsWith("Gr\u00e1fica"), `${name}: the graph is announced (${news})`);
    said += news.length;
    await axeAt("the graph's study line");
    await press(page, "o");
    const box = await alertText(page);
    check(box.startsWith("Pulsar el n\u00famero de la opci\u00f3n escogida") && kCatalogue.every((s) => box.includes(`${s.key} ${s.label}`)),
          `${name}: the option box's studies are an alert (${box})`);
    await axeAt("the option box");
    // The image of a point walked with a held arrow: read once, at its end.
    await press(page, "1", "1", "Enter");
    said = (await settled(page)).length;
    for (let i = 0; i < 20; ++i) await page.keyboard.press("ArrowRight");
    await page.waitForFunction(() => curvarium.waiting && curvarium.text().includes("x= 1.5 "), { timeout: 10000 });
    news = await saidSince(said);
    check(news.length === 1 && news[0].startsWith("x= 1.5 "), `${name}: the walk is announced once, at its end (${news})`);
    said += news.length;
    await axeAt("a walk");
    await press(page, "c", "m", "m");
    // Two functions: the error bounds' pictographs read as what they mean.
    await press(page, "ArrowDown", "x", "Enter", "c", "c", "c");
    const bounds = treeText(await mirrorTree(page));
    check(bounds.includes("delta x= m\u00e1s o menos .025 delta y= m\u00e1s o menos .001") && !bounds.includes("\u2302"),
          `${name}: \u2302 and \u00b1 are read as delta and m\u00e1s o menos (${bounds})`);
    said = (await settled(page)).length;
    await press(page, "i", "Enter");
    await page.waitForFunction(() => curvarium.offers.printer, { timeout: 20000, polling: 50 });
    news = await saidSince(said);
    check(news.some((n) => n.startsWith("Descargar el informe")), `${name}: the report's offer is announced (${news})`);

    // F6 to the bar and back; on the bar the keys are the page's.
    const serial = await serialOf(page);
    const screenText = await page.evaluate(() => curvarium.text());
    await page.keyboard.press("F6");
    const onBar = () => page.evaluate(() => document.getElementById("bar").contains(document.activeElement));
    check(await onBar(), `${name}: F6 moves the focus to the bar`);
    await page.keyboard.press("Tab");
    await page.keyboard.press("Escape");
    check(await onBar(), `${name}: Tab moves along the bar`);
    check((await serialOf(page)) === serial && (await page.evaluate(() => curvarium.text())) === screenText,
          `${name}: keys on the bar do not reach the program`);
    await page.keyboard.press("F6");
    const ring = await page.evaluate(() => document.activeElement.id + " " + getComputedStyle(document.activeElement).outlineStyle);
    check(ring === "screen solid", `${name}: F6 comes back to the picture, with a focus ring (${ring})`);
    await press(page, "m", "F9");
    check((await alertText(page)) === "\u00bfEst\u00e1 seguro de querer dejar el programa? S S\u00ed, N No",
          `${name}: F9's question is an alert with its answers (${await alertText(page)})`);
    await axeAt("F9's question");
    said = (await settled(page)).length;
    await page.keyboard.type("s");
    await page.waitForFunction(() => curvarium.exitCode !== null, { timeout: 20000 });
    news = await saidSince(said);
    check(news.includes("El programa ha terminado. Recargue la p\u00e1gina para empezar de nuevo."),
          `${name}: the program's end is announced (${news})`);
    check(errors.length === 0, `${name}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }

  // 3. Leaving the page asks first once the student has typed.
  {
    const asked = async (typed) => {
      const { page } = await openPage(browser, `${url}?fresh=1`);
      if (typed) await press(page, "Enter");
      let dialog = null;
      page.on("dialog", (d) => { dialog = d.type(); d.accept(); });
      await page.close({ runBeforeUnload: true });
      await new Promise((resolve) => setTimeout(resolve, 500));
      return dialog;
    };
    check((await asked(false)) === null, "leave: nothing is asked before a key");
    check((await asked(true)) === "beforeunload", "leave: a key pressed, leaving asks first");
  }
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`access test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("access test: passed");
