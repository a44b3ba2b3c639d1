/*
 * Connects the C++ program to the JavaScript object Module.curvariumPage. The C++ wrappers turn
 * bools into ints, and the JavaScript bodies turn heap addresses into strings and arrays. Blocks
 * of data are copied out of the heap, except the pixels to paint, which the page sees in place.
 * Text from the page takes two calls, one for its size in bytes and one to fill a buffer of that
 * size. Keys travel the other way, from a window listener to one registered handler, and PageSleep
 * is the call that suspends the program.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// The JavaScript halves. The page (web/shell.html) owns the canvas and the download bar; these
// functions only reach into Module.curvariumPage, which the page fills in before the program
// starts.

// clang-format off
EM_JS(void, curvarium_page_fit, (int* width, int* height), {
    const page = Module.curvariumPage;
    const size = page.fitCanvas();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});

// The array is a view of the program's memory, not a copy, so paint must be finished with it on
// return: later the pixels may change, or a growing heap may detach the view.
EM_JS(void, curvarium_page_paint, (const void* rgba, int width, int height, int left, int top,
                                   int x0, int y0, int x1, int y1, int clear), {
    Module.curvariumPage.paint(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                               width, height, left, top, x0, y0, x1, y1, clear != 0);
});

// The C++ stack is suspended until the promise settles, which needs a build with Asyncify or JSPI.
EM_ASYNC_JS(void, curvarium_page_sleep, (double ms), {
    await Module.curvariumPage.sleep(ms);
});

EM_JS(void, curvarium_page_wake, (), { Module.curvariumPage.wake(); });
EM_JS(void, curvarium_page_beep, (), { Module.curvariumPage.beep(); });
EM_JS(int, curvarium_page_audio_on, (), { return Module.curvariumPage.audioGraph.on ? 1 : 0; });
// count is a number of groups of five doubles, not of doubles: 3 groups copy 15 elements. The
// shift by 3 turns a byte address into an index of HEAPF64.
EM_JS(void, curvarium_page_play_tones, (const double* numbers, unsigned count), {
    Module.curvariumPage.audioGraph.play(HEAPF64.slice(numbers >> 3, (numbers >> 3) + count * 5));
});
EM_JS(void, curvarium_page_stop_tones, (), { Module.curvariumPage.audioGraph.stop(); });
// UTF8ToString reads up to the terminating zero and makes a JavaScript string, so the caller's
// buffer need not outlive the call.
EM_JS(void, curvarium_page_announce, (const char* text), {
    Module.curvariumPage.audioGraph.announce(UTF8ToString(text));
});
EM_JS(void, curvarium_page_full_screen, (), { Module.curvariumPage.toggleFullScreen(); });

// HEAPU8 is indexed by bytes, so the address needs no shift. The slice is a copy, which the page
// can keep after the caller frees data.
EM_JS(void, curvarium_page_offer_file, (const char* kind, const char* name, const char* mime,
                                        const void* data, unsigned size), {
    Module.curvariumPage.offerFile(UTF8ToString(kind), UTF8ToString(name), UTF8ToString(mime),
                                   HEAPU8.slice(data, data + size));
});

// Copies width * height whole pixels. The shift by 2 drops the low address bits, so pixels must be
// aligned to 4 bytes.
EM_JS(void, curvarium_page_offer_png, (const char* kind, const char* name, const void* pixels,
                                       int width, int height), {
    Module.curvariumPage.offerPng(UTF8ToString(kind), UTF8ToString(name),
                                  HEAPU32.slice(pixels >> 2, (pixels >> 2) + width * height),
                                  width, height);
});

EM_JS(void, curvarium_page_attach, (void* host), { Module.curvariumPage.attach(host); });
EM_JS(void, curvarium_page_waiting, (int waiting, unsigned serial, double began), {
    Module.curvariumPage.setWaiting(waiting != 0, serial, began);
});
EM_JS(void, curvarium_page_prompt, (const char* json), {
    Module.curvariumPage.setPrompt(UTF8ToString(json));
});
EM_JS(void, curvarium_page_ended, (int code), { Module.curvariumPage.ended(code); });
EM_JS(void, curvarium_page_refused, (const char* message), {
    Module.curvariumPage.refused(UTF8ToString(message));
});

EM_JS(void, curvarium_page_report_begin, (double width, double height), {
    Module.curvariumPage.report.begin(width, height);
});
EM_JS(void, curvarium_page_report_text, (double x, double baseline, const char* utf8,
                                         double advance, double height, int bold, int italic,
                                         int underline), {
    Module.curvariumPage.report.text(x, baseline, UTF8ToString(utf8), advance, height, bold != 0,
                                     italic != 0, underline != 0);
});
// wide and high count the pixels and alone set the size of the copy, 100 by 50 being 5000
// elements; width and height are separate measures handed on unchanged.
EM_JS(void, curvarium_page_report_picture, (double x, double y, double width, double height,
                                            const void* pixels, int wide, int high), {
    Module.curvariumPage.report.picture(x, y, width, height,
                                        HEAPU32.slice(pixels >> 2, (pixels >> 2) + wide * high),
                                        wide, high);
});
EM_JS(void, curvarium_page_report_next_sheet, (), { Module.curvariumPage.report.nextSheet(); });
// Goes to reportEnd on the page itself, not to its report object like the other report calls. The
// text comes with its size, so it needs no terminating zero.
EM_JS(void, curvarium_page_report_end, (const char* pdfName, const char* textName,
                                        const char* title, const void* text, unsigned size), {
    Module.curvariumPage.reportEnd(UTF8ToString(pdfName), UTF8ToString(textName),
                                   UTF8ToString(title), HEAPU8.slice(text, text + size));
});
// The count, size and copy functions each call start() afresh, so it has to return the same fields
// each time for index and size to stay valid.
EM_JS(int, curvarium_page_start_field_count, (), {
    return Module.curvariumPage.fields.start().length;
});
// A start field's name or value as UTF-8 bytes: first their number, then copied into a buffer
// of that size.
EM_JS(int, curvarium_page_start_field_size, (int index, int value), {
    const text = String(Module.curvariumPage.fields.start()[index][value ? 1 : 0]);
    return new TextEncoder().encode(text).length;
});
// Writes exactly the bytes counted by the size function, with no terminating zero and no check of
// the buffer's length.
EM_JS(void, curvarium_page_start_field_copy, (int index, int value, char* buffer), {
    const text = String(Module.curvariumPage.fields.start()[index][value ? 1 : 0]);
    HEAPU8.set(new TextEncoder().encode(text), buffer);
});
// names and values are arrays of 4-byte addresses, so element i is at (names >> 2) + i in HEAPU32.
// The strings are all converted before changed is called; a count of 0 passes an empty list.
EM_JS(void, curvarium_page_fields, (const char* const* names, const char* const* values,
                                    int count, int keep), {
    const fields = [];
    for (let i = 0; i < count; ++i)
        fields.push([UTF8ToString(HEAPU32[(names >> 2) + i]),
                     UTF8ToString(HEAPU32[(values >> 2) + i])]);
    Module.curvariumPage.fields.changed(fields, keep !== 0);
});
EM_JS(int, curvarium_page_student_size, (), {
    return new TextEncoder().encode(Module.curvariumPage.fields.student()).length;
});
// The buffer must hold as many bytes as the size function gave; no terminating zero is added.
EM_JS(void, curvarium_page_student_copy, (char* buffer), {
    HEAPU8.set(new TextEncoder().encode(Module.curvariumPage.fields.student()), buffer);
});
EM_JS(void, curvarium_page_field_notes, (const char* lines), {
    Module.curvariumPage.fields.notes(UTF8ToString(lines));
});
// clang-format on

namespace curvarium {
namespace {

// The one listener of the page's keys.
struct KeyListener {
    // Null when nobody listens.
    PageKeyHandler onKey = nullptr;
    void* host = nullptr;
};
// Its address is registered with Emscripten as user data, so it lives as long as the program.
KeyListener keyListener;

// EM_TRUE makes Emscripten cancel the browser's own action for the key, so the handler should
// return true just for keys it used. The key and code strings belong to the event and have to be
// copied to outlast the call.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* listener) {
    const KeyListener& l = *static_cast<const KeyListener*>(listener);
    return l.onKey && l.onKey(l.host, event->key, event->code, event->ctrlKey, event->altKey)
               ? EM_TRUE
               : EM_FALSE;
}

}  // namespace

// A second call replaces the first handler, and a null onKey removes the listener. The handler is
// stored before it is registered, so the first event already finds it. Listening on the window in
// the capture phase gets keys whichever element has the focus, ahead of that element's own
// listeners.
void PageListenKeys(PageKeyHandler onKey, void* host) {
    keyListener = KeyListener{onKey, host};
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, onKey ? &keyListener : nullptr,
                                    EM_TRUE, onKey ? OnKeyDown : nullptr);
}

// The page stores both numbers through these addresses; shifted by 2, byte address 1024 is element
// 256 of HEAP32.
void PageFitCanvas(int& width, int& height) {
    curvarium_page_fit(&width, &height);
}

// The page reads the pixels as bytes, lowest first, as WebAssembly is little-endian: 0xFF332211
// arrives as 11 22 33 FF.
void PagePaint(const std::uint32_t* rgba, int width, int height, int left, int top, int x0, int y0,
               int x1, int y1, bool clear) {
    curvarium_page_paint(rgba, width, height, left, top, x0, y0, x1, y1, clear ? 1 : 0);
}

// The browser handles events during the wait, so the key handler can run, and change what it
// shares with the caller, before this returns.
void PageSleep(double ms) {
    curvarium_page_sleep(ms);
}

void PageWake() {
    curvarium_page_wake();
}

void PageBeep() {
    curvarium_page_beep();
}

bool PageAudioGraphOn() {
    return curvarium_page_audio_on() != 0;
}

void PagePlayTones(const double* numbers, std::uint32_t count) {
    curvarium_page_play_tones(numbers, count);
}

void PageStopTones() {
    curvarium_page_stop_tones();
}

void PageAnnounce(const char* utf8) {
    curvarium_page_announce(utf8);
}

void PageToggleFullScreen() {
    curvarium_page_full_screen();
}

void PageOfferFile(const char* kind, const char* fileName, const char* mimeType,
                   const std::uint8_t* data, std::uint32_t size) {
    curvarium_page_offer_file(kind, fileName, mimeType, data, size);
}

void PageOfferPng(const char* kind, const char* fileName, const std::uint32_t* pixels, int width,
                  int height) {
    curvarium_page_offer_png(kind, fileName, pixels, width, height);
}

// JavaScript receives the address as a plain number; nothing here keeps host alive.
void PageAttachHost(void* host) {
    curvarium_page_attach(host);
}

void PageSetWaiting(bool waiting, std::uint32_t waitSerial, double beganMs) {
    curvarium_page_waiting(waiting ? 1 : 0, waitSerial, beganMs);
}

void PageSetPrompt(const char* json) {
    curvarium_page_prompt(json);
}

void PageEnded(int exitCode) {
    curvarium_page_ended(exitCode);
}

void PageRefused(const char* message) {
    curvarium_page_refused(message);
}

double PageNowMs() {
    return emscripten_get_now();
}

void PageReportBegin(double sheetWidth, double sheetHeight) {
    curvarium_page_report_begin(sheetWidth, sheetHeight);
}

void PageReportText(double x, double baseline, const char* utf8, double advance, double height,
                    bool bold, bool italic, bool underline) {
    curvarium_page_report_text(x, baseline, utf8, advance, height, bold ? 1 : 0, italic ? 1 : 0,
                               underline ? 1 : 0);
}

void PageReportPicture(double x, double y, double width, double height, const std::uint32_t* pixels,
                       int pixelsWide, int pixelsHigh) {
    curvarium_page_report_picture(x, y, width, height, pixels, pixelsWide, pixelsHigh);
}

void PageReportNextSheet() {
    curvarium_page_report_next_sheet();
}

void PageReportEnd(const char* pdfName, const char* textName, const char* title,
                   const std::uint8_t* text, std::uint32_t size) {
    curvarium_page_report_end(pdfName, textName, title, text, size);
}

int PageStartFieldCount() {
    return curvarium_page_start_field_count();
}

// The size counts UTF-8 bytes, not characters: "ñ" needs 2. Neither call suspends, so no browser
// event can change the field between them. index must be below PageStartFieldCount(), as the
// JavaScript looks it up unchecked.
std::string PageStartField(int index, bool value) {
    std::string text(
        static_cast<std::size_t>(curvarium_page_start_field_size(index, value ? 1 : 0)), '\0');
    // An empty text has no bytes to fetch, so the second call is skipped.
    if (!text.empty()) curvarium_page_start_field_copy(index, value ? 1 : 0, text.data());
    return text;
}

// Both arrays need count entries, each a zero-terminated string; they can be freed after the call.
void PageFields(const char* const* names, const char* const* values, int count, bool keep) {
    curvarium_page_fields(names, values, count, keep ? 1 : 0);
}

// Works in two steps like PageStartField, again with no chance for the page to change the name in
// between.
std::string PageStudentName() {
    std::string name(static_cast<std::size_t>(curvarium_page_student_size()), '\0');
    if (!name.empty()) curvarium_page_student_copy(name.data());
    return name;
}

void PageFieldNotes(const char* lines) {
    curvarium_page_field_notes(lines);
}

}  // namespace curvarium
