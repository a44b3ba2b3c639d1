"use strict";
// The page around the program: the canvas it is shown on, the Web Audio beep, the download bar
// for the printer's output and the screen copies, and what a test reads (window.curvarium).
(function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  let audio = null;
  let beepEndsAt = 0;
  let beepQueued = false;
  let wakeSleep = null;
  const channel = new MessageChannel();
  const turnQueue = [];
  channel.port1.onmessage = () => { const resolve = turnQueue.shift(); if (resolve) resolve(); };
  const offerUrls = {};

  const page = {
    host: 0,
    waiting: false,
    waitSerial: 0,
    firstFrameMs: null,
    frames: 0,
    offers: {},

    exitCode: null,

    attach(host) { page.host = host; },
    ended(code) {
      page.exitCode = code;
      const ended = document.getElementById("ended");
      ended.className = "shown";
      page.announce(ended.textContent);
    },
    // A setting of the address cannot be used: its message takes the place of the ending's.
    // A button starts the page again without the address's settings (its fields stay).
    refused(message) {
      page.refusal = message;
      const ended = document.getElementById("ended");
      ended.textContent = message;
      const again = document.createElement("button");
      again.type = "button";
      again.id = "defaults";
      again.textContent = "Empezar con los valores por defecto";
      again.addEventListener("click", () => {
        const address = new URL(window.location.href);
        for (const name of ["adapter", "trace", "screen_copy"]) address.searchParams.delete(name);
        window.location.assign(address.href);
      });
      ended.appendChild(again);
      page.ended(2);
    },
    // Where the program stands, for tests: waiting for a key (and since when), and how many key
    // waits began so far.
    waitBeganAt: 0,
    waitEndedAt: 0,
    setWaiting(waiting, serial, beganAt) {
      page.waiting = waiting;
      page.waitSerial = serial;
      if (waiting) page.waitBeganAt = beganAt;
      else page.waitEndedAt = performance.now();
      if (waiting) for (const watcher of page.waitWatchers) watcher();
    },
    // Called each time the program begins to wait for a key (the screen reader's mirror, the key
    // bar).
    waitWatchers: [],
    // What the wait asks for, as the program describes it (platform/pc/key_prompt.h): the
    // screen's name, its keys with their names, its fields, its box or question, a result. Set
    // just before the wait begins.
    prompt: { screen: "", keys: [], typing: false, fields: [], currentField: -1, question: "",
              result: "", fresh: false },
    setPrompt(json) { page.prompt = JSON.parse(json); },
    // Presses one of the PC's keys, as a key of the bar does.
    pressPcKey(extended, code) {
      if (!page.host) return;
      page.typed = true;
      Module._curvarium_press_key(page.host, extended ? 1 : 0, code);
    },
    // Whether the student has pressed a key for the program (the page then asks before it is
    // left).
    typed: false,

    // Polite words for a screen reader (offers, the end, what the screen reader's mirror finds
    // new); each is kept in announcements for tests.
    announcements: [],
    announce(text) {
      if (!text) return;
      page.announcements.push({ text, at: performance.now() });
      const region = document.getElementById("reader-status");
      // The same words twice in a row are still read: they come back with a blank after them.
      if (region) region.textContent = region.textContent === text ? text + "\u00a0" : text;
    },

    // The bar under the picture: offers of files, and a place for the page's further tools.
    bar: {
      // Adds a control (a button, a field) to the bar's tools; the bar is shown from then on.
      add(element) {
        document.getElementById("tools").appendChild(element);
        document.getElementById("bar").className = "shown";
        return element;
      },
    },
    // Whether the PC shows its text mode (else a graphics mode with text rows on it).
    textMode() { return page.host ? Module._curvarium_text_mode(page.host) !== 0 : true; },
    // The text cells of the screen as UTF-8 lines, as the headless PC's text shots.
    text() {
      return page.host ? Module.UTF8ToString(Module._curvarium_text_cells(page.host)) : "";
    },

    fitCanvas() {
      const ratio = window.devicePixelRatio || 1;
      const box = canvas.getBoundingClientRect();
      const width = Math.max(1, Math.round(box.width * ratio));
      const height = Math.max(1, Math.round(box.height * ratio));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      return [width, height];
    },

    // Paints the part [x0, x1) x [y0, y1) of the scaled picture (RGBA bytes, width x height)
    // that stands at (left, top) of the canvas, one device pixel each.
    paint(rgba, width, height, left, top, x0, y0, x1, y1, clear) {
      if (clear) {
        context.fillStyle = "#000";
        context.fillRect(0, 0, canvas.width, canvas.height);
      }
      context.putImageData(new ImageData(rgba, width, height), left, top, x0, y0, x1 - x0, y1 - y0);
      page.frames++;
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
    },

    sleep(ms) {
      return new Promise((resolve) => {
        let timer = null;
        const finish = () => {
          if (wakeSleep !== finish) return;
          wakeSleep = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        wakeSleep = finish;
        if (ms <= 0) {
          // A turn of the event loop without the timers' minimum delay.
          turnQueue.push(finish);
          channel.port2.postMessage(0);
        } else {
          timer = setTimeout(finish, ms);
        }
      });
    },
    wake() { if (wakeSleep) wakeSleep(); },

    beeps: 0,
    // The program's beep is sounded when the program next gives the page its turn (at once
    // where it waits; within a frame where it works), so that setting up the tone never holds
    // up the program itself.
    beep() {
      page.beeps++;
      if (beepQueued) return;
      beepQueued = true;
      Promise.resolve().then(() => { beepQueued = false; page.sound(); });
    },
    sound() {
      if (!audio) startAudio();
      if (!audio) return;
      if (audio.state === "suspended") audio.resume();
      const now = audio.currentTime;
      if (now < beepEndsAt) return; // beeps in quick succession run together
      // The PC speaker's beep: an 800 Hz square tone of 250 ms, faded in and out over 4 ms.
      const duration = 0.25, fade = 0.004, level = 6000 / 32768;
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = "square";
      tone.frequency.value = 800;
      gain.gain.setValueAtTime(0, now);
      gain.gain.linearRampToValueAtTime(level, now + fade);
      gain.gain.setValueAtTime(level, now + duration - fade);
      gain.gain.linearRampToValueAtTime(0, now + duration);
      tone.connect(gain).connect(audio.destination);
      tone.start(now);
      tone.stop(now + duration);
      beepEndsAt = now + duration;
    },

    // The page's sound system, set up at the first use after a key or a click (null before).
    audioContext() {
      if (!audio) startAudio();
      return audio;
    },

    toggleFullScreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
    },

    // Each report: its sheets as the printer lays them out, drawn as a PDF document that the bar
    // offers with a button that prints it, and the report as text beside it.
    // The documents are made one after the other, so that the bar offers the latest.
    report: new curvariumReportPdf.Sheets(),
    pdfMade: Promise.resolve(),
    pdfMs: null, // how long the last document took to make, for tests
    printRoad: null,
    reportEnd(pdfName, textName, title, textBytes) {
      page.offerFile("text", textName, "text/plain;charset=utf-8", textBytes);
      const sheets = page.report.take();
      sheets.title = title;
      page.pdfMade = page.pdfMade
        .then(() => {
          const began = performance.now();
          return curvariumReportPdf.makePdf(sheets).then((pdf) => {
            page.pdfMs = performance.now() - began;
            page.offerFile("printer", pdfName, "application/pdf", pdf);
          });
        })
        .catch((error) => console.error("curvarium: the report's PDF could not be made: " + error));
    },

    offerFile(kind, name, mime, bytes) {
      page.offers[kind] = { name, mime, bytes, offeredAt: performance.now() };
      if (offerUrls[kind]) URL.revokeObjectURL(offerUrls[kind]);
      const url = URL.createObjectURL(new Blob([bytes], { type: mime }));
      offerUrls[kind] = url;
      page.offers[kind].url = url;
      const labels = { printer: "Descargar el informe", text: "Descargar en texto",
                       screen: "Descargar la copia de pantalla", copy: "Descargar la captura (F12)" };
      const label = labels[kind];
      const slot = document.getElementById("offer-" + kind);
      slot.textContent = "";
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      link.className = "fresh";
      // On a touch screen's narrow bar the file's name is left out (the download keeps it).
      const file = document.createElement("span");
      file.className = "file";
      // A no-break space: the link is a flex box, which drops a plain one at its item's start.
      file.textContent = "\u00a0(" + name + ")";
      link.append(label, file);
      link.addEventListener("click", () => { link.className = ""; canvas.focus(); });
      slot.appendChild(link);
      page.announce(label + " (" + name + ")");
      if (kind === "printer") {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = "Imprimir";
        button.addEventListener("click", () => {
          curvariumReportPdf.printPdf(url).then((road) => {
            page.printRoad = road;
            canvas.focus();
          });
        });
        slot.appendChild(button);
      }
      document.getElementById("bar").className = "shown";
    },

    offerPng(kind, name, pixels, width, height) {
      curvariumReportPdf.pngOf(pixels, width, height)
        .then((png) => page.offerFile(kind, name, "image/png", png))
        .catch((error) => console.error("curvarium: " + error));
    },
  };
  window.curvarium = page;

  // Browsers start sound only after a key or a click on the page; the sound system is set up
  // then, so that a beep costs the program nothing.
  function startAudio() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (AudioContextClass && !audio) audio = new AudioContextClass();
    if (audio && audio.state === "suspended") audio.resume();
  }
  window.addEventListener("keydown", startAudio, true);
  // A canvas of another size (the window, full screen, the bar appearing) is painted afresh.
  new ResizeObserver(() => page.wake()).observe(canvas);
  window.addEventListener("pointerdown", startAudio, true);
  canvas.focus();

  // Served over http(s) from the site folder, the page is an installable app that opens
  // offline too (web/manifest.webmanifest, web/service_worker.js beside it). Opened from disk it
  // needs neither.
  if (/^https?:$/.test(window.location.protocol) && "serviceWorker" in navigator) {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.appendChild(manifest);
    navigator.serviceWorker.register("service_worker.js").catch(() => {});
  }

  // The address's settings, as the window takes them from its command line and environment:
  // ?letter=C&adapter=EGA&trace=0&screen_copy=always
  const query = new URLSearchParams(window.location.search);
  window.Module = {
    curvariumPage: page,
    canvas,
    arguments: query.get("letter") ? [query.get("letter")] : [],
    preRun: [() => {
      if (query.has("adapter")) Module.ENV.CURVARIUM_ADAPTER = query.get("adapter");
      if (query.has("trace")) Module.ENV.CURVARIUM_TRACE_MS = query.get("trace");
      if (query.has("screen_copy")) Module.ENV.CURVARIUM_SCREEN_COPY = query.get("screen_copy");
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
