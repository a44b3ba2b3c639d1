/*
 * Runs the program's start-up on a simulated PC and checks the display profile, screen buffers and
 * colours it ends with. A Rig takes the scripted keys, the machine's settings and the command-line
 * letter. ChooseDisplayProfile has to come first, as it fills the profile from which
 * AllocateScreenBuffers and SetGraphicsMode then work; other tests go through RunProgram instead.
 * A wait for a key that the script cannot answer ends the run by throwing RunEnded, so several
 * tests expect that exception and then inspect the state left behind.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "graph/allocate_screen_buffers.h"
#include "platform/pc/cp437.h"
#include "test_support.h"
#include "ui/graphics_mode.h"

namespace curvarium {
namespace {

using curvarium::testing::Rig;

// One command-line letter on one adapter, with what must follow from it. The mode is expected both
// in the profile and on the PC itself.
struct ProfileCase {
    const char* letter;
    Adapter adapter;
    int mode;
    int pixelStep;  // after the start-up allocation (R doubles it)
    bool screenSave;
    bool screenPrint;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe a
// failing case; without it the struct would be shown as raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << "'" << c.letter << "' on adapter " << static_cast<int>(c.adapter);
}

class ProfileChoice : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileChoice, LetterAndAdapter) {
    const ProfileCase& c = GetParam();
    PcSettings settings;
    settings.adapter = c.adapter;
    Rig rig("", settings, c.letter);
    Program& p = rig.program;
    ChooseDisplayProfile(p);
    // The allocation runs under its guard status, which this test sets itself because it calls the
    // step directly and not through RunProgram.
    p.evalStatus = status::kAllocationGuard;
    AllocateScreenBuffers(p);
    std::string letter = c.letter;
    // Neither of the two calls above doubles the step for R, so the test does it to compare the
    // final value: on a CGA 2 becomes 4. StartUpRun checks the doubling done by the program.
    if (letter == "R" || letter == "r") p.profile.pixelStep *= 2;
    EXPECT_EQ(p.profile.graphicsMode, c.mode);
    EXPECT_EQ(rig.pc.modeId(), c.mode);
    EXPECT_EQ(p.profile.pixelStep, c.pixelStep);
    EXPECT_EQ(p.options.screenSaveEnabled, c.screenSave);
    EXPECT_EQ(p.options.screenPrintEnabled, c.screenPrint);
}

// The letter counts in either case but only when it is alone: "EGA", "e x" and "RM" all give the
// adapter's default. A letter can also ask for a mode the adapter lacks: E on a CGA stays at mode
// 1 with step 2, just as with no letter.
INSTANTIATE_TEST_SUITE_P(Letters, ProfileChoice,
                         ::testing::Values(ProfileCase{"", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{"E", Adapter::Vga, 9, 1, true, true},
                                           ProfileCase{"e", Adapter::Vga, 9, 1, true, true},
                                           ProfileCase{"EGA", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{"e x", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{"C", Adapter::Vga, 1, 2, true, true},
                                           ProfileCase{"1", Adapter::Vga, 1, 2, true, true},
                                           ProfileCase{"2", Adapter::Vga, 2, 1, true, true},
                                           ProfileCase{"N", Adapter::Vga, 12, 1, true, false},
                                           ProfileCase{"M", Adapter::Vga, 12, 1, false, true},
                                           ProfileCase{"R", Adapter::Vga, 12, 2, true, true},
                                           ProfileCase{"RM", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{"", Adapter::Ega, 9, 1, true, true},
                                           ProfileCase{"", Adapter::Cga, 1, 2, true, true},
                                           ProfileCase{"R", Adapter::Cga, 1, 4, true, true},
                                           ProfileCase{"R", Adapter::Ega, 9, 2, true, true},
                                           ProfileCase{"2", Adapter::Cga, 2, 1, true, true},
                                           ProfileCase{"E", Adapter::Cga, 1, 2, true, true}));

// The tail of a command line starts with the blank that parts it from the program's name: blanks
// around the letter are not part of it, anything between letters is.
INSTANTIATE_TEST_SUITE_P(Blanks, ProfileChoice,
                         ::testing::Values(ProfileCase{" e", Adapter::Vga, 9, 1, true, true},
                                           ProfileCase{"2 ", Adapter::Vga, 2, 1, true, true},
                                           ProfileCase{"   ", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{" r ", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{"R M", Adapter::Vga, 12, 1, true, true},
                                           ProfileCase{"N N", Adapter::Vga, 12, 1, true, true}));

// Here pixelStep is the value after the whole start-up, with any doubling for R already done by
// the program.
struct RunCase {
    const char* letter;
    Adapter adapter;
    int mode;
    int pixelStep;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << "'" << c.letter << "' on adapter " << static_cast<int>(c.adapter);
}

class StartUpRun : public ::testing::TestWithParam<RunCase> {};

// The whole start-up up to the menu screen's first wait for a key.
TEST_P(StartUpRun, HandsOverToTheMenuWithNoGuardLeftSet) {
    const RunCase& c = GetParam();
    PcSettings settings;
    settings.adapter = c.adapter;
    // The three keys answer the title, the credits and the tagline. The menu then finds no key,
    // and that wait ends the run.
    Rig rig("{ENTER}{ENTER}{ENTER}", settings, c.letter);
    EXPECT_THROW(RunProgram(rig.program), RunEnded);
    const Program& p = rig.program;
    EXPECT_EQ(p.profile.graphicsMode, c.mode);
    EXPECT_EQ(p.profile.pixelStep, c.pixelStep);
    // Both the profile trial and the evaluation status must be back at rest; a value left over
    // would make a later error look like one of start-up.
    EXPECT_EQ(p.profile.profileBeingSet, ProfileTrial::kNone);
    EXPECT_EQ(p.evalStatus, status::kOk);  // the allocation guard ends with the allocation
    EXPECT_TRUE(p.buffers.studyStrip.has_value());
    // The script asks for no shot called "end"; it shows the screen at the moment the run ended,
    // and the text proves that this was the menu.
    EXPECT_NE(rig.host.shots().at("end").find("Modo Pantalla"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, StartUpRun,
    ::testing::Values(RunCase{"", Adapter::Vga, 12, 1}, RunCase{"r", Adapter::Vga, 12, 2},
                      RunCase{"R", Adapter::Cga, 1, 4}, RunCase{"R", Adapter::Ega, 9, 2},
                      RunCase{"2", Adapter::Vga, 2, 1}, RunCase{"RM", Adapter::Vga, 12, 1}));

TEST(StartUp, TheTaglineWaitsForANewKeyAndLeavesItWaiting) {
    // Two keys for the title and the credits, then the tagline: {WAIT} lets its 4 seconds run
    // out, so the run ends at the menu with nothing typed.
    Rig rig("{ENTER}{ENTER}{SHOT tagline}{WAIT}");
    EXPECT_THROW(RunProgram(rig.program), RunEnded);
    const std::string& tagline = rig.host.shots().at("tagline");
    // Only the first row of the shot is compared, up to its line end.
    EXPECT_EQ(tagline.substr(0, tagline.find('\n')),
              "Todo empezó al tratar de resolver un problema de conejos y gallinas...");
    // The clock is the simulated PC's, so reaching 4000 ms shows that the tagline ended by its
    // time limit and not by a key.
    EXPECT_GE(rig.pc.NowMs(), 4000u);
}

TEST(SetGraphicsMode, SwitchesToTheProfileModeWithTheCgaColours) {
    PcSettings s;
    s.adapter = Adapter::Cga;
    Rig rig("", s);
    ChooseDisplayProfile(rig.program);
    // ChooseDisplayProfile has already left background 8 and palette 0. Going back to text mode
    // and setting 0 and 1 makes sure that the values checked below come from SetGraphicsMode.
    rig.pc.SetTextMode();
    rig.pc.SetCgaBackgroundAndPalette(0, 1);
    SetGraphicsMode(rig.program);
    EXPECT_EQ(rig.pc.modeId(), 1);
    EXPECT_EQ(rig.pc.cgaBackground(), 8);
    EXPECT_EQ(rig.pc.cgaPalette(), 0);
}

TEST(SetGraphicsMode, AModeTheAdapterLacksGoesToTheTrap) {
    PcSettings s;
    s.adapter = Adapter::Ega;
    Rig rig("", s);
    // The mode is set by hand, because ChooseDisplayProfile would give an EGA mode 9 and never
    // reach this case.
    rig.program.profile.graphicsMode = 12;
    // Starting from kEvaluating makes the change to kNotDefined visible. The call has to return
    // normally, with the PC in text mode.
    rig.program.evalStatus = status::kEvaluating;
    SetGraphicsMode(rig.program);
    EXPECT_TRUE(rig.pc.inTextMode());
    EXPECT_EQ(rig.program.evalStatus, status::kNotDefined);
}

TEST(Profiles, NoAdapterScreenCellsAndColours) {
    PcSettings s;
    s.adapter = Adapter::None;
    Rig rig("", s, "E");  // the run ends at the screen's wait for a key
    EXPECT_THROW(ChooseDisplayProfile(rig.program), RunEnded);
    const Pc& pc = rig.pc;
    EXPECT_GE(pc.beepCount(), 1);
    EXPECT_NE(rig.Row(2).find("Modo Pantalla: NO"), std::string::npos);
    // DrawBox(23, 8, 35, 11): rows 8 to 18, columns 23 to 57, shadow to column 59 and row 19.
    EXPECT_EQ(Utf8FromCp437(std::string(1, static_cast<char>(pc.ReadCell(8, 23)))), "┌");
    EXPECT_EQ(Utf8FromCp437(std::string(1, static_cast<char>(pc.ReadCell(18, 57)))), "┘");
    // Columns 58 and 59 are the shadow right of the box and row 19 the one below it, which starts
    // two columns in from the left edge. Shadowed cells turn dark grey on black.
    EXPECT_EQ(pc.text().Cell(12, 58).fg, 8);
    EXPECT_EQ(pc.text().Cell(19, 59).bg, 0);
    EXPECT_EQ(pc.text().Cell(19, 25).fg, 8);
    struct Line {
        int row, column;
        const char* text;
        TextCell colours;
    };
    // The colours hold the line's first character as well, so a whole cell can be compared at its
    // start.
    const Line lines[] = {
        {10, 37, "STOP !!!", {'S', 4, 3, true}},
        {12, 27, "ORDENADOR SIN PLACA GRAFICA", {'O', 0, 3, false}},
        {14, 27, "Este programa necesita una", {'E', 0, 3, false}},
        {16, 29, "tarjeta: VGA, EGA, CGA.", {'t', 0, 3, false}},
    };
    for (const Line& line : lines) {
        std::string shown;
        // The texts are plain ASCII, so the character codes read from the screen need no
        // conversion from code page 437.
        for (std::size_t k = 0; k < std::string(line.text).size(); ++k)
            shown.push_back(
                static_cast<char>(pc.ReadCell(line.row, line.column + static_cast<int>(k))));
        EXPECT_EQ(shown, line.text);
        EXPECT_EQ(pc.text().Cell(line.row, line.column), line.colours) << line.text;
        // The row is written in the line's colours up to its last character.
        const int last = line.column + static_cast<int>(std::string(line.text).size()) - 1;
        // The last character differs from the first, so only its foreground and blink are
        // compared. "STOP !!!" has 8 characters from column 37, which puts its last at 37 + 8 - 1
        // = 44.
        EXPECT_EQ(pc.text().Cell(line.row, last).fg, line.colours.fg) << line.text;
        EXPECT_EQ(pc.text().Cell(line.row, last).blink, line.colours.blink) << line.text;
    }
}

TEST(Profiles, ValuesOfEachMode) {
    struct Expect {
        Adapter adapter;
        const char* letter;
        float yScale;
        int maxPixelY, textRows, promptColumn, charHeight, colourLimit;
        float studyColour, derivativeColour;
        int strip, extra, study;
    };
    // The rows keep two relations that a new mode should be checked against. Character height
    // times text rows is the pixel height: 16 * 30 = 480 = maxPixelY + 1. The Y scale is 400 over
    // that height: 400 / 480 = 0.8333333, 400 / 350 = 1.1428572 and 400 / 200 = 2.
    const Expect table[] = {
        {Adapter::Vga, "", 0.8333333f, 479, 30, 67, 16, 14, 12, 3, 20000, 20000, 30000},
        {Adapter::Ega, "", 1.1428572f, 349, 25, 67, 14, 14, 12, 3, 17500, 17500, 25000},
        {Adapter::Cga, "", 2, 199, 25, 27, 8, 3, 2, 3, 8500, 0, 3000},
        {Adapter::Cga, "2", 2, 199, 25, 67, 8, 1, 1, 1, 8500, 0, 3000},
    };
    for (const Expect& e : table) {
        PcSettings s;
        s.adapter = e.adapter;
        Rig rig("", s, e.letter);
        ChooseDisplayProfile(rig.program);
        const DisplayProfile& p = rig.program.profile;
        // The floats are compared exactly, so the table has to hold the very singles that the
        // profile stores.
        EXPECT_EQ(p.yScale, e.yScale);
        EXPECT_EQ(p.maxPixelY, e.maxPixelY);
        EXPECT_EQ(p.textRows, e.textRows);
        EXPECT_EQ(p.promptColumn, e.promptColumn);
        EXPECT_EQ(p.charHeight, e.charHeight);
        EXPECT_EQ(p.colourLimit, e.colourLimit);
        EXPECT_EQ(p.studyColour, e.studyColour);
        EXPECT_EQ(p.derivativeColour, e.derivativeColour);
        EXPECT_EQ(p.stripWords, e.strip);
        EXPECT_EQ(p.extraStripWords, e.extra);
        EXPECT_EQ(p.studyBufferWords, e.study);
        EXPECT_EQ(p.charWidth, 8);
        // Mode 1 has 40 columns of 8 pixels, 320 in all, so a scale of 2 spreads it over the same
        // 640 units as the other modes.
        EXPECT_EQ(p.xScale, p.graphicsMode == 1 ? 2.0f : 1.0f);
    }
}

TEST(Profiles, CgaBackgroundAndPalette) {
    PcSettings s;
    s.adapter = Adapter::Cga;
    Rig rig("", s);
    ChooseDisplayProfile(rig.program);
    EXPECT_EQ(rig.pc.cgaBackground(), 8);
    EXPECT_EQ(rig.pc.cgaPalette(), 0);
    // Forty columns confirm that the PC itself was switched to mode 1, not only the profile.
    EXPECT_EQ(rig.pc.text().columns(), 40);
}

TEST(Profiles, NoAdapterScreenThenEnd) {
    PcSettings s;
    s.adapter = Adapter::None;
    // The shot is taken at the wait for a key, while the box is still up; the x then answers that
    // wait and lets the program go on to its end.
    Rig rig("{SHOT box}x", s);
    // If nothing is thrown, status stays -1 and the check for 0 fails, so the test also proves
    // that the run ended.
    int status = -1;
    try {
        ChooseDisplayProfile(rig.program);
    } catch (const RunEnded& end) {
        status = end.exitCode();
    }
    EXPECT_EQ(status, 0) << "the run ends as told, not as a failure";
    const std::string& box = rig.host.shots().at("box");
    EXPECT_NE(box.find("STOP !!!"), std::string::npos);
    EXPECT_NE(box.find("ORDENADOR SIN PLACA GRAFICA"), std::string::npos);
    EXPECT_NE(box.find("tarjeta: VGA, EGA, CGA."), std::string::npos);
    // With no adapter no mode is chosen, and the trial marker must not stay set when the run is
    // left by an exception.
    EXPECT_EQ(rig.program.profile.graphicsMode, 0);
    EXPECT_EQ(rig.program.profile.profileBeingSet, ProfileTrial::kNone);
    // After the key the screen is cleared in light grey on black.
    EXPECT_EQ(rig.Row(10), "");
}

TEST(Allocation, LowMemoryTurnsScreenSavingOffButKeepsTheStudyStrip) {
    for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
        PcSettings s;
        s.adapter = adapter;
        s.lowMemory = true;
        Rig rig("", s);
        ChooseDisplayProfile(rig.program);
        rig.program.evalStatus = status::kAllocationGuard;
        AllocateScreenBuffers(rig.program);
        EXPECT_FALSE(rig.program.options.screenSaveEnabled);
        // Screen saving is on by default with no letter given, so it is the lack of memory that
        // leaves these strips empty.
        for (const auto& strip : rig.program.buffers.graphStrips) EXPECT_FALSE(strip.has_value());
        // This is asserted, not just expected, because the next check reads through the optional.
        ASSERT_TRUE(rig.program.buffers.studyStrip.has_value());
        EXPECT_EQ(rig.program.buffers.studyStrip->capacityWords,
                  rig.program.profile.studyBufferWords);
    }
}

// Screen saving is switched off by choice here, not by lack of memory. The study strip does not
// depend on that option and must be allocated all the same.
TEST(Allocation, LetterMLeavesOnlyTheStudyStrip) {
    Rig rig("", {}, "m");
    ChooseDisplayProfile(rig.program);
    AllocateScreenBuffers(rig.program);
    for (const auto& strip : rig.program.buffers.graphStrips) EXPECT_FALSE(strip.has_value());
    EXPECT_TRUE(rig.program.buffers.studyStrip.has_value());
}

TEST(Allocation, StripsHoldTheGraphInEachMode) {
    // The strip sizes of every profile are enough for the strips they must hold.
    for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
        PcSettings s;
        s.adapter = adapter;
        Rig rig("", s);
        ChooseDisplayProfile(rig.program);
        AllocateScreenBuffers(rig.program);
        // Reading through the optional without a check relies on the empty letter and normal
        // memory, under which screen saving stays on and the graph strips exist.
        ImageBuffer& strip = *rig.program.buffers.graphStrips[0];
        // In modes 9 and 12 a strip is 160 pixels wide, a quarter of the 640 across; in the CGA's
        // mode 1 a single strip holds the full width, columns 0 to 319.
        int right = rig.program.profile.graphicsMode >= 9 ? 159 : rig.pc.frame().width() - 1;
        // SaveRect reports whether the rectangle fitted. The height runs to maxPixelY, so a
        // profile with a taller screen needs larger strips as well.
        EXPECT_TRUE(rig.pc.SaveRect(0, 0, right, rig.program.profile.maxPixelY, strip));
    }
}

}  // namespace
}  // namespace curvarium
