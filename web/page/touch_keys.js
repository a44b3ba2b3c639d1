"use strict";
// The touch keys: the keys the current screen acts on, as the program names them at each key
// wait (curvarium.prompt: "M Menú anterior", "O otras Opciones", the option box's studies,
// "S Sí", "C Continúa", ...), each tap pressing the PC's key itself; and ⌨ Teclado, which raises
// the device's keyboard, whose typed characters reach the program one by one. Shown where the
// main pointer is coarse (a finger), or with ?keys=1; ?keys=0 hides them.
(function () {
  const page = window.curvarium;
  const keys = document.getElementById("keys");
  const typing = document.getElementById("typing");
  const wanted = new URLSearchParams(window.location.search).get("keys");
  const coarse = window.matchMedia("(pointer: coarse)");
  function showKeys() {
    const shown = wanted === "1" || (wanted !== "0" && coarse.matches);
    document.body.classList.toggle("keys", shown);
    page.keysShown = shown;
  }
  showKeys();
  if (coarse.addEventListener) coarse.addEventListener("change", showKeys);

  // A key as the keyboard sends it: the program's key handler listens on the window (the
  // device's keyboard's characters go this way).
  function press(key) {
    const code = key.length === 1 ? "" : key;
    for (const type of ["keydown", "keyup"])
      window.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true }));
  }
  page.pressKey = press;

  // What a screen reader calls a key whose cap is a sign.
  const kSpokenCaps = { "←": "Flecha izquierda", "→": "Flecha derecha", "↑": "Flecha arriba",
                        "↓": "Flecha abajo" };
  // The keys of a wait the program did not describe: the ones every screen understands.
  const kAnyScreen = [
    { extended: false, code: 27, cap: "ESC", label: "" },
    { extended: false, code: 13, cap: "RETURN", label: "" },
  ];

  function keyButton(key) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.cap = key.cap;
    button.append(key.cap);
    if (key.label) {
      const label = document.createElement("small");
      label.textContent = key.label;
      button.appendChild(label);
    }
    if (kSpokenCaps[key.cap]) button.setAttribute("aria-label", kSpokenCaps[key.cap]);
    // Acting on the finger's touch, without moving the focus (the device's keyboard stays up).
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      page.pressPcKey(key.extended, key.code);
    });
    button.addEventListener("mousedown", (event) => event.preventDefault());
    // A keyboard or switch user presses the button itself.
    button.addEventListener("click", (event) => {
      if (event.detail === 0) page.pressPcKey(key.extended, key.code);
    });
    return button;
  }

  const typingKey = document.createElement("button");
  typingKey.type = "button";
  typingKey.id = "keys-typing";
  typingKey.setAttribute("aria-label", "Teclado");
  typingKey.append("\u2328");
  typingKey.appendChild(document.createElement("small")).textContent = "Teclado";
  typingKey.addEventListener("mousedown", (event) => event.preventDefault());
  typingKey.addEventListener("click", () => {
    if (document.activeElement === typing) typing.blur();
    else typing.focus();
  });
  typing.addEventListener("focus", () => typingKey.classList.add("held"));
  typing.addEventListener("blur", () => typingKey.classList.remove("held"));

  // F2 Escuchar, shown while the audio graph is on (audio_graph.js), after the screen's keys.
  const listenKey = document.getElementById("keys-listen");
  const kListen = { extended: true, code: 60 };
  listenKey.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    page.pressPcKey(kListen.extended, kListen.code);
  });
  listenKey.addEventListener("mousedown", (event) => event.preventDefault());
  listenKey.addEventListener("click", (event) => {
    if (event.detail === 0) page.pressPcKey(kListen.extended, kListen.code);
  });

  // The bar is laid out again only when the keys change, so that a key a finger is on stays.
  let shownKeys = null;
  function followScreen() {
    const prompt = page.prompt;
    const offered = prompt.fresh && prompt.keys.length ? prompt.keys : kAnyScreen;
    const signature = JSON.stringify(offered);
    if (signature === shownKeys) return;
    shownKeys = signature;
    const focused = keys.contains(document.activeElement) ? document.activeElement.dataset.cap : null;
    keys.replaceChildren(typingKey, ...offered.map(keyButton), listenKey);
    keys.classList.toggle("many", offered.length > 12);
    // A keyboard user on the bar stays on it: on the same key where it is still there.
    if (focused !== null) {
      const same = Array.from(keys.querySelectorAll("button")).find((b) => b.dataset.cap === focused);
      (same || typingKey).focus();
    }
  }
  page.waitWatchers.push(followScreen);
  keys.replaceChildren(typingKey, ...kAnyScreen.map(keyButton), listenKey);

  // The device's keyboard types into the unseen field; what it typed is sent as keys and the
  // field is set back to one blank, so that its backspace always has something to delete.
  const kResting = " ";
  typing.value = kResting;
  typing.addEventListener("input", () => {
    const value = typing.value;
    page.typed = true;
    if (value.length < kResting.length) {
      press("Backspace");
    } else {
      const typed = value.startsWith(kResting) ? value.slice(kResting.length) : value;
      for (const character of typed) press(character === "\n" ? "Enter" : character);
    }
    typing.value = kResting;
  });
})();
