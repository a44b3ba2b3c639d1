#pragma once
// The limits that a study reads from the user (the ends of an integral, the start of the integral
// function, the ends of the area between two functions): checking a typed limit, the function's
// value there, and the limit line drawn from the curve to the X axis.

#include <optional>
#include <string_view>

namespace curvarium {

struct Program;

// Why a typed limit was refused.
enum class LimitFault {
    None,
    Unreadable,    // not a number (0 from a text other than "0")
    OutsideGraph,  // beyond xLeft..xRight
    BelowLower,    // an upper limit below the lower one
};

// A number read from the user is taken when it is not 0 or when the text typed was exactly "0".
bool IsReadableNumber(float value, std::string_view typed);

// A lower limit (or a start value) is readable and within xLeft..xRight. A 0 read from an
// unreadable text still counts as outside the graph when 0 is: the range is looked at first.
LimitFault CheckLowerLimit(float value, bool readable, float xLeft, float xRight);
// An upper limit is readable, not below the lower limit and within xLeft..xRight, judged in
// that order.
LimitFault CheckUpperLimit(float value, bool readable, float xLeft, float xRight, float lower);

// The status-row messages (UTF-8) of a refused lower or upper limit.
std::string_view LowerLimitMessage(LimitFault fault);
std::string_view UpperLimitMessage(LimitFault fault);

// Prints label (UTF-8) at (status row, 1), reads a number with its input at inputColumn and
// checks it as a lower limit. True with the number in value when it is taken; false after ESC
// (kBackToMenu) or after a refused number, whose message is then on the status row
// (kMessageToRead).
bool ReadLowerLimit(Program& program, std::string_view label, int inputColumn, float& value);
// The same for an upper limit, which may not lie below lower.
bool ReadUpperLimit(Program& program, std::string_view label, int inputColumn, float lower,
                    float& value);

// Evaluates the compiled expression at x; nothing when the function has no image there.
std::optional<float> EvaluateAt(Program& program, float x);
// Compiles the text of slot 7..11 and evaluates it at x; nothing when the function has no image
// there.
std::optional<float> EvaluateSlotAt(Program& program, int slot, float x);

// "x=", x in the general number format and the rest of the message (UTF-8) at (status row, 1);
// kMessageToRead.
void ReportNoImageAt(Program& program, float x, std::string_view rest);
inline constexpr std::string_view kNoImageRest = ", NO TIENE IMAGEN     ";

// The pixel row of value y (its virtual row over the mode's scale), kept within the pixel rows of
// virtual rows 20..368 so that a tall value does not draw over the titles or the status row.
float ClampedPixelRow(const Program& program, float y);

// Evaluates the function of the slot at a typed limit and draws its limit line; false, with "x="
// the limit and `rest` on the status row (kMessageToRead), when the function has no image there.
bool MarkLimit(Program& program, int slot, float x, std::string_view rest = kNoImageRest);

// The virtual column of world x, not snapped to a plotted column: x * UnitSpacingX / xUnit +
// OriginX, in this order.
float VirtualColumnOf(const Program& program, float x);

// The limit line at world x for the function's value y there: from the curve (clamped) to the X
// axis, in the study colour.
void DrawLimitLine(Program& program, float x, float y);

}  // namespace curvarium
