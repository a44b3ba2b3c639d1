/*
 * Walks the plotted columns of one function looking for roots, discontinuities, maxima, minima or
 * inflections, according to the option key. Scan clears the old points and hands WalkColumns a set
 * of callbacks made by ScanRun. At each column the test callback picks the finder for the option;
 * a find is recorded in the result lists, shown on the status row and reported back to the walk.
 * What was shown is blanked again after the pause.
 */
#include "study/scan.h"

#include <algorithm>
#include <string>

#include "core/program.h"
#include "graph/readout.h"
#include "graph/status_row_draft.h"
#include "platform/pc/cp437.h"
#include "study/column_scan.h"
#include "study/column_view.h"
#include "study/listed_points.h"
#include "study/scan_finders.h"
#include "study/study_lines.h"
#include "ui/number_format.h"
#include "ui/text_kit.h"

namespace curvarium {
namespace {

constexpr int kXColumn = 3;  // where the scan writes x on the status row
constexpr int kYColumn = 8;  // where an extremum's y starts, when x leaves room for it
constexpr const char* kFiveBlanks = "     ";

// Holds what the callbacks of one walk share: the column view, the status row draft and the number
// of characters to blank. The callbacks keep a pointer to this object, so it must stay alive and
// in place until the walk ends.
class ScanRun {
  public:
    ScanRun(Program& program, int slot)
        : program_(program), slot_(slot), view_(MakeColumnView(program, slot)) {}

    ColumnWalk Walk(char option) {
        const int s = view_.step;
        ColumnWalk walk;
        // Two steps are left out at either end, so two plotted columns remain on both sides of
        // every walked one. With a step of 4 the walk goes from 28 to 612.
        walk.firstColumn = kFirstColumn + 2 * s;
        walk.lastColumn = kLastColumn - 2 * s;
        walk.drawCursor = [this](int j) { DrawScanCursor(program_, view_, j); };
        walk.rowsDrawn = [this](int j) { return ScanCursorRows(program_, view_, j); };
        walk.showX = [this](int j) { ShowX(j); };
        // The option is captured by value because the parameter is gone by the time the walk calls
        // the test.
        walk.test = [this, option](int j) {
            // Clearing must come before the finder, which writes its mark and y into the same
            // places.
            ClearColumn(j);
            switch (option) {
                case '3':
                    return FindRoot(j);
                case '4':
                    return FindDiscontinuity(j);
                case '5':
                    return FindExtremum(j, MaximumAt(view_, j), 'X');
                case '6':
                    return FindExtremum(j, MinimumAt(view_, j), 'I');
                // Stands for '7', the one remaining key that Scan lets through.
                default:
                    return FindInflection(j);
            }
        };
        walk.afterPause = [this](int) {
            PrintOnStatusRow(program_, kXColumn, std::string(erase_, ' '));
        };
        return walk;
    }

  private:
    void ShowX(int j) {
        const NumberChars x = FormatNumberChars(ShownX(view_, j));
        draft_.Put(kXColumn, x.view());
        // The blanks cover the last digits of a longer x from the column before.
        draft_.Put(kXColumn + x.size, kFiveBlanks);
        draft_.Write(program_);
    }

    // Before its test a walked column loses what an earlier study left there, except "N".
    void ClearColumn(int j) {
        program_.results.y(j) = 0;
        char& flag = program_.columns.flags.at(slot_, j);
        if (flag != 'N') flag = ' ';
    }

    void RaiseErrorBound(float e) {
        float& bound = program_.study.errorBoundY;
        if (e > bound) bound = e;
    }

    // Shows a point's text and remembers how much of the status row to blank after the pause:
    // at least the count the study always blanks, and never less than what was written.
    void Show(int column, const std::string& text, std::size_t erase) {
        PrintOnStatusRow(program_, column, text);
        // Counted from column 3, where the blanking starts. A text of 28 characters at column 12
        // reaches 9 + 28 = 37 characters, so a minimum of 33 is raised to 37; at column 8 with 20
        // characters it reaches 25, and 33 stands.
        const std::size_t written = static_cast<std::size_t>(column - kXColumn) + text.size();
        erase_ = std::max(erase, written);
    }

