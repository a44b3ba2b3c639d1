#pragma once
// The line that heads each sheet of a printed document, above the report's own lines: whose
// report it is, the day it was printed and the axes of its graph ("Ana García · 2 de enero de
// 2027 · X de -5 a 5, unidad .6667; Y de -3 a 3, unidad .75"). The bytes the program sends to
// the printer do not carry it: a printer of bytes prints the report as it always has.

#include <ctime>
#include <string>

#include "platform/printing/escp_interpreter.h"

namespace curvarium {

// The heading's text; the name is left out when empty, the axes when empty.
std::string ReportHeading(const std::string& student, const std::tm& day, const std::string& axes);

// Today, as the machine's clock and time zone say.
std::tm Today();

// Hands every mark on to another sink, the heading first on each sheet that gets one. Blanks
// alone, not underlined, make no mark.
class HeadedSink final : public PrintSink {
  public:
    HeadedSink(PrintSink& sheets, std::string heading, PageGeometry page = {})
        : sheets_(sheets), heading_(std::move(heading)), page_(page) {}

    void Text(double x, double baseline, const std::string& utf8, const PrintStyle& style) override;
    void Picture(double x, double y, double width, double height, const RgbImage& image) override;
    void NextPage() override;

  private:
    void HeadSheet();

    PrintSink& sheets_;
    std::string heading_;
    PageGeometry page_;
    bool headed_ = false;
};

}  // namespace curvarium
