// The audio graph in the page: with ?audio=1 the switch in the bar (seen, in the accessibility
// tree, worked from the keyboard) and F2 over a graph, whose tone list is rendered through the
// page's own Web Audio scheduling in an OfflineAudioContext and judged by its zero crossings:
// X rises, X^2-2 falls then rises, 1/X has a gap at its pole; each function's name goes to the
// live region first, and ESC stops the sound. Without ?audio=1, F2 sounds nothing.

const kSliceS = 0.03;

// The frequency of each slice of the rendered list, from its zero crossings (0: silent), the
// silence before and after the sweep cut off, each the median of it and its neighbours (a
// crossing's click stands out of one slice); and the longest silence inside the middle third of
// the sound, in ms.
async function renderedSlices(page, list) {
  return page.evaluate(async (numbers, sliceS) => {
    const [left, right] = await curvarium.audioGraph.render(numbers);
    let longest = 0;
    for (let n = Math.floor(left.length / 3), run = 0; n < 2 * left.length / 3; ++n) {
      run = Math.abs(left[n] + right[n]) < 0.001 ? run + 1 : 0;
      longest = Math.max(longest, run);
    }
    const slice = Math.round(44100 * sliceS);
    const hz = [];
    for (let from = 0; from + slice <= left.length; from += slice) {
      let crossings = 0, loud = 0, previous = 0;
      for (let n = from; n < from + slice; ++n) {
        const s = left[n] + right[n];
        if (Math.abs(s) > 0.01) ++loud;
        if (s !== 0 && previous !== 0 && (s > 0) !== (previous > 0)) ++crossings;
        if (s !== 0) previous = s;
      }
      hz.push(loud < slice / 4 ? 0 : crossings / 2 / sliceS);
    }
    while (hz.length && hz[0] === 0) hz.shift();
    while (hz.length && hz[hz.length - 1] === 0) hz.pop();
    const median = hz.map((_, i) => hz.slice(Math.max(0, i - 1), i + 2).sort((a, b) => a - b)[1] ?? hz[i]);
    return { hz: median, silenceMs: longest / 44.1 };
  }, list, kSliceS);
}

function nondecreasing(hz, from, to, slack) {
  for (let i = from + 1; i < to; ++i) if (hz[i] < hz[i - 1] - slack) return false;
  return true;
}

export async function checkAudioGraph({ base, openPage, play, parseScript, waitForKeyWait, kTitles,
                                        check }) {
  const name = "audio";
  const shapes = [
    ["X", (hz, silenceMs) => silenceMs < 1 && nondecreasing(hz, 0, hz.length, 40) && hz[hz.length - 1] > 3 * hz[0]],
    ["X^2-2", (hz) => {
      const middle = Math.floor(hz.length / 2);
      const left = hz.slice(0, middle + 1).reverse();
      return nondecreasing(left, 0, left.length, 60) && nondecreasing(hz, middle, hz.length, 60) &&
             hz[0] > 2 * hz[middle] && hz[hz.length - 1] > 2 * hz[middle];
    }],
    // The pole is one column without image, 5 ms of the 3 s, heard as a silence of 60 ms.
    ["1/X", (hz, silenceMs) => silenceMs >= 50 && silenceMs < 80],
  ];
  for (const [index, [fn, shaped]] of shapes.entries()) {
    const { tab, page, errors } = await openPage(`${base}?audio=1&trace=0`);
    if (index === 0) {
      const bar = await page.evaluate(() => {
        const toggle = document.getElementById("audio-switch");
        const box = toggle.getBoundingClientRect();
        return { checked: toggle.checked, seen: box.width > 0 && box.height > 0,
                 label: toggle.labels[0].textContent,
                 key: !document.getElementById("keys-listen").hidden,
                 help: document.getElementById("reader-audio-help").textContent };
      });
      check(bar.checked && bar.seen && bar.label.includes("F2 Escuchar"),
            `${name}: the switch is in the bar, on (${JSON.stringify(bar)})`);
      check(bar.key && bar.help.includes("F2 Escuchar"), `${name}: the touch key and the reader's help`);
      const tree = await page.accessibility.snapshot({ interestingOnly: true });
      const found = [];
      const walk = (node) => { if (node.role === "checkbox") found.push(node.name); (node.children || []).forEach(walk); };
      walk(tree);
      check(found.some((label) => label.includes("Gráfica sonora")),
            `${name}: the switch is a named checkbox for a screen reader (${found})`);
      // From the keyboard: the space on the switch turns it off and on, and the program does not
      // take the key.
      await page.focus("#audio-switch");
      await page.keyboard.press(" ");
      const off = await page.evaluate(() => curvarium.audioGraph.on);
      await page.keyboard.press(" ");
      const on = await page.evaluate(() => curvarium.audioGraph.on);
      check(off === false && on === true, `${name}: the space on the switch turns it off and on`);
      await page.focus("#screen");
    }
    await play(tab, parseScript(`${kTitles}${fn}{ENTER}`));
    await page.keyboard.press("F2");
    await page.waitForFunction(() => curvarium.audioGraph.lists.length >= 1, { timeout: 10000 });
    const heard = await page.evaluate(() => ({
      list: curvarium.audioGraph.lists[0], announced: curvarium.audioGraph.announced,
      spoken: document.getElementById("reader-audio").textContent,
    }));
    check(heard.announced[0] === "F(x)" && heard.spoken.trim() === "F(x)",
          `${name} ${fn}: the name is said first (${heard.announced}, "${heard.spoken}")`);
    const { hz, silenceMs } = await renderedSlices(page, heard.list);
    check(hz.length > 80 && shaped(hz, silenceMs),
          `${name} ${fn}: the sweep has the curve's shape (${hz.map(Math.round)}; ${silenceMs.toFixed(1)} ms silent)`);
    if (index === 0) {
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => curvarium.audioGraph.stops >= 1, { timeout: 10000 });
    }
    check(errors.length === 0, `${name} ${fn}: no errors on the page (${errors.join("; ")})`);
    await page.close();
  }
  // Off: nothing shown and F2 sounds nothing.
  const { tab, page, errors } = await openPage(`${base}?trace=0`);
  const { serial } = await play(tab, parseScript(`${kTitles}X{ENTER}`));
  await page.keyboard.press("F2");
  await waitForKeyWait(tab, serial);
  const off = await page.evaluate(() => ({
    lists: curvarium.audioGraph.lists.length,
    shown: !document.getElementById("audio-switch-slot").hidden || !document.getElementById("keys-listen").hidden,
  }));
  check(off.lists === 0 && !off.shown, `${name}: without ?audio=1 nothing sounds or shows (${JSON.stringify(off)})`);
  check(errors.length === 0, `${name} off: no errors on the page (${errors.join("; ")})`);
  await page.close();
}
