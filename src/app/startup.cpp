/*
 * Takes the program from launch to its menu: installs the studies, shows the opening pages,
 * settles on a graphics mode, allocates the screen buffers and enters the key loop. Modes are
 * tried down a table; a failed switch goes to the failure trap, whose answer depends on the trial
 * state held in the profile at that moment. The run ends by an exception, so neither the key loop
 * nor the no-adapter screen hands control back.
 */
#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "app/main_key_loop.h"
#include "app/study_catalogue.h"
#include "app/title_screens.h"
#include "core/failure_trap.h"
#include "core/program.h"
#include "core/scoped_setting.h"
#include "graph/allocate_screen_buffers.h"
#include "ui/graphics_mode.h"
#include "ui/key_prompts.h"
#include "ui/menu_screen.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

// Each row of kProfiles fills these fields by position, so moving or adding one means changing the
// rows in step.
struct ProfileValues {
    const char* name;
    std::int16_t graphicsMode;
    float xScale, yScale;
    std::int16_t maxPixelY, pixelStep, textRows, promptColumn, charHeight, colourLimit;
    float studyColour, derivativeColour;
    std::int16_t stripWords, extraStripWords, studyBufferWords;
};

// The four profiles, strongest first. VGA and EGA keep the start-up defaults for the fields they
// do not name (step 1, scale 1, colour limit 14, study colour 12, derivative colour 3, prompt 67).
constexpr ProfileValues kProfiles[] = {
    {"VGA", mode::kVga, 1, 0.8333333f, 479, 1, 30, 67, 16, 14, 12, 3, 20000, 20000, 30000},
    {"EGA", mode::kEga, 1, 1.1428572f, 349, 1, 25, 67, 14, 14, 12, 3, 17500, 17500, 25000},
    {"CGA1", mode::kCga320, 2, 2, 199, 2, 25, 27, 8, 3, 2, 3, 8500, 0, 3000},
    {"CGA2", mode::kCga640, 1, 2, 199, 1, 25, 67, 8, 1, 1, 1, 8500, 0, 3000},
};

// Trims spaces at both ends and upper-cases the rest: " e " gives "E". Inner text is kept, so "E
// X" matches no option; a blank tail gives an empty string.
std::string NormalisedLetter(const std::string& tail) {
    auto first = tail.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    auto last = tail.find_last_not_of(' ');
    std::string text = tail.substr(first, last - first + 1);
    // A negative char passed straight to toupper would be undefined behaviour, hence the unsigned
    // step.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetProfileDefaults(DisplayProfile& p) {
    p.maxPixelY = 199;
    p.pixelStep = 1;
    p.xScale = 1;
    p.charWidth = 8;
    p.colourLimit = 14;
    p.studyColour = 12;
    p.derivativeColour = 3;
    p.promptColumn = 67;
}

// Switches the mode and only then stores the values; false when the switch failed.
bool SetProfile(Program& program, const ProfileValues& v) {
    DisplayProfile& p = program.profile;
    if (!SwitchToGraphicsMode(program.pc, v.graphicsMode)) return false;
    p.graphicsMode = v.graphicsMode;
    p.xScale = v.xScale;
    p.yScale = v.yScale;
    p.maxPixelY = v.maxPixelY;
    p.pixelStep = v.pixelStep;
    p.textRows = v.textRows;
    p.promptColumn = v.promptColumn;
    p.charHeight = v.charHeight;
    p.colourLimit = v.colourLimit;
    p.studyColour = v.studyColour;
    p.derivativeColour = v.derivativeColour;
    p.stripWords = v.stripWords;
    p.extraStripWords = v.extraStripWords;
    p.studyBufferWords = v.studyBufferWords;
    return true;
}

