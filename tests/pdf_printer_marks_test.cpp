// What the virtual PDF printer draws for the ESC/P modes and a screen copy, read back from the
// document with poppler's tools: the face of each style, the underline, the picture's scale.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/printing/escp_interpreter.h"
#include "platform/printing/pdf_printer.h"
#include "process_support.h"

namespace curvarium {
namespace {

// Prints the bytes (and the picture, when given) as one job and keeps its document in a file.
class PrintedDocument {
  public:
    explicit PrintedDocument(const std::string& bytes, const RgbImage* picture = nullptr) {
        path_ = std::filesystem::temp_directory_path() /
                ("curvarium-marks-" + std::to_string(getpid()) + "-" + std::to_string(++count_) +
                 ".pdf");
        PdfPrinter printer([this](const std::string&, const std::string& pdf) {
            std::ofstream(path_, std::ios::binary) << pdf;
            PrintOutcome outcome;
            outcome.kind = PrintOutcome::Kind::kSaved;
            outcome.destination = path_.string();
            return outcome;
        });
        EXPECT_TRUE(printer.Write(bytes));
        if (picture) {
            EXPECT_TRUE(printer.PrintPicture(*picture));
        }
        EXPECT_TRUE(printer.EndJob());
    }
    ~PrintedDocument() { std::filesystem::remove(path_); }
    PrintedDocument(const PrintedDocument&) = delete;
    PrintedDocument& operator=(const PrintedDocument&) = delete;

    std::string Tool(const std::string& tool) const {
        return testing::RunCommand(tool + " '" + path_.string() + "'").output;
    }

    // The dark dots of the first sheet rendered in grey at 288 dots an inch.
    long DarkDots() const {
        const std::string pgm =
            testing::RunCommand("pdftoppm -gray -r 288 -f 1 -l 1 '" + path_.string() + "'").output;
        // P5 header: magic, width, height, maximum, each followed by one blank.
        std::size_t at = 0;
        for (int field = 0; field < 4; ++field) at = pgm.find_first_of(" \n", at) + 1;
        long dark = 0;
        for (std::size_t i = at; i < pgm.size(); ++i)
            if (static_cast<unsigned char>(pgm[i]) < 128) ++dark;
        return dark;
    }

    // The box of the first sheet's black dots (a blue or a red is lighter) below the top margin
    // (the heading is there) and above or below a row, in points: left, top, right, bottom.
    std::array<double, 4> InkBox(double margin, double row, bool below) const {
        const std::string pgm =
            testing::RunCommand("pdftoppm -gray -r 288 -f 1 -l 1 '" + path_.string() + "'").output;
        std::istringstream header(pgm);
        std::string magic;
        int width = 0, height = 0, most = 0;
        header >> magic >> width >> height >> most;
        const std::size_t at = static_cast<std::size_t>(header.tellg()) + 1;
        constexpr double kDotsAPoint = 4;
        std::array<double, 4> box{1e9, 1e9, -1, -1};
        for (int y = static_cast<int>(margin * kDotsAPoint); y < height; ++y) {
            if ((y >= row * kDotsAPoint) != below) continue;
            for (int x = 0; x < width; ++x) {
                if (static_cast<unsigned char>(pgm[at + static_cast<std::size_t>(y * width + x)]) >=
                    16)
                    continue;
                box = {std::min(box[0], x / kDotsAPoint), std::min(box[1], y / kDotsAPoint),
                       std::max(box[2], (x + 1) / kDotsAPoint),
                       std::max(box[3], (y + 1) / kDotsAPoint)};
            }
        }
        return box;
    }

