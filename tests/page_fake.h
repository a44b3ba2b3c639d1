#pragma once
// A page of plain records for the browser host's and the page printer's tests: the functions of
// platform/web/page_bridge.h, linked into the native tests, keep what the program hands the page
// and answer from a clock and a canvas size the test sets.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/page_bridge.h"

namespace curvarium::testing {

struct PagePaintCall {
    double atMs;  // the page's clock
    int width, height, left, top, x0, y0, x1, y1;
    bool clear;
    std::vector<std::uint32_t> rgba;
};

struct PageOffer {
    std::string kind, name;
    int width, height;
    std::vector<std::uint32_t> pixels;
};

struct PageWaitCall {
    bool waiting;
    std::uint32_t serial;
    double beganMs;
};

struct PageReportText {
    double x, baseline;
    std::string utf8;
    double advance, height;
    bool bold, italic, underline;
};

struct PageReportPicture {
    double x, y, width, height;
    int pixelsWide, pixelsHigh;
};

struct PageReportEnd {
    std::string pdfName, textName, title, text;
};

// Every report drawn, from its PageReportBegin on.
struct PageReportRecord {
    double sheetWidth = 0, sheetHeight = 0;
    int sheets = 1;
    std::vector<PageReportText> texts;
    std::vector<PageReportPicture> pictures;
    bool ended = false;
    PageReportEnd end;
};

struct PageFake {
    // The page's clock: a sleep moves it on by the time slept; onSleep runs in each sleep, as
    // the page's event loop would (a key arriving, the canvas changing size), and may have the
    // page wake the program after wakeAfterMs instead.
    double nowMs = 10000;
    int clockReads = 0;
    std::vector<double> sleeps;
    std::function<void()> onSleep;
    double wakeAfterMs = -1;
    int canvasWidth = 1024, canvasHeight = 768;

    PageKeyHandler onKey = nullptr;
    void* keyHost = nullptr;
    void* attachedHost = nullptr;

    std::vector<PagePaintCall> paints;
    int wakes = 0, beeps = 0, fullScreenToggles = 0, stops = 0;
    bool audioOn = false;
    std::vector<std::vector<double>> tones;
    std::vector<std::string> announced;
    std::vector<PageOffer> offers;
    std::vector<PageWaitCall> waits;
    std::vector<std::string> prompts;

    std::string studentName;
    std::vector<PageReportRecord> reports;

    // The menu's fields the page starts the program with (from its address or its storage), and
    // what the program hands back: each time, the fields with whether the page keeps them; the
    // lines of the values left out.
    std::vector<std::pair<std::string, std::string>> startFields;
    struct HandedFields {
        std::vector<std::pair<std::string, std::string>> fields;
        bool keep;
    };
    std::vector<HandedFields> handed;
    std::vector<std::string> fieldNotes;
    // What the page was told at the end: the refusal of its address, the exit code.
    std::vector<std::string> refused;
    std::vector<int> ended;

    // A key event of the page, through the listener the host set up; whether it was kept from
    // the browser.
    bool Key(const char* key, const char* code, bool ctrl = false, bool alt = false) {
        return onKey && onKey(keyHost, key, code, ctrl, alt);
    }
};

// The page of the running test, set afresh by each PageFakeTest.
PageFake& Page();
void ResetPage();

class PageFakeTest : public ::testing::Test {
  protected:
    PageFakeTest() { ResetPage(); }
};

}  // namespace curvarium::testing
