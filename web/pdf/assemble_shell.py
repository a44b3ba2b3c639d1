#!/usr/bin/env python3
"""Puts the page's own scripts and what the page needs to make its reports' PDF documents into the
page's shell, so that the page stays one self-contained file: the PDF library, the drawing of the
sheets and the four DejaVu Sans Mono faces, cut down to the code page 437 characters the printer
can print (a tenth of their size) and written as base64 TrueType; then the page's scripts
(web/page/*.js), page.js first (it makes window.curvarium, which the others extend), the others
in the order of their names.

assemble_shell.py SHELL_IN SHELL_OUT JSPDF_JS REPORT_PDF_JS REGULAR BOLD OBLIQUE BOLD_OBLIQUE PAGE_JS...
"""

import base64
import io
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

MARKER = "<!-- the report's PDF: library, drawing and faces -->"
SCRIPTS_MARKER = "<!-- the page's scripts -->"
FACES = ("normal", "bold", "italic", "bolditalic")


def printable_characters():
    # Everything the printer prints as a character: 32-126 and 128-255 of code page 437.
    return (bytes(range(0x20, 0x7F)) + bytes(range(0x80, 0x100))).decode("cp437")


def cut_down(path, text):
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def inline_script(source, attributes=""):
    # A script element ends at the first "</script", wherever it stands.
    if "</script" in source.lower():
        raise SystemExit("assemble_shell: a script holds </script and cannot be put inline")
    return "<script" + attributes + ">\n" + source + "\n</script>"


def main(argv):
    if len(argv) < 10:
        raise SystemExit(__doc__)
    shell_in, shell_out, jspdf, report_pdf = argv[1:5]
    text = printable_characters()
    fonts = {face: base64.b64encode(cut_down(path, text)).decode("ascii")
             for face, path in zip(FACES, argv[5:9])}
    with open(shell_in, encoding="utf-8") as f:
        shell = f.read()
    for marker in (MARKER, SCRIPTS_MARKER):
        if shell.count(marker) != 1:
            raise SystemExit("assemble_shell: the shell must hold the marker once: " + marker)
    with open(jspdf, encoding="utf-8") as f:
        library = f.read()
    with open(report_pdf, encoding="utf-8") as f:
        drawing = f.read()
    # The library is kept as text and run at the first report (report_pdf.js), so that the page
    # does not compile it before the program's first frame.
    parts = [inline_script(library, ' type="text/plain" id="curvarium-jspdf"'),
             inline_script("window.curvariumFonts = " + json.dumps(fonts) + ";"),
             inline_script(drawing)]
    page_scripts = sorted(argv[9:], key=lambda path: (os.path.basename(path) != "page.js",
                                                      os.path.basename(path)))
    scripts = []
    for path in page_scripts:
        with open(path, encoding="utf-8") as f:
            scripts.append(inline_script(f.read()))
    shell = shell.replace(MARKER, "\n".join(parts))
    with open(shell_out, "w", encoding="utf-8") as f:
        f.write(shell.replace(SCRIPTS_MARKER, "\n".join(scripts)))


if __name__ == "__main__":
    main(sys.argv)
