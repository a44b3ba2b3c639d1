// The recording page of tests/page_fake.h.

#include "page_fake.h"

#include <stdexcept>

namespace curvarium {
namespace {

// Stands in for the browser page in native tests: one record for the whole process, into which the
// bridge functions copy what the program hands over and from which they answer the clock, the
// canvas size, the start fields and the student's name. A report is the one exchange with an order
// to keep: it is begun, takes texts, pictures and sheet turns, and is ended, and a call outside
// that order throws. The record outlives a test, so it has to be reset before the next one.
testing::PageFake page;

// The last report, as long as it has not ended. The reference holds only until the next
// PageReportBegin, which may move the vector's elements.
testing::PageReportRecord& OpenReport() {
    if (page.reports.empty() || page.reports.back().ended)
        throw std::logic_error("the page is handed a report it was not told of");
    return page.reports.back();
}

}  // namespace

testing::PageFake& testing::Page() {
    return page;
}

// Assigning over the same object keeps references from Page() valid, and also drops the key
// listener and host pointers, so a later key cannot reach the host of a finished test.
void testing::ResetPage() {
    page = PageFake{};
}

void PageListenKeys(PageKeyHandler onKey, void* host) {
    page.onKey = onKey;
    page.keyHost = host;
}

void PageFitCanvas(int& width, int& height) {
    width = page.canvasWidth;
    height = page.canvasHeight;
}

// Copies width * height pixels whatever part x0 to y1 names, so the caller's buffer must hold the
// whole picture. The factors are widened before multiplying, which keeps the product out of int.
void PagePaint(const std::uint32_t* rgba, int width, int height, int left, int top, int x0, int y0,
               int x1, int y1, bool clear) {
    page.paints.push_back(
        {page.nowMs, width, height, left, top, x0, y0, x1, y1, clear,
         std::vector<std::uint32_t>(
             rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height))});
}

// The asked time is recorded, not the time slept. onSleep runs before the clock moves, so it sees
// the time the sleep began and can still set wakeAfterMs: for a sleep of 16, a wake after 5 moves
// the clock by 5, one after 20 by the full 16. The wake serves one sleep, then goes back to -1.
void PageSleep(double ms) {
    page.sleeps.push_back(ms);
    if (page.onSleep) page.onSleep();
    page.nowMs += page.wakeAfterMs >= 0 && page.wakeAfterMs < ms ? page.wakeAfterMs : ms;
    page.wakeAfterMs = -1;
}

void PageWake() {
    ++page.wakes;
}

void PageBeep() {
    ++page.beeps;
}

bool PageAudioGraphOn() {
    return page.audioOn;
}

// Each tone is five numbers in a row, so a count of 2 copies ten.
void PagePlayTones(const double* numbers, std::uint32_t count) {
    page.tones.emplace_back(numbers, numbers + 5 * count);
}

void PageStopTones() {
    ++page.stops;
}

void PageAnnounce(const char* utf8) {
    page.announced.emplace_back(utf8);
}

void PageToggleFullScreen() {
    ++page.fullScreenToggles;
}

void PageOfferFile(const char*, const char*, const char*, const std::uint8_t*, std::uint32_t) {
    throw std::logic_error("the host offers no plain files");
}

void PageOfferPng(const char* kind, const char* fileName, const std::uint32_t* pixels, int width,
                  int height) {
    page.offers.push_back(
        {kind, fileName, width, height,
         std::vector<std::uint32_t>(
             pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height))});
}

void PageAttachHost(void* host) {
    page.attachedHost = host;
}

void PageSetWaiting(bool waiting, std::uint32_t waitSerial, double beganMs) {
    page.waits.push_back({waiting, waitSerial, beganMs});
}

void PageSetPrompt(const char* json) {
    page.prompts.emplace_back(json);
}

void PageEnded(int exitCode) {
    page.ended.push_back(exitCode);
}

void PageRefused(const char* message) {
    page.refused.emplace_back(message);
}

// Reading does not move the clock: a loop that polls it without sleeping would see the same time
// for ever.
double PageNowMs() {
    ++page.clockReads;
    return page.nowMs;
}

void PageReportBegin(double sheetWidth, double sheetHeight) {
    if (!page.reports.empty() && !page.reports.back().ended)
        throw std::logic_error("a report begins inside another");
    page.reports.emplace_back();
    page.reports.back().sheetWidth = sheetWidth;
    page.reports.back().sheetHeight = sheetHeight;
}

void PageReportText(double x, double baseline, const char* utf8, double advance, double height,
                    bool bold, bool italic, bool underline) {
    OpenReport().texts.push_back({x, baseline, utf8, advance, height, bold, italic, underline});
}

void PageReportPicture(double x, double y, double width, double height, const std::uint32_t*,
                       int pixelsWide, int pixelsHigh) {
    OpenReport().pictures.push_back({x, y, width, height, pixelsWide, pixelsHigh});
}

void PageReportNextSheet() {
    ++OpenReport().sheets;
}

// The text is taken by its size and needs no closing zero. Once ended is set, further texts or
// pictures throw until a new report begins.
void PageReportEnd(const char* pdfName, const char* textName, const char* title,
                   const std::uint8_t* text, std::uint32_t size) {
    testing::PageReportRecord& report = OpenReport();
    report.ended = true;
    report.end = {pdfName, textName, title, std::string(reinterpret_cast<const char*>(text), size)};
}

int PageStartFieldCount() {
    return static_cast<int>(page.startFields.size());
}

// An index out of range throws, a negative one too, since it turns into a huge unsigned number.
std::string PageStartField(int index, bool value) {
    const auto& field = page.startFields.at(static_cast<std::size_t>(index));
    return value ? field.second : field.first;
}

void PageFields(const char* const* names, const char* const* values, int count, bool keep) {
    testing::PageFake::HandedFields handed{{}, keep};
    for (int i = 0; i < count; ++i) handed.fields.emplace_back(names[i], values[i]);
    page.handed.push_back(std::move(handed));
}

std::string PageStudentName() {
    return page.studentName;
}

void PageFieldNotes(const char* lines) {
    page.fieldNotes.emplace_back(lines);
}

}  // namespace curvarium
