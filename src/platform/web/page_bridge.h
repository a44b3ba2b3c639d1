#pragma once
// The few things the browser host asks of its page (web/shell.html): draw the screen on the
// canvas, sleep until a key or a timeout, beep, offer a file for download, and tell a test where
// the program stands. Only the browser build has these.

#include <cstdint>

namespace curvarium {

// The canvas's size in device pixels, kept equal to its size on the page.
void PageFitCanvas(int& width, int& height);

// Shows a screen of width x height pixels (0xRRGGBB) in the rectangle (x, y, w, h) of the canvas:
// first enlarged by whole factors kx, ky without smoothing, then smoothed down to the rectangle.
void PageShow(const std::uint32_t* pixels, int width, int height, int x, int y, int w, int h,
              int kx, int ky);

// Gives the page's event loop a turn (the picture is painted, events are handled) for at most
// ms milliseconds; a key press ends the sleep at once.
void PageSleep(double ms);
// Ends a PageSleep in progress (a key has arrived).
void PageWake();

void PageBeep();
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

// The program has ended with this exit code.
void PageEnded(int exitCode);

double PageNowMs();

}  // namespace curvarium