  private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

TEST(PdfPrinterMarks, EachStyleIsPrintedInItsOwnFace) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> faces, absent;
    };
    const std::vector<Case> cases = {
        {"bold",
         "\x1b"
         "EBold\x1b"
         "F",
         {"DejaVuSansMono-Bold"},
         {"Oblique"}},
        {"italic",
         "\x1b"
         "4Slanted\x1b"
         "5",
         {"DejaVuSansMono-Oblique"},
         {"Bold"}},
        {"bold_italic",
         "\x1b"
         "E\x1b"
         "4Both",
         {"DejaVuSansMono-BoldOblique"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fonts = PrintedDocument("Plain " + c.bytes + "\r\n").Tool("pdffonts");
        EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
        for (const std::string& face : c.faces)
            EXPECT_NE(fonts.find(face), std::string::npos) << fonts;
        for (const std::string& face : c.absent)
            EXPECT_EQ(fonts.find(face), std::string::npos) << fonts;
    }
}

TEST(PdfPrinterMarks, UnderlinedTextHasALineBelowIt) {
    const std::string text = "Subrayado con una raya larga";
    const long plain = PrintedDocument(text + "\r\n").DarkDots();
    const long underlined =
        PrintedDocument("\x1b-\x01" + text + std::string("\x1b-\0\r\n", 5)).DarkDots();
    ASSERT_GT(plain, 0);
    // A line 0.5 points thick under 28 cells of 7.2 points: some 1600 dots more at 288 dpi.
    EXPECT_GT(underlined, plain + 800) << plain << " " << underlined;
}

// A full line of M, underlined: the letters fill the 80 cells and stand on the baseline as tall
// as the face's capitals at 0.9 of the line, in black; the underline, half a point thick, runs
// 1.5 points below the baseline under all of them.
TEST(PdfPrinterMarks, TheLettersFillTheirCellsAndTheUnderlineRunsBelowThem) {
    const PageGeometry page;
    const double height = page.inch() / 6, baseline = page.margin + height * 0.78;
    const PrintedDocument document("\x1b-\x01" + std::string(80, 'M') + "\r\n");
    const auto letters = document.InkBox(page.margin, baseline + 0.5, false);
    const auto underline = document.InkBox(page.margin, baseline + 0.5, true);
    const double right = page.margin + page.lineWidth();
    // The M's side bearings, some half a point; its height 0.729 of the face's size.
    EXPECT_NEAR(letters[0], page.margin + 0.5, 0.3);
    EXPECT_NEAR(letters[1], baseline - 0.729 * height * 0.9, 0.3);
    EXPECT_NEAR(letters[2], right - 0.75, 0.3);
    EXPECT_NEAR(letters[3], baseline, 0.3);
    EXPECT_NEAR(underline[0], 36.0, 0.3) << "half an inch in from the sheet's edge";
    EXPECT_NEAR(underline[1], baseline + 1.25, 0.3);
    EXPECT_NEAR(underline[2], right, 0.3);
    EXPECT_NEAR(underline[3], baseline + 1.75, 0.3);
}

TEST(PdfPrinterMarks, TheDocumentNamesItsMaker) {
    const std::string info = PrintedDocument("x\r\n").Tool("pdfinfo");
    const std::size_t at = info.find("Creator:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(info.substr(info.find_first_not_of(' ', at + 8), 10), "CURVARIUM\n") << info;
}

TEST(PdfPrinterMarks, TheScreenCopyIsScaledToTheLineWidth) {
    RgbImage screen;
    screen.width = 320;
    screen.height = 200;
    screen.pixels.assign(320 * 200, 0x0000AA);
    const std::string list = PrintedDocument("Pantalla\r\n", &screen).Tool("pdfimages -list");
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const std::size_t row = list.find("\n", list.find("----"));
    ASSERT_NE(row, std::string::npos) << list;
    std::istringstream fields(list.substr(row + 1));
    std::string field;
    std::vector<std::string> values;
    while (fields >> field && values.size() < 14) values.push_back(field);
    ASSERT_EQ(values.size(), 14u) << list;
    EXPECT_EQ(values[3], "320");
    EXPECT_EQ(values[4], "200");
    // 320 dots across the line's 8 inches, 200 down its 6 (three quarters of the width).
    const PageGeometry page;
    const double inchesAcross = page.lineWidth() / 72;
    EXPECT_NEAR(std::stod(values[12]), 320 / inchesAcross, 1) << list;
    EXPECT_NEAR(std::stod(values[13]), 200 / (inchesAcross * 3 / 4), 1) << list;
}

}  // namespace
}  // namespace curvarium
