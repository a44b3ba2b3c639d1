// A page of plain objects for the page's scripts: just the elements, events and browser calls
// they use, each recording what was done to it, so that a script's logic runs under node.
import { readFileSync } from "node:fs";
import vm from "node:vm";

const root = new URL("../../", import.meta.url);

export class FakeElement {
  constructor(tag, document) {
    this.tagName = tag.toUpperCase();
    this.ownerDocument = document;
    this.attributes = {};
    this.listeners = {};
    this.dataset = {};
    this.style = {};
    this.textContent = "";  // and no children
    this.className = "";
    this.classes = new Set();
    this.classList = {
      add: (name) => this.classes.add(name),
      remove: (name) => this.classes.delete(name),
      toggle: (name, on) => (on ? this.classes.add(name) : this.classes.delete(name)),
      contains: (name) => this.classes.has(name),
    };
    this.replaced = 0;
    this.removed = false;
  }
  // Setting the text takes the place of the children, as in a browser; reading it gives the
  // element's own text and its children's.
  get textContent() {
    return this.text + this.children.map((c) => (typeof c === "string" ? c : c.textContent || "")).join("");
  }
  set textContent(text) { this.text = text; this.children = []; }
  // Texts and elements, as a browser's append takes them.
  append(...nodes) {
    for (const node of nodes) {
      if (typeof node === "string") this.children.push(node);
      else this.appendChild(node);
    }
  }
  contains(element) {
    return element === this || this.children.some((c) => c instanceof FakeElement && c.contains(element));
  }
  // The descendants of a tag ("button"), in order.
  querySelectorAll(tag) {
    return this.children.filter((c) => c instanceof FakeElement).flatMap((c) =>
      [...(c.tagName === tag.toUpperCase() ? [c] : []), ...c.querySelectorAll(tag)]);
  }
  setAttribute(name, value) { this.attributes[name] = String(value); }
  getAttribute(name) { return name in this.attributes ? this.attributes[name] : null; }
  replaceChildren(...children) { this.children = children; this.replaced++; }
  appendChild(child) { this.children.push(child); child.parent = this; return child; }
  remove() { this.removed = true; }
  addEventListener(type, listener, options) {
    (this.listeners[type] ||= []).push({ listener, once: !!(options && options.once) });
  }
  // Sends an event to the element's listeners; returns whether one prevented the default.
  fire(type, fields = {}) {
    let prevented = false;
    const event = { type, ...fields, preventDefault: () => { prevented = true; } };
    for (const entry of this.listeners[type] || []) entry.listener(event);
    this.listeners[type] = (this.listeners[type] || []).filter((entry) => !entry.once);
    return prevented;
  }
  focus() { this.ownerDocument.activeElement = this; this.fire("focus"); }
  blur() { this.ownerDocument.activeElement = null; this.fire("blur"); }
}

// A context with a document holding the elements of ids, and a window whose dispatched events
// are kept in `events`.
export function fakePage({ ids = [], search = "", protocol = "https:", coarse = false } = {}) {
  const document = {
    activeElement: null,
    elements: {},
    created: [],
    getElementById(id) { return document.elements[id] || null; },
    createElement(tag) {
      const element = new FakeElement(tag, document);
      document.created.push(element);
      return element;
    },
    querySelectorAll: () => [],
  };
  for (const id of ids) {
    document.elements[id] = new FakeElement(id === "typing" ? "input" : "div", document);
    document.elements[id].id = id;
  }
  document.body = new FakeElement("body", document);
  document.head = new FakeElement("head", document);
  const events = [];
  const opened = [];
  // The timers run when the test says (runTimers), in the order they were set.
  const timers = new Map();
  let timerIds = 0;
  const runTimers = () => {
    for (const [id, run] of [...timers]) {
      timers.delete(id);
      run();
    }
  };
  const media = { query: "(pointer: coarse)", matches: coarse, listeners: {},
                  addEventListener(type, l) { (this.listeners[type] ||= []).push(l); } };
  const window = {
    location: { search, protocol },
    matchMedia: (query) => (query === media.query ? media : { matches: false }),
    dispatchEvent: (event) => events.push(event),
    open: (url, target) => opened.push([url, target]),
    listeners: {},
    addEventListener(type, listener, capture) {
      (window.listeners[type] ||= []).push(listener);
      (window.capture ||= {})[type] = capture;
    },
    KeyboardEvent: class {
      constructor(type, init) { Object.assign(this, init, { type }); }
    },
    setTimeout: (run) => { timers.set(++timerIds, run); return timerIds; },
    clearTimeout: (id) => timers.delete(id),
    URLSearchParams, Promise, Uint8Array, Uint8ClampedArray, Uint32Array, atob, Array, Object,
    Error, console, document,
    // StrykerJS's mutated scripts read their mutant from here.
    process: { env: { __STRYKER_ACTIVE_MUTANT__: process.env.__STRYKER_ACTIVE_MUTANT__ } },
  };
  // As in a browser, the window is the scripts' global object.
  window.window = window;
  window.self = window;
  const context = vm.createContext(window);
  return { context, window, document, events, opened, media, timers, runTimers };
}

export function load(page, file) {
  vm.runInContext(readFileSync(new URL(file, root), "utf8"), page.context, { filename: file });
}
