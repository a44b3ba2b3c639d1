// WebKit (Debian's WebKitGTK: WebKitWebDriver driving its MiniBrowser) through plain W3C
// WebDriver calls over HTTP, under an X server of its own (Xvfb). The tab is the one every
// engine gives (engines/puppeteer_engine.mjs); the page's errors are collected from its load
// on; each tab is a WebDriver session of its own, so that no state carries over.

import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import { browserWentAway } from "../lib/run_state.mjs";

// The DOM's key names as WebDriver's key code points.
const kKeyCodes = {
  Enter: "\uE007", Escape: "\uE00C", Tab: "\uE004", Backspace: "\uE003", Delete: "\uE017",
  ArrowUp: "\uE013", ArrowDown: "\uE015", ArrowLeft: "\uE012", ArrowRight: "\uE014",
  PageUp: "\uE00E", PageDown: "\uE00F", Home: "\uE011", End: "\uE010", Control: "\uE009",
};
for (let n = 1; n <= 10; ++n) kKeyCodes[`F${n}`] = String.fromCharCode(0xe031 + n - 1);

function keyActions(item) {
  const tap = (value) => [{ type: "keyDown", value }, { type: "keyUp", value }];
  if (item.type === "ctrl") {
    return [{ type: "keyDown", value: kKeyCodes.Control }, ...tap(item.letter.toLowerCase()),
            { type: "keyUp", value: kKeyCodes.Control }];
  }
  if (item.type === "key") return tap(kKeyCodes[item.value]);
  return [...item.value].flatMap(tap);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts a program in a process group of its own, ended with its group when the test ends.
function start(program, args, settings) {
  const child = spawn(program, args, { detached: true, ...settings });
  const end = () => {
    try {
      process.kill(-child.pid, "SIGKILL");
    } catch {
      // already gone
    }
  };
  process.on("exit", end);
  return { child, end };
}

// An X server on a free display: Xvfb writes the display's number to the descriptor it is given.
// It never resets: by default an X server starts afresh when its last client leaves, and a
// browser of the next session that comes while it does (on a busy machine) cannot open the
// display. What it says goes to the log (a pipe nobody reads would fill, and stop the server).
async function startXvfb(log) {
  const xvfb = start("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              "-noreset"],
                     { stdio: ["ignore", log, log, "pipe"] });
  const display = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.child.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) resolve(`:${text.trim()}`);
    });
    xvfb.child.on("exit", (code) => reject(new Error(`Xvfb ended (${code}) before it started`)));
    xvfb.child.on("error", reject);
  });
  return { ...xvfb, display };
}

// In the page, once loaded: what the page throws or logs as an error from then on.
function collectErrors() {
  window.curvariumTestErrors = [];
  window.addEventListener("error", (event) => curvariumTestErrors.push(String(event.message)));
  window.addEventListener("unhandledrejection", (event) => curvariumTestErrors.push(String(event.reason)));
  const logError = console.error.bind(console);
  console.error = (...words) => {
    curvariumTestErrors.push(words.join(" "));
    logError(...words);
  };
}

export async function launchWebDriver(name, { driver, browser: binary, logFile }) {
  for (const file of [driver, binary]) {
    if (!fs.existsSync(file)) throw new Error(`${name}: ${file} is not installed`);
  }
  // What the X server, the driver and the browser say (sound devices and D-Bus missing, and so
  // on) goes to a log of their own.
  const log = fs.openSync(logFile, "w");
  const xvfb = await startXvfb(log);
  const port = await freePort();
  const webDriver = start(driver, [`--port=${port}`, "--host=127.0.0.1"],
                          { stdio: ["ignore", log, log], env: { ...process.env, DISPLAY: xvfb.display } });
  let closing = false;
  for (const [what, process_] of [["Xvfb", xvfb], [driver, webDriver]]) {
    process_.child.on("exit", (code, signal) => {
      if (!closing) browserWentAway(`${name}'s ${what} ended (${signal || code})`);
    });
  }
  const origin = `http://127.0.0.1:${port}`;
  async function call(method, route, body) {
    let response;
    try {
      response = await fetch(`${origin}${route}`, {
        method, headers: { "Content-Type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
    } catch (error) {
      throw new Error(`${name}: ${method} ${route}: ${driver} did not answer (${error.cause || error.message})`);
    }
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      throw new Error(`${name}: ${method} ${route}: ${answer.value.error}: ${answer.value.message}`);
    }
    return answer.value;
  }
  for (let i = 0; ; ++i) {
    try {
      if ((await call("GET", "/status")).ready) break;
    } catch (error) {
      if (i >= 100) throw new Error(`${name}: ${driver} did not answer: ${error.message}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }

  return {
    name,
    async open(url, { viewport = { width: 1024, height: 800 }, ready = true } = {}) {
      const session = await call("POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } } },
      });
      const at = `/session/${session.sessionId}`;
      await call("POST", `${at}/timeouts`, { script: 60000, pageLoad: 30000 });
      // The window's inner size is the viewport asked for: the outer one is grown by the
      // difference.
      await call("POST", `${at}/window/rect`, viewport);
      const evaluate = async (fn, ...args) => {
        const script = "const args = Array.prototype.slice.call(arguments, 0, -1);" +
          "const done = arguments[arguments.length - 1];" +
          `Promise.resolve().then(() => (${fn}).apply(null, args)).then(` +
          "(value) => done({ value: value === undefined ? null : value })," +
          "(error) => done({ error: String((error && error.stack) || error) }));";
        const result = await call("POST", `${at}/execute/async`, { script, args });
        if (result.error) throw new Error(`${name}: in the page: ${result.error}`);
        return result.value;
      };
      const inner = await evaluate(() => [innerWidth, innerHeight]);
      await call("POST", `${at}/window/rect`, {
        width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1] });
      await call("POST", `${at}/url`, { url });
      await evaluate(collectErrors);
      if (ready) {
        await evaluate(() => new Promise((resolve, reject) => {
          const began = performance.now();
          const look = () => {
            if (window.curvarium && curvarium.firstFrameMs !== null) resolve();
            else if (performance.now() - began > 20000) reject(new Error("no first frame in 20 s"));
            else setTimeout(look, 10);
          };
          look();
        }));
      }
      const tab = {
        evaluate,
        press: (item) => call("POST", `${at}/actions`,
                              { actions: [{ type: "key", id: "keyboard", actions: keyActions(item) }] }),
        shot: async (file) => fs.writeFileSync(file, Buffer.from(await call("GET", `${at}/screenshot`), "base64")),
        click: async (selector) => {
          const element = await call("POST", `${at}/element`, { using: "css selector", value: selector });
          await call("POST", `${at}/element/${Object.values(element)[0]}/click`, {});
        },
        tabCount: async () => (await call("GET", `${at}/window/handles`)).length,
        errors: () => evaluate(() => window.curvariumTestErrors || []),
        close: () => call("DELETE", at),
      };
      return tab;
    },
    async close() {
      closing = true;
      webDriver.end();
      xvfb.end();
    },
  };
}
