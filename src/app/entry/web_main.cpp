// curvarium in the browser: the program on the page's canvas.
//
// The page hands over the address's settings as the window's settings (letter=... becomes the
// command-line tail, adapter=... CURVARIUM_ADAPTER, trace=... CURVARIUM_TRACE_MS, screen_copy=...
// CURVARIUM_SCREEN_COPY), and the menu's fields from the address (F=X^2-2&xleft=-5) or as the
// page's storage kept them; a setting that cannot be used is shown on the page in one line, in
// Spanish, with a button that starts with the defaults, and nothing starts. There is no command
// interpreter (F10 tells the user it cannot be started); each report is offered as a PDF
// document that the page can also print, and as text; each CGA screen copy also as a PNG file.

#include <emscripten.h>

#include <string>
#include <vector>

#include "app/entry/page_program.h"
#include "platform/web/web_host.h"

// The page reads the text cells through this (its tests compare them with the headless PC's).
extern "C" EMSCRIPTEN_KEEPALIVE const char* curvarium_text_cells(void* host) {
    return host ? static_cast<curvarium::WebHost*>(host)->TextCells() : "";
}

// Whether the screen is in its text mode (the page's screen-reader mirror reads it differently).
extern "C" EMSCRIPTEN_KEEPALIVE int curvarium_text_mode(void* host) {
    return host && static_cast<curvarium::WebHost*>(host)->InTextMode() ? 1 : 0;
}

// A key of the page's key bar: the PC's key as the program's prompt named it.
extern "C" EMSCRIPTEN_KEEPALIVE void curvarium_press_key(void* host, int extended, int code) {
    if (host)
        static_cast<curvarium::WebHost*>(host)->PressKey(
            {extended != 0, static_cast<std::uint8_t>(code)});
}

int main(int argc, char** argv) {
    return curvarium::PageProgram({argv + 1, argv + argc});
}
