"use strict";
// The menu's fields kept and shared. The page keeps the eleven fields in the browser's storage at
// each change and gives them back at the next visit; an address with fields
// (?F=X^2-2&G=SEN(X)&xleft=-5&xright=5) starts from those instead, and ?fresh=1 from none. The
// program checks every value as the menu checks what is typed; what it leaves out is said in the
// bar. "Compartir" copies the address of the fields as they stand. The student's name, typed in
// the bar, is kept the same way and heads the printed reports.
(function () {
  const page = window.curvarium;
  const kNames = ["F", "G", "H", "I", "J", "xleft", "xright", "xunit", "ylower", "yupper", "yunit"];
  const kStored = "curvarium.fields";
  const kStudent = "curvarium.student";
  const query = new URLSearchParams(window.location.search);

  function storage() {
    try { return window.localStorage; } catch (error) { return null; } // storage turned off
  }
  function stored(key) {
    const store = storage();
    try { return store ? store.getItem(key) : null; } catch (error) { return null; }
  }
  function keep(key, value) {
    const store = storage();
    try { if (store) store.setItem(key, value); } catch (error) { /* full or refused */ }
  }

  // The address's fields by the names the program knows (any case), in their order there.
  function addressFields() {
    const fields = [];
    for (const [name, value] of query) {
      if (kNames.some((known) => known.toLowerCase() === name.toLowerCase())) fields.push([name, value]);
    }
    return fields;
  }
  function storedFields() {
    try {
      const fields = JSON.parse(stored(kStored) || "[]");
      return Array.isArray(fields) ? fields.filter((f) => Array.isArray(f) && f.length === 2) : [];
    } catch (error) {
      return [];
    }
  }

  const fromAddress = addressFields();
  const startFields = fromAddress.length > 0 ? fromAddress
                    : query.get("fresh") === "1" ? [] : storedFields();

  const bar = document.getElementById("bar");
  const slot = document.getElementById("fields");
  const note = document.createElement("span");
  note.id = "fields-note";
  note.setAttribute("role", "status");

  const student = document.createElement("input");
  student.id = "student";
  student.type = "text";
  student.maxLength = 60;
  student.placeholder = "Nombre del alumno";
  student.setAttribute("aria-label", "Nombre del alumno");
  student.autocomplete = "name";
  student.value = stored(kStudent) || "";
  student.addEventListener("input", () => keep(kStudent, student.value));
  student.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === "Escape") document.getElementById("screen").focus();
  });

  const share = document.createElement("button");
  share.type = "button";
  share.id = "share";
  share.textContent = "Compartir";
  share.title = "Copia el enlace de los campos del menú";

  slot.append(student, share, note);
  bar.className = "shown";
  // The touch keys leave the picture its 4:3 room under the bar's height, whatever it wraps to.
  new ResizeObserver(() => {
    document.documentElement.style.setProperty("--bar-height", bar.offsetHeight + "px");
  }).observe(bar);

  // Keys typed into the name go to the name, not to the program (whose listener is the
  // window's, registered after this one).
  window.addEventListener("keydown", (event) => {
    if (event.target === student) event.stopImmediatePropagation();
  }, true);
  window.addEventListener("keyup", (event) => {
    if (event.target === student) event.stopImmediatePropagation();
  }, true);

  function say(text) {
    note.textContent = text;
    note.title = text;
  }

  let current = startFields;
  // The address of the fields as they stand: the six axis values and the functions given.
  function link() {
    const params = new URLSearchParams();
    for (const [name, value] of current) {
      if (value !== "" || !/^[FGHIJ]$/.test(name)) params.append(name, value);
    }
    return window.location.origin + window.location.pathname + "?" + params.toString();
  }
  share.addEventListener("click", () => {
    const address = link();
    page.fields.sharedLink = address;
    const done = () => say("Enlace copiado: " + address);
    const shown = () => say("Enlace: " + address);
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(address).then(done, shown);
    else
      shown();
    document.getElementById("screen").focus();
  });

  page.fields = {
    sharedLink: null,
    noted: [],
    start() { return startFields; },
    // The fields as they stand (the link's); kept when they have changed.
    changed(fields, kept = true) {
      current = fields;
      if (kept) keep(kStored, JSON.stringify(fields));
    },
    // One line in the bar: the first value left out, and how many more.
    notes(lines) {
      page.fields.noted = lines.split("\n");
      const [first, ...rest] = page.fields.noted;
      say("No se pone " + first + (rest.length ? ` (y ${rest.length} más)` : ""));
    },
    student() { return student.value.trim(); },
    link,
  };
})();
