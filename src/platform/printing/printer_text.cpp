#include "platform/printing/printer_text.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/printing/escp_interpreter.h"

namespace curvarium {
namespace {

// The characters of a UTF-8 run, one string each.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !out.empty())
            out.back().push_back(c);
        else
            out.emplace_back(1, c);
    }
    return out;
}

// Collects what is printed as lines of character cells, page by page.
class TextPages : public PrintSink {
  public:
    explicit TextPages(const PageGeometry& page) : page_(page) {}

    // The baseline of a sheet's first line, where the grid of lines starts.
    void SetFirstBaseline(double baseline) { firstBaseline_ = baseline; }

    // Double-width text takes two columns a character on paper, condensed text less than one;
    // as text either is written plainly, one character after the other, also where a change of
    // mode parts it: a run that goes on where the last one on its line ended goes on in the
    // next column.
    void Text(double x, double baseline, const std::string& utf8,
              const PrintStyle& style) override {
        const double lineSpacing = page_.inch() / 6;
        const double pica = page_.inch() / 10;
        const long line = std::lround((baseline - firstBaseline_) / lineSpacing);
        const bool goesOn = line == lastLine_ && std::abs(x - lastEnd_) <= 1e-6;
        long column = goesOn ? nextColumn_ : std::lround((x - page_.margin) / pica);
        if (line < 0 || column < 0) return;
        std::vector<std::string>& cells = lines_[line];
        std::vector<std::string> characters = Characters(utf8);
        lastLine_ = line;
        lastEnd_ = x + style.advance * static_cast<double>(characters.size());
        for (std::string& c : characters) {
            if (cells.size() <= static_cast<std::size_t>(column))
                cells.resize(static_cast<std::size_t>(column) + 1, " ");
            // A blank prints nothing over what is printed there already.
            if (c != " ") cells[static_cast<std::size_t>(column)] = std::move(c);
            ++column;
        }
        nextColumn_ = column;
    }

    void Picture(double, double, double, double, const RgbImage&) override {}

    void NextPage() override {
        lastLine_ = -1;
        EndPage();
        out_ += '\f';
    }

    std::string Finish() {
        EndPage();
        return out_;
    }

  private:
    void EndPage() {
        long next = 0;
        for (auto& [line, cells] : lines_) {
            for (; next < line; ++next) out_ += '\n';
            std::string text;
            for (const std::string& c : cells) text += c;
            std::size_t end = text.find_last_not_of(' ');
            out_ += end == std::string::npos ? "" : text.substr(0, end + 1);
            out_ += '\n';
            next = line + 1;
        }
        lines_.clear();
    }

    PageGeometry page_;
    double firstBaseline_ = 0;
    // Where the last run ended: its line, the point and the column of text after it.
    long lastLine_ = -1;
    double lastEnd_ = 0;
    long nextColumn_ = 0;
    std::map<long, std::vector<std::string>> lines_;
    std::string out_;
};

// Where the printer puts the baseline of a fresh sheet's first line.
double FirstBaseline(const PageGeometry& page) {
    struct Probe : PrintSink {
        double baseline = 0;
        void Text(double, double b, const std::string&, const PrintStyle&) override {
            baseline = b;
        }
        void Picture(double, double, double, double, const RgbImage&) override {}
        void NextPage() override {}
    } probe;
    EscpInterpreter printer(probe, page);
    printer.Feed("x");
    printer.Flush();
    return probe.baseline;
}

}  // namespace

std::string PlainTextFromPrinterBytes(std::string_view bytes) {
    const PageGeometry page;
    TextPages pages(page);
    pages.SetFirstBaseline(FirstBaseline(page));
    EscpInterpreter printer(pages, page);
    printer.Feed(bytes);
    printer.Flush();
    return pages.Finish();
}

}  // namespace curvarium
