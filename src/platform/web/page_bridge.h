#pragma once
// The few things the browser host asks of its page (web/shell.html): draw the screen on the
// canvas, sleep until a key or a timeout, beep, offer a file for download, and tell a test where
// the program stands. Only the browser build has these.

#include <cstdint>
#include <string>

namespace curvarium {

// The page's key presses go to onKey(host, key, code, ctrl, alt) (KeyboardEvent's key and code),
// which says whether the page keeps the browser from acting on the event; a null onKey stops
// them.
using PageKeyHandler = bool (*)(void* host, const char* key, const char* code, bool ctrl, bool alt);
void PageListenKeys(PageKeyHandler onKey, void* host);

// The canvas's size in device pixels, kept equal to its size on the page.
void PageFitCanvas(int& width, int& height);

// Paints the part [x0, x1) x [y0, y1) of a picture of width x height pixels (RGBA bytes, as a
// canvas holds them) that stands at (left, top) of the canvas; clear blacks the whole canvas
// first (the bars around the picture).
void PagePaint(const std::uint32_t* rgba, int width, int height, int left, int top, int x0, int y0,
               int x1, int y1, bool clear);

// Gives the page's event loop a turn (the picture is painted, events are handled) for at most
// ms milliseconds; a key press ends the sleep at once.
void PageSleep(double ms);
// Ends a PageSleep in progress (a key has arrived).
void PageWake();

void PageBeep();
// The audio graph: whether the page's switch is on; a list of count tones (five numbers each:
// start and length in ms, frequency, pan, timbre) to play from now on; stopping it; a text for
// the screen reader to say at once.
bool PageAudioGraphOn();
void PagePlayTones(const double* numbers, std::uint32_t count);
void PageStopTones();
void PageAnnounce(const char* utf8);
void PageToggleFullScreen();

// Offers bytes for download under a file name, replacing an earlier offer of the same kind.
void PageOfferFile(const char* kind, const char* fileName, const char* mimeType,
                   const std::uint8_t* data, std::uint32_t size);
// Offers a picture (0xRRGGBB pixels) as a PNG file.
void PageOfferPng(const char* kind, const char* fileName, const std::uint32_t* pixels, int width,
                  int height);

// Tells the page about the host: its address (for the text-cell query), whether the program is
// waiting for a key, how many key waits began so far and when the latest began (PageNowMs).
void PageAttachHost(void* host);
void PageSetWaiting(bool waiting, std::uint32_t waitSerial, double beganMs);
// What the wait about to begin asks for (platform/pc/key_prompt.h, as JSON): the page's key bar
// and its screen-reader mirror follow it.
void PageSetPrompt(const char* json);

// The program has ended with this exit code.
void PageEnded(int exitCode);
// The address holds a setting that cannot be used: the page shows the message and nothing runs.
void PageRefused(const char* message);

double PageNowMs();

// The sheets of the report being printed, as the printer lays them out (points from the top
// left corner of the sheet): the page draws them as a PDF document. A run of text starts at x
// with its baseline at baseline, each character one cell of advance.
void PageReportBegin(double sheetWidth, double sheetHeight);
void PageReportText(double x, double baseline, const char* utf8, double advance, double height,
                    bool bold, bool italic, bool underline);
// A picture (0xRRGGBB pixels) stretched over the box at (x, y).
void PageReportPicture(double x, double y, double width, double height, const std::uint32_t* pixels,
                       int pixelsWide, int pixelsHigh);
void PageReportNextSheet();
// The report is over: the page offers its document, titled title, as pdfName and the text as
// textName.
void PageReportEnd(const char* pdfName, const char* textName, const char* title,
                   const std::uint8_t* text, std::uint32_t size);

// The menu's fields the page starts with (from its address, or as its storage kept them), by
// name and value (UTF-8): how many, and the name or the value of the i-th (0-based).
int PageStartFieldCount();
std::string PageStartField(int index, bool value);
// The fields as they stand, for the page's link; kept in its storage too when keep (they have
// changed).
void PageFields(const char* const* names, const char* const* values, int count, bool keep);
// The student's name as typed in the page's bar (UTF-8); empty when none.
std::string PageStudentName();
// Values the page's fields could not take, one line each (UTF-8, split by newlines).
void PageFieldNotes(const char* lines);

}  // namespace curvarium
