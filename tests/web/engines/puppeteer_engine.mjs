// Chromium (over the DevTools protocol) and Firefox (over WebDriver BiDi), both through
// puppeteer-core. Every engine gives the test the same small interface:
//
//   engine = { name, open(url, settings) -> tab, close() }
//   tab    = { evaluate(fn, ...args), press(item), shot(file), click(selector), tabCount(),
//              errors(), close() }
//
// evaluate runs fn in the page and awaits what it returns (fn must carry no closure: it is sent
// as its text); press takes an item of a key script (lib/key_scripts.mjs); errors() tells what
// the page threw or logged as an error. A puppeteer
// tab also has the page itself (tab.page) for the checks that only this road can make.

import puppeteer from "puppeteer-core";
import { browserWentAway } from "../lib/run_state.mjs";

async function press(page, item) {
  if (item.type === "ctrl") {
    await page.keyboard.down("Control");
    await page.keyboard.press(`Key${item.letter}`);
    await page.keyboard.up("Control");
  } else if (item.type === "key") {
    await page.keyboard.press(item.value);
  } else {
    await page.keyboard.type(item.value);
  }
}

function launchOptions(name, executablePath, downloads) {
  if (name === "firefox") {
    return {
      browser: "firefox", executablePath, headless: true,
      // Downloads go to the test's folder without asking.
      extraPrefsFirefox: { "browser.download.dir": downloads, "browser.download.folderList": 2,
                           "browser.download.useDownloadDir": true,
                           "browser.download.always_ask_before_handling_new_types": false,
                           "media.autoplay.default": 0 },
    };
  }
  // puppeteer starts chromium on a fresh profile of its own, with no first-run screens, no
  // background networking and no sync; the test's machine has no network beyond the page's
  // server (no QUIC, no component updates) and no GPU. Chromium's sandbox refuses to start as
  // root, and only there is it turned off.
  return {
    executablePath, headless: true,
    args: ["--autoplay-policy=no-user-gesture-required", "--mute-audio", "--disable-gpu",
           "--disable-quic", "--disable-component-update",
           ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  };
}

// name: "chromium" or "firefox"; downloads: the folder Firefox saves downloads into.
export async function launchPuppeteer(name, executablePath, { downloads = null } = {}) {
  const browser = await puppeteer.launch(launchOptions(name, executablePath, downloads));
  let closing = false;
  browser.on("disconnected", () => {
    if (!closing) browserWentAway(`${name} (${executablePath}) ended: its connection closed`);
  });
  return {
    name,
    browser,
    // settings: device (puppeteer's KnownDevices entry) or viewport; ready: wait for the first
    // frame (an address the program refuses shows none).
    async open(url, { device = null, viewport = { width: 1024, height: 800 }, ready = true } = {}) {
      const page = await browser.newPage();
      if (device) await page.emulate(device);
      else await page.setViewport(viewport);
      const errors = [];
      page.on("pageerror", (error) => errors.push(String(error)));
      page.on("console", (message) => {
        if (message.type() === "error") errors.push(message.text());
      });
      await page.goto(url);
      if (ready) {
        await page.waitForFunction(() => window.curvarium && window.curvarium.firstFrameMs !== null,
                                   { timeout: 20000 });
      }
      return {
        page,
        errors,
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        press: (item) => press(page, item),
        shot: (file) => page.screenshot({ path: file }),
        click: (selector) => page.click(selector),
        tabCount: async () => (await browser.pages()).length,
        errors: async () => errors,
        pageErrors: errors,
        close: () => page.close(),
      };
    },
    async close() {
      closing = true;
      await browser.close().catch(() => {});
    },
  };
}