// Sets profile i of the table; when that fails, what the failure trap decided while the profile
// was being set.
std::optional<TrapDecision> TryProfile(Program& program, std::size_t i) {
    const bool last = i + 1 == std::size(kProfiles);
    // Has to be in force when FailureTrap runs below, which reads it to choose between NextProfile
    // and NoAdapter.
    const ScopedSetting trial(program.profile.profileBeingSet,
                              last ? ProfileTrial::kLast : ProfileTrial::kWeakerLeft);
    if (SetProfile(program, kProfiles[i])) return std::nullopt;
    return FailureTrap(program);
}

}  // namespace

void ChooseDisplayProfile(Program& program) {
    SetProfileDefaults(program.profile);
    const std::string letter = NormalisedLetter(program.commandLine);
    program.options.screenSaveEnabled = true;
    program.options.screenPrintEnabled = true;
    // Index into kProfiles. "C" starts at 2, so CGA1 is tried and then CGA2; "2" tries CGA2 alone;
    // N, M, R and unknown text start at VGA.
    std::size_t first = 0;
    if (letter == "N") program.options.screenPrintEnabled = false;
    if (letter == "M") program.options.screenSaveEnabled = false;
    if (letter == "E") first = 1;
    if (letter == "C" || letter == "1") first = 2;
    if (letter == "2") first = 3;

    for (std::size_t i = first; i < std::size(kProfiles); ++i) {
        const std::optional<TrapDecision> decision = TryProfile(program, i);
        if (!decision) return;
        if (*decision == TrapDecision::NoAdapter) ShowNoAdapterScreen(program);
        // NextProfile alone continues the loop; for NoAdapter the screen above has already thrown.
        if (*decision != TrapDecision::NextProfile) return;
    }
}

void ShowNoAdapterScreen(Program& program) {
    Pc& pc = program.pc;
    program.profile.graphicsMode = 0;
    DrawMenuScreen(program);
    pc.Beep();
    DrawStopBox(program, 23, 8, 35, 11, 10);
    PrintAt(program, 12, 27, "ORDENADOR SIN PLACA GRAFICA");
    PrintAt(program, 14, 27, "Este programa necesita una");
    PrintAt(program, 16, 29, "tarjeta: VGA, EGA, CGA.");
    PromptScreen(program, "PANTALLA MENU", {});
    PromptBox(program,
              "STOP !!! ORDENADOR SIN PLACA GRAFICA. Este programa necesita una tarjeta: VGA, EGA, "
              "CGA.",
              {ReturnKey("Salir")});
    WaitKey(program);
    pc.SetColour(7, 0);
    pc.ClearScreen();
    EndProgram(program, 0);
}

// Throwing unwinds the stack, so scoped objects in the callers are destroyed on the way out.
void EndProgram(Program& /*program*/, int exitCode) {
    throw RunEnded(exitCode);
}

void RunProgram(Program& program) {
    Pc& pc = program.pc;
    InstallStudies(program);
    pc.SetTextMode();
    pc.ClearScreen();
    ShowTitleScreen(program);
    ShowCreditsScreen(program);

    pc.ClearScreen();
    pc.SetColour(7, pc.background());
    PrintAt(program, 1, 1,
            "Todo empezó al tratar de resolver un problema de conejos y gallinas...");
    PromptScreen(program, "Todo empezó al tratar de resolver un problema de conejos y gallinas...",
                 {ReturnKey("Continuar")});
    pc.WaitKeyPress(4.0);

    ChooseDisplayProfile(program);

    {
        // Under this status FailureTrap turns screen saving off and answers ScreenSaveOff;
        // otherwise it would mark the status as not defined.
        const ScopedSetting allocating(program.evalStatus, status::kAllocationGuard);
        AllocateScreenBuffers(program);
    }
    // Comes after the profile is chosen, since SetProfile overwrites pixelStep. The step goes from
    // 1 to 2 in VGA, or from 2 to 4 if the search fell back to CGA1.
    if (NormalisedLetter(program.commandLine) == "R") program.profile.pixelStep *= 2;

    // RunProgram is [[noreturn]], so the loop has to leave by an exception; returning here would
    // be undefined behaviour.
    MainKeyLoop(program);
}

}  // namespace curvarium
