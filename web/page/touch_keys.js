"use strict";
// The touch keys: the keys a touch screen's keyboard lacks, each press sent as the key's own
// keyboard event (the program cannot tell them apart), and a key that raises the device's
// keyboard, whose typed characters reach the program one by one. Shown where the main pointer
// is coarse (a finger), or with ?keys=1; ?keys=0 hides them.
(function () {
  const page = window.curvarium;
  const canvas = document.getElementById("screen");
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

  // A key as the keyboard sends it: the program's key handler listens on the window.
  function press(key) {
    const code = key.length === 1 ? "" : key;
    for (const type of ["keydown", "keyup"])
      window.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true }));
  }
  page.pressKey = press;

  for (const button of document.querySelectorAll("#keys button[data-key]")) {
    // Acting on the finger's touch, without moving the focus (the device's keyboard stays up).
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      press(button.dataset.key);
    });
    button.addEventListener("mousedown", (event) => event.preventDefault());
    // A keyboard or switch user presses the button itself.
    button.addEventListener("click", (event) => { if (event.detail === 0) press(button.dataset.key); });
  }
  const typingKey = document.getElementById("keys-typing");
  typingKey.addEventListener("mousedown", (event) => event.preventDefault());
  typingKey.addEventListener("click", () => {
    if (document.activeElement === typing) typing.blur();
    else typing.focus();
  });
  typing.addEventListener("focus", () => typingKey.classList.add("held"));
  typing.addEventListener("blur", () => typingKey.classList.remove("held"));

  // The device's keyboard types into the unseen field; what it typed is sent as keys and the
  // field is set back to one blank, so that its backspace always has something to delete.
  const kResting = " ";
  typing.value = kResting;
  typing.addEventListener("input", () => {
    const value = typing.value;
    if (value.length < kResting.length) {
      press("Backspace");
    } else {
      const typed = value.startsWith(kResting) ? value.slice(kResting.length) : value;
      for (const character of typed) press(character === "\n" ? "Enter" : character);
    }
    typing.value = kResting;
  });
})();
