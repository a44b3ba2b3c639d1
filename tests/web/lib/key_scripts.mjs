// The script driver's key scripts, played on the page in any engine through the engine's tab
// (engines/*.mjs): each key pressed when the program waits for one, as the script driver
// presses them, and the text cells read at each shot.

import fs from "node:fs";
import path from "node:path";
import { check } from "./run_state.mjs";

// Named keys as the DOM's KeyboardEvent.key names them; every engine's tab takes these.
const kNamedKeys = {
  ENTER: "Enter", ESC: "Escape", TAB: "Tab", BS: "Backspace", DEL: "Delete", UP: "ArrowUp",
  DOWN: "ArrowDown", LEFT: "ArrowLeft", RIGHT: "ArrowRight", PGUP: "PageUp", PGDN: "PageDown",
  HOME: "Home", END: "End",
};
for (let n = 1; n <= 10; ++n) kNamedKeys[`F${n}`] = `F${n}`;

// Items: { type: "char", value }, { type: "key", value } (a DOM key name),
// { type: "ctrl", letter } (an upper-case letter) and { type: "shot", name }.
export function parseScript(text) {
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

// In the page: resolves with the wait serial once the program waits for a key in a wait that
// began after the one of serial (polled, so that it works the same in every engine).
function keyWaitAfter(serial, timeoutMs) {
  return new Promise((resolve, reject) => {
    const began = performance.now();
    const look = () => {
      if (window.curvarium && curvarium.waiting && curvarium.waitSerial > serial) {
        resolve(curvarium.waitSerial);
      } else if (performance.now() - began > timeoutMs) {
        reject(new Error(`the program did not wait for a key within ${timeoutMs} ms (serial ${serial})`));
      } else {
        setTimeout(look, 4);
      }
    };
    look();
  });
}

export function waitForKeyWait(tab, serial, timeoutMs = 30000) {
  return tab.evaluate(keyWaitAfter, serial, timeoutMs);
}

// In the page: resolves once the program has ended, with its exit code.
function programEnd(timeoutMs) {
  return new Promise((resolve, reject) => {
    const began = performance.now();
    const look = () => {
      if (curvarium.exitCode !== null) resolve(curvarium.exitCode);
      else if (performance.now() - began > timeoutMs) reject(new Error("the program did not end"));
      else setTimeout(look, 4);
    };
    look();
  });
}

export function screenText(tab) {
  return tab.evaluate(() => curvarium.text());
}

// Plays a key script; returns the page's shots and the wait serial reached. With endsProgram
// the last key ends the program: the result then has its exit code. onShot runs at each shot;
// send presses an item (the tab's keyboard unless told otherwise).
export async function play(tab, items, { endsProgram = false, onShot = async () => {},
                                         send = (t, item) => t.press(item) } = {}) {
  const shots = {};
  let serial = await waitForKeyWait(tab, 0);
  for (const [index, item] of items.entries()) {
    if (item.type === "shot") {
      shots[item.name] = await screenText(tab);
      await onShot(item.name);
      continue;
    }
    await send(tab, item);
    if (endsProgram && index === items.length - 1) {
      return { shots, serial, exitCode: await tab.evaluate(programEnd, 30000) };
    }
    serial = await waitForKeyWait(tab, serial);
  }
  shots.end = await screenText(tab);
  return { shots, serial };
}

// Each shot against the headless PC's of the same name; a screen that differs is written
// beside the headless run's as browser-SHOT.txt (engine-SHOT.txt for another engine).
export function compareShots(label, folder, browserShots, expected, prefix = "browser") {
  for (const [shot, text] of Object.entries(browserShots)) {
    check(expected[shot] !== undefined, `${label}: the headless run has a shot ${shot}`);
    if (expected[shot] === undefined) continue;
    const same = text === expected[shot];
    check(same, `${label}: shot ${shot} matches the headless PC`);
    if (!same) fs.writeFileSync(path.join(folder, `${prefix}-${shot}.txt`), text);
  }
}
