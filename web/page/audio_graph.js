"use strict";
// The audio graph in the page (?audio=1 turns it on, the switch in the bar under the picture
// turns it off and on again): the program hands over a list of tones for each curve, cursor or
// point, played here through Web Audio (an oscillator, a gain for its envelope and a stereo
// panner each); the name of each curve goes to the screen reader's live region before it plays.
// The list is handed over once; nothing here is called while the program traces.
(function () {
  const page = window.curvarium;
  const kTimbres = ["sine", "square", "tick"];
  const kLevels = { sine: 0.25, square: 0.12, tick: 0.35 };
  const kFade = 0.004;
  const slot = document.getElementById("audio-switch-slot");
  const toggle = document.getElementById("audio-switch");
  const listenKey = document.getElementById("keys-listen");
  const help = document.getElementById("reader-audio-help");
  const spoken = document.getElementById("reader-audio");
  let playing = [];

  // The tones of a list (five numbers each: start and length in ms, frequency, pan, timbre).
  function tonesOf(numbers) {
    const tones = [];
    for (let i = 0; i + 4 < numbers.length; i += 5)
      tones.push({ start: numbers[i] / 1000, length: numbers[i + 1] / 1000, hz: numbers[i + 2],
                   pan: numbers[i + 3], timbre: kTimbres[numbers[i + 4]] || "sine" });
    return tones;
  }

  // The tones of a curve that follow on from each other in one timbre are one oscillator gliding
  // from column to column, so that the sweep does not click at every column; a tick is its own.
  function runsOf(tones) {
    const runs = [];
    const open = {};
    for (const tone of tones) {
      const run = tone.timbre === "tick" ? null : open[tone.timbre];
      const last = run && run[run.length - 1];
      if (last && Math.abs(last.start + last.length - tone.start) < 1e-9) {
        run.push(tone);
      } else {
        runs.push([tone]);
        if (tone.timbre !== "tick") open[tone.timbre] = runs[runs.length - 1];
      }
    }
    return runs;
  }

  // Schedules the list on a context (the page's, or an offline one in a test) from time at (s);
  // returns the oscillators, so that the list can be stopped.
  function schedule(context, numbers, at) {
    const oscillators = [];
    for (const run of runsOf(tonesOf(numbers))) {
      const first = run[0], last = run[run.length - 1];
      const begin = at + first.start, end = at + last.start + last.length;
      const tone = context.createOscillator();
      const gain = context.createGain();
      const panner = context.createStereoPanner();
      tone.type = first.timbre === "square" ? "square" : "sine";
      for (const t of run) {
        tone.frequency.setValueAtTime(t.hz, at + t.start);
        panner.pan.setValueAtTime(Math.max(-1, Math.min(1, t.pan)), at + t.start);
      }
      const level = kLevels[first.timbre];
      if (first.timbre === "tick") {
        gain.gain.setValueAtTime(level, begin);
        gain.gain.exponentialRampToValueAtTime(level / 50, end);
      } else {
        const fade = Math.min(kFade, (end - begin) / 2);
        gain.gain.setValueAtTime(0, begin);
        gain.gain.linearRampToValueAtTime(level, begin + fade);
        gain.gain.setValueAtTime(level, end - fade);
        gain.gain.linearRampToValueAtTime(0, end);
      }
      tone.connect(gain).connect(panner).connect(context.destination);
      tone.start(begin);
      tone.stop(end);
      oscillators.push(tone);
    }
    return oscillators;
  }

  const audioGraph = {
    on: false,
    // What the program handed over, for tests: each list, the stops, the names said.
    lists: [],
    stops: 0,
    announced: [],

    play(numbers) {
      audioGraph.stop(false);
      audioGraph.lists.push(Array.from(numbers));
      const context = page.audioContext();
      if (!context) return;
      if (context.state === "suspended") context.resume();
      playing = schedule(context, numbers, context.currentTime + 0.02);
    },
    stop(counted = true) {
      if (counted) audioGraph.stops++;
      for (const tone of playing) {
        try { tone.stop(); } catch (error) { /* it had ended */ }
        tone.disconnect();
      }
      playing = [];
    },
    // The screen reader says it at once; the same name again is said again.
    announce(text) {
      audioGraph.announced.push(text);
      spoken.textContent = spoken.textContent === text ? text + "\u00a0" : text;
    },
    // A list rendered as a test hears it: both channels of the sound, sampled at rate.
    render(numbers, rate = 44100) {
      const seconds = tonesOf(numbers).reduce((end, t) => Math.max(end, t.start + t.length), 0);
      const context = new OfflineAudioContext(2, Math.max(1, Math.ceil(seconds * rate)), rate);
      schedule(context, numbers, 0);
      return context.startRendering().then((sound) => [sound.getChannelData(0), sound.getChannelData(1)]);
    },

    setOn(on) {
      audioGraph.on = on;
      toggle.checked = on;
      listenKey.hidden = !on;
      help.hidden = !on;
      help.textContent = on ? "Gráfica sonora: sobre una gráfica, F2 Escuchar toca cada función " +
        "de izquierda a derecha, más aguda cuanto más alta, con un zumbido bajo el eje X y un " +
        "chasquido donde corta un eje; ESC la para." : "";
      if (!on) audioGraph.stop(false);
    },
  };
  page.audioGraph = audioGraph;

  // Only asked for, the switch is shown: without it the page is as it has always been.
  if (new URLSearchParams(window.location.search).get("audio") === "1") {
    slot.hidden = false;
    document.getElementById("bar").className = "shown";
    audioGraph.setOn(true);
  }
  toggle.addEventListener("change", () => audioGraph.setOn(toggle.checked));
  // The program takes the keyboard's keys at the window before anything on the page sees them:
  // a key on the switch itself is the switch's (this listener comes before the program's).
  window.addEventListener("keydown", (event) => {
    if (event.target !== toggle || event.key === "F6") return;
    if (event.key === " " || event.key === "Enter") {
      event.preventDefault();
      toggle.click();
    }
    event.stopImmediatePropagation();
  }, true);
})();
