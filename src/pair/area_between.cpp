#include "pair/area_between.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"
#include "graph/plot_pace.h"
#include "graph/readout.h"
#include "graph/study_prompts.h"
#include "pair/area_step.h"
#include "study/column_view.h"
#include "study/limits.h"
#include "study/single_range.h"
#include "study/status_value.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kInputColumn = 26;

// Evaluates both functions at a limit and draws the limit line of each, the first function's
// before the second is evaluated. False when one has no image there (its message is shown).
bool DrawLimitLinesAt(Program& program, float x) {
    static constexpr std::string_view kNoImage[] = {", NO TIENE IMAGEN para F1",
                                                    ", NO TIENE IMAGEN para F2"};
    for (int which = 0; which < 2; ++which) {
        const int slot = program.study.activeSlots[static_cast<std::size_t>(which + 1)];
        if (!MarkLimit(program, slot, x, kNoImage[which])) return false;
    }
    return true;
}

// The shading of one column: from the first curve to the second, both rows kept within the
// band of the graph.
void ShadeColumn(Program& program, const ColumnView& first, const ColumnView& second, int c) {
    const float x = static_cast<float>(c) / program.profile.xScale;
    DrawStudyLine(program, x, ClampedPixelRow(program, first.Y(c)), x,
                  ClampedPixelRow(program, second.Y(c)));
}

}  // namespace

void AreaBetweenFunctions(Program& program) {
    StudyState& study = program.study;
    ListActiveSlots(program);
    PrintAt(program, 1, 1, "Cálculo del área entre las dos funciones");
    const ColumnView first = MakeColumnView(program, study.activeSlots[1]);
    const ColumnView second = MakeColumnView(program, study.activeSlots[2]);

    float a = 0;
    if (!ReadLowerLimit(program, "Límite inferior de la x:                ", kInputColumn, a))
        return;
    if (!DrawLimitLinesAt(program, a)) return;
    const int lowerColumn = FirstColumnAtOrRightOf(first, a);

    float b = 0;
    if (!ReadUpperLimit(program, "Límite superior de la x:              ", kInputColumn, a, b))
        return;
    if (!DrawLimitLinesAt(program, b)) return;
    const int upperColumn = FirstColumnAtOrRightOf(first, b);

    float area = 0;
    PrintOnStatusRow(program, 1, "Area= 0");
    const int s = first.step;
    StatusValue shownArea(6);
    for (int c = lowerColumn + s; c <= upperColumn; c += s) {
        // Both ends of every step have an image; only the lower limit's own column is not the
        // upper end of an earlier step.
        const int without = EitherLacksImage(first, second, c - s) ? c - s : c;
        if (EitherLacksImage(first, second, without)) {
            ReportNoImageAt(program, WorldX(first, static_cast<float>(without)), kNoImageRest);
            return;
        }
        ShadeColumn(program, first, second, c);
        // A step whose area overflows is abandoned: the area keeps its last value.
        if (const std::optional<float> next = Finite(area + AreaStep(first, second, c)))
            area = *next;
        shownArea.Write(program, FormatNumberChars(RoundForDisplay(area)).view(), 14);
        CheckEscape(program);
        if (study.studyOutcome == StudyOutcome::kBackToMenu) return;
        PaceColumn(program);
    }
    study.studyOutcome = StudyOutcome::kDone;
}

}  // namespace curvarium
