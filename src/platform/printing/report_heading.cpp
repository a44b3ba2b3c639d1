/*
 * Composes the heading line and adds it to a document's sheets while marks pass through to another
 * sink. Text and pictures first call the heading step, which a flag limits to one drawing per
 * sheet, and a page change clears that flag. A sheet that gets no mark therefore gets no heading,
 * and an empty heading turns the step off.
 */
#include "platform/printing/report_heading.h"

#include <algorithm>

namespace curvarium {
namespace {

// The heading in small letters in the top margin: 8 points, a cell 0.6 of that, narrower when
// the line is long.
constexpr double kHeadingHeight = 8.0;
constexpr double kHeadingAdvance = 4.8;

std::size_t Utf8Characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx and are not counted: "García" is 7 bytes but 6
        // characters.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string ReportHeading(const std::string& student, const std::tm& day, const std::string& axes) {
    static const char* const kMonths[] = {"enero",      "febrero", "marzo",     "abril",
                                          "mayo",       "junio",   "julio",     "agosto",
                                          "septiembre", "octubre", "noviembre", "diciembre"};
    // Keeps the index inside the table of twelve; tm_mon counts from 0.
    const int month = std::clamp(day.tm_mon, 0, 11);
    std::string text = student.empty() ? "" : student + " · ";
    text += std::to_string(day.tm_mday) + " de " + kMonths[month] + " de " +
            std::to_string(day.tm_year + 1900);
    if (!axes.empty()) text += " · " + axes;
    return text;
}

std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    return day;
}

void HeadedSink::HeadSheet() {
    if (headed_ || heading_.empty()) return;
    headed_ = true;
    PrintStyle style;
    style.height = kHeadingHeight;
    // With a line width of 480, 100 characters just fit at 4.8, while 120 are set at 4.0.
    style.advance = std::min(kHeadingAdvance,
                             page_.lineWidth() / static_cast<double>(Utf8Characters(heading_)));
    sheets_.Text(page_.margin, page_.margin - kHeadingHeight, heading_, style);
}

void HeadedSink::Text(double x, double baseline, const std::string& utf8, const PrintStyle& style) {
    if (!style.underline && utf8.find_first_not_of(' ') == std::string::npos) return;
    HeadSheet();
    sheets_.Text(x, baseline, utf8, style);
}

void HeadedSink::Picture(double x, double y, double width, double height, const RgbImage& image) {
    HeadSheet();
    sheets_.Picture(x, y, width, height, image);
}

void HeadedSink::NextPage() {
    headed_ = false;
    sheets_.NextPage();
}

}  // namespace curvarium
