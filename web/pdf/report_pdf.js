"use strict";
// The report on paper. The program's printer lays each report out on A4 sheets (runs of text
// and pictures at their places, in points from the top left corner of a sheet, the same layout
// as the desktop's PDF printer); this draws those sheets as a PDF document the way the desktop
// does: DejaVu Sans Mono stretched across to the printer's pitch, each screen dot of a picture a
// sharp rectangle. jsPDF (web/pdf/package.json) writes the document; the four faces are the code
// page 437 characters of Debian's DejaVu Sans Mono, put into the page when it is built
// (window.curvariumFonts, base64 TrueType), with the library's text (#curvarium-jspdf).
window.curvariumReportPdf = (() => {
  const kFamily = "DejaVuSansMono";

  // What the printer puts on the sheets of one report, as it goes.
  class Sheets {
    constructor() {
      this.begin(0, 0);
    }
    begin(width, height) {
      this.width = width;
      this.height = height;
      this.sheets = [[]];
    }
    text(x, baseline, text, advance, height, bold, italic, underline) {
      this.sheets[this.sheets.length - 1].push(
          { kind: "text", x, baseline, text, advance, height, bold, italic, underline });
    }
    picture(x, y, width, height, pixels, wide, high) {
      this.sheets[this.sheets.length - 1].push(
          { kind: "picture", x, y, width, height, pixels, wide, high });
    }
    nextSheet() {
      this.sheets.push([]);
    }
    // The report so far, leaving the collector empty for the next one.
    take() {
      const report = { width: this.width, height: this.height, sheets: this.sheets };
      this.begin(0, 0);
      return report;
    }
  }

  // A picture of 0xRRGGBB pixels as an opaque PNG file (which jsPDF puts in a document as an RGB
  // image without a mask); the page's screen copies are offered as these too.
  function pngOf(pixels, wide, high) {
    const canvas = document.createElement("canvas");
    canvas.width = wide;
    canvas.height = high;
    const image = new ImageData(wide, high);
    const rgba = new Uint32Array(image.data.buffer);
    for (let i = 0; i < pixels.length; ++i) {
      const p = pixels[i];
      rgba[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
    }
    canvas.getContext("2d").putImageData(image, 0, 0);
    // toBlob waits for an idle moment of the page, which a running program does not leave: the
    // file came about a second after F12. The synchronous encoder takes a few milliseconds.
    const url = canvas.toDataURL("image/png");
    const comma = url.indexOf(",");
    if (!url.startsWith("data:image/png;base64,") || comma < 0)
      return Promise.reject(new Error("the picture could not be made a PNG file"));
    const text = atob(url.slice(comma + 1));
    const png = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) png[i] = text.charCodeAt(i);
    return Promise.resolve(png);
  }

  // jsPDF, run from the page's copy of it at the first report.
  function library() {
    if (!window.jspdf) {
      const script = document.createElement("script");
      script.textContent = document.getElementById("curvarium-jspdf").textContent;
      document.head.appendChild(script);
    }
    return window.jspdf;
  }

  function faceOf(bold, italic) {
    return bold ? (italic ? "bolditalic" : "bold") : (italic ? "italic" : "normal");
  }

  // The PDF document of a report (Sheets.take()), as bytes.
  async function makePdf(report) {
    const sheets = report.sheets.slice();
    // A sheet begun by the last form feed and never printed on is not printed.
    if (sheets.length > 1 && sheets[sheets.length - 1].length === 0) sheets.pop();
    const doc = new (library().jsPDF)({ unit: "pt", format: [report.width, report.height],
                                         orientation: "portrait", compress: true });
    doc.setProperties({ title: report.title || "CURVARIUM", creator: "CURVARIUM" });
    for (const [face, data] of Object.entries(window.curvariumFonts)) {
      const file = `${kFamily}-${face}.ttf`;
      doc.addFileToVFS(file, data);
      doc.addFont(file, kFamily, face, "Identity-H");
    }
    doc.setFont(kFamily, "normal");
    // The width of one character cell at size 1, to stretch the face to the printer's pitch.
    const cell = doc.getStringUnitWidth("0") || 0.6;
    for (const [index, marks] of sheets.entries()) {
      if (index > 0) doc.addPage([report.width, report.height], "portrait");
      for (const mark of marks) {
        if (mark.kind === "text") {
          const size = mark.height * 0.9;
          doc.setFont(kFamily, faceOf(mark.bold, mark.italic));
          doc.setFontSize(size);
          doc.text(mark.text, mark.x, mark.baseline,
                   { horizontalScale: mark.advance / (cell * size), baseline: "alphabetic" });
          if (mark.underline) {
            doc.setLineWidth(0.5);
            const end = mark.x + mark.advance * Array.from(mark.text).length;
            doc.line(mark.x, mark.baseline + 1.5, end, mark.baseline + 1.5);
          }
        } else {
          const png = await pngOf(mark.pixels, mark.wide, mark.high);
          doc.addImage(png, "PNG", mark.x, mark.y, mark.width, mark.height, undefined, "FAST");
        }
      }
    }
    return new Uint8Array(doc.output("arraybuffer"));
  }

  // Opens the browser's print dialog on a PDF document (a blob: address). The document is
  // loaded into a frame of the page and the frame is printed, which Chromium-based browsers do
  // with their PDF viewer. A browser that refuses (a frame it does not let the page reach)
  // shows the document in a new tab instead, whose print command prints it. Returns the road
  // taken: "dialog" or "tab".
  function printPdf(url) {
    // A page opened from disk is an origin of its own, which cannot reach into the frame: the
    // document opens in a new tab at once, while the click still allows a new tab.
    if (window.location.protocol === "file:") {
      window.open(url, "_blank");
      return Promise.resolve("tab");
    }
    const old = document.getElementById("print-frame");
    if (old) old.remove();
    const frame = document.createElement("iframe");
    frame.id = "print-frame";
    frame.title = "Informe para imprimir";
    // Out of sight, but laid out: a frame that is not displayed loads no PDF viewer.
    frame.style.cssText =
        "position:fixed;right:0;bottom:0;width:1px;height:1px;border:0;opacity:0;pointer-events:none";
    return new Promise((resolve) => {
      frame.addEventListener("load", () => {
        try {
          frame.contentWindow.focus();
          frame.contentWindow.print();
          resolve("dialog");
        } catch (refused) {
          frame.remove();
          window.open(url, "_blank");
          resolve("tab");
        }
      }, { once: true });
      frame.src = url;
      document.body.appendChild(frame);
    });
  }

  return { Sheets, makePdf, printPdf, pngOf };
})();