    // A root is a crossing of level 0. Its y is not written, because ClearColumn has just set it
    // to 0.
    ColumnFind FindRoot(int j) {
        const auto root = LevelCrossingAt(view_, j, 0, view_.yUnit);
        if (!root) return {};
        program_.columns.flags.at(slot_, j) = 'A';
        program_.results.x(j) = root->x;
        program_.results.pointAt(j) = true;
        RaiseErrorBound(root->e);
        Show(kXColumn, FormatNumber(root->x) + kFiveBlanks, 0);
        return {true};
    }

    // The find is told apart by its kind in limitKind, not by a letter in the column flags as with
    // the other options.
    ColumnFind FindDiscontinuity(int j) {
        const auto found = DiscontinuityAt(view_, j);
        if (!found) return {};
        ResultLists& results = program_.results;
        results.y(j) = found->ResultY();
        results.limitKind(j) = found->kind;
        results.x(j) = found->x;
        results.pointAt(j) = true;
        const auto column = static_cast<float>(j);
        const std::string x = FormatNumber(found->x);
        using Kind = Discontinuity::Kind;
        // A finite limit is the one kind that has an error to report; its line runs from the limit
        // value to the X axis.
        if (found->kind == Kind::Limit) {
            RaiseErrorBound(found->e);
            DrawStudyVirtualLine(program_, column, VirtualRow(view_, found->limit), column,
                                 view_.originY);
            Show(kXColumn, x + kFiveBlanks + "lim = " + FormatNumber(found->limit) + kFiveBlanks,
                 36);
            return {true};
        }
        DrawStudyVirtualLine(program_, column, kFirstColumn, column, kLastColumn);
        if (found->kind == Kind::InfiniteLimit) {
            Show(kXColumn, x + kFiveBlanks + Cp437("lim = ±∞"), 36);
        } else {
            Show(kXColumn, x + Cp437("Posib. discon. ±∞  "), 34);
        }
        return {true};
    }

    ColumnFind FindExtremum(int j, const std::optional<Extremum>& found, char mark) {
        if (!found) return {};
        program_.columns.flags.at(slot_, j) = mark;
        program_.results.y(j) = found->y;
        program_.results.x(j) = found->x;
        program_.results.pointAt(j) = true;
        RaiseErrorBound(found->e);
        // The y follows the x at its column; an x too long for it pushes it on rather than be
        // overwritten.
        const int column =
            std::max(kYColumn, kXColumn + static_cast<int>(FormatNumber(found->x).size()));
        // An x of 4 characters fills columns 3 to 6 and leaves the y at 8; one of 7 fills 3 to 9
        // and moves it to 10.
        Show(column, " y= " + FormatNumber(found->y) + kFiveBlanks, 33);
        return {true};
    }

    ColumnFind FindInflection(int j) {
        // The last column passed is the last one walked, so the search for the run's end is given
        // the same boundary as the walk.
        const auto run = InflectionRunAt(view_, j, kLastColumn - 2 * view_.step);
        if (!run) return {};
        const int end = run->endColumn;
        // The point is recorded at the run's end column, which can differ from j. ClearColumn
        // would wipe its mark and y if it ran there later, so the end is returned with the find.
        program_.columns.flags.at(slot_, end) = 'F';
        program_.results.y(end) = run->mean;
        program_.results.x(end) = run->x;
        program_.results.pointAt(end) = true;
        RaiseErrorBound(run->e);
        Show(kXColumn, FormatNumber(run->x) + " y=" + FormatNumber(run->mean), 33);
        return {true, end};
    }

    Program& program_;
    int slot_;
    ColumnView view_;
    // Characters to blank from column 3 after a pause, set by the latest Show.
    std::size_t erase_ = 0;
    StatusRowDraft draft_;
};

}  // namespace

void Scan(Program& program) {
    StudyState& study = program.study;
    const std::string& option = study.studyOption;
    // The length is tested first, so an empty option is never indexed. Any other key returns with
    // the points and the outcome unchanged.
    if (option.size() != 1 || option[0] < '3' || option[0] > '7') return;
    ClearListedPoints(program, study.activeSlots[1]);
    // A named object, because the callbacks that Walk returns point into it during the whole walk.
    ScanRun run(program, study.activeSlots[1]);
    PrintOnStatusRow(program, 1, "x=");
    // An interrupted walk leaves the error bound setting and the status row as they are and does
    // not report kDone.
    if (!WalkColumns(program, run.Walk(option[0]))) return;
    study.showErrorBounds = 1;
    ClearStatusLine(program);
    study.studyOutcome = StudyOutcome::kDone;
}

}  // namespace curvarium
