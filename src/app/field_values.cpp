/*
 * Puts values from outside into the menu's fields under the menu's own rules, and reads the fields
 * back as pairs of name and text. PutFieldValues sorts the given values by field, then has one
 * Putting take the functions first and the two axes after them. A refused value leaves a note
 * instead of an error, and the remaining values are still tried. HandFieldsOn goes the other way
 * and passes the current values to the keeping callback when they differ from those last handed
 * on.
 */
#include "app/field_values.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "core/program.h"
#include "expr/compiler.h"
#include "platform/pc/cp437.h"
#include "ui/number_format.h"
#include "ui/parameter_input.h"

namespace curvarium {
namespace {

// One axis: its three fields, as the menu's rules bound them.
struct Axis {
    // Field numbers, valid for FieldNames, MenuFields, fieldText and NumberOf alike.
    std::size_t lower, upper, unit;
    const char* letter;
};
constexpr Axis kAxes[] = {{1, 2, 3, "X"}, {4, 5, 6, "Y"}};

// Only fields 1 to 6 have a number; 0 or a function field must not be passed, since slot 0 is null
// and the table ends at 6.
float& NumberOf(PlotParameters& p, std::size_t field) {
    float* numbers[] = {nullptr, &p.xLeft, &p.xRight, &p.xUnit, &p.yLower, &p.yUpper, &p.yUnit};
    return *numbers[field];
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out.push_back(c);
    return out;
}

class Putting {
  public:
    explicit Putting(Program& program) : program_(program) {}

    void Note(const NamedValue& given, const std::string& reason) {
        notes_.push_back(given.name + " = " + given.value + ": " + reason);
    }
    // Moves the notes out, so it is called once, after the last value has been put.
    std::vector<std::string> TakeNotes() { return std::move(notes_); }

    // The text as typing would leave it: blanks do nothing, letters come in upper case, and
    // only the characters a key can type get in.
    std::optional<std::string> TypedFunction(const NamedValue& given) {
        std::string text = WithoutBlanks(given.value);
        for (char& c : text) {
            const auto code = static_cast<unsigned char>(c);
            // Blanks are already gone, so 33 to 126 leaves the visible ASCII characters; any byte
            // of a UTF-8 accented letter is above 126 and refuses the whole text.
            if (code < 33 || code > 126) {
                Note(given, "lleva un carácter que no se puede escribir");
                return std::nullopt;
            }
            c = static_cast<char>(std::toupper(code));
        }
        const auto width = static_cast<std::size_t>(MenuFields()[kFirstFunctionField].width());
        if (text.size() > width) {
            Note(given, "tiene más de " + std::to_string(width) + " caracteres");
            return std::nullopt;
        }
        return text;
    }

    // The field is written only after every check, so a refused function leaves the earlier text
    // in place. An empty text skips the compiler and clears the field.
    void PutFunction(std::size_t field, const NamedValue& given) {
        std::optional<std::string> text = TypedFunction(given);
        if (!text) return;
        if (!text->empty()) {
            CompileExpression(program_, *text);
            const bool compiles = program_.evalStatus == status::kOk;
            // The compiler answers through evalStatus, which is set back to kOk either way so that
            // a text refused here does not look like a failure to a later step.
            program_.evalStatus = status::kOk;
            if (!compiles) {
                Note(given, "tiene un error de sintaxis");
                return;
            }
        }
        program_.params.fieldText[field] = *text;
        const MenuField& place = MenuFields()[field];
        Pc& pc = program_.pc;
        pc.SetColour(0, 7);
        pc.Locate(place.row, place.firstColumn);
        // Padding to one cell more than the field's width wipes what a longer earlier text left on
        // the screen. The width check in TypedFunction keeps the subtraction from going below
        // zero.
        pc.Print(*text +
                 std::string(static_cast<std::size_t>(place.width()) + 1 - text->size(), ' '));
    }

    // The characters an axis field takes; empty when the value is no such text.
    std::optional<std::string> AxisText(const NamedValue& given) {
        std::string text = WithoutBlanks(given.value);
        bool digit = false;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '.') {
                Note(given, "no es un número");
                return std::nullopt;
            }
            // At least one digit is required: "-.5" passes, while a lone "-" has only permitted
            // characters and is still refused. "1e3" already fails at its letter.
            digit = digit || std::isdigit(static_cast<unsigned char>(c));
        }
        if (!digit) {
            Note(given, "no es un número");
            return std::nullopt;
        }
        return text;
    }

    // Types the text into the field and confirms it; notes the refusal when the menu put the old
    // value back.
    void Confirm(std::size_t field, const std::string& text, const NamedValue& given,
                 const std::string& refusal) {
        const auto width = static_cast<std::size_t>(MenuFields()[field].width());
        if (text.size() > width) {
            Note(given, "tiene más de " + std::to_string(width) + " caracteres");
            return;
        }
        program_.params.fieldText[field] = text;
        ValidateParameters(program_);
        // ValidateParameters returns no verdict, so the number it leaves is compared with the one
        // asked for; a difference means the value was not taken.
        if (NumberOf(program_.params, field) != ReadNumber(text)) Note(given, refusal);
    }

    // Puts the ends before the unit, because a unit given along with an end is judged against the
    // range those ends produce.
    void PutAxis(const Axis& axis, const NamedValue* lower, const NamedValue* upper,
                 const NamedValue* unit) {
        PlotParameters& p = program_.params;
        bool endGiven = false;
        for (auto [field, given] : {std::pair{axis.lower, lower}, std::pair{axis.upper, upper}}) {
            if (!given) continue;
            std::optional<std::string> text = AxisText(*given);
            if (!text) continue;
            // Set once an end reads as a number, even if Confirm then refuses it; an unreadable
            // end does not count.
            endGiven = true;
            const float value = ReadNumber(*text);
            // Read afresh on each turn, so the upper end is judged against the lower end just put.
            // If xleft = 0 was taken, xright = 0 gets the message about both ends.
            const float other = NumberOf(p, field == axis.lower ? axis.upper : axis.lower);
            Confirm(field, *text, *given,
                    value == 0 && other == 0 ? "los dos extremos no pueden ser 0"
                    : field == axis.lower    ? "debe estar entre -30000 y 0"
                                             : "debe estar entre 0 y 30000");
        }
        if (!unit) return;
        std::optional<std::string> text = AxisText(*unit);
        if (!text) return;
        const std::string outOfRange = "debe ser mayor que 0 y no pasar de 2000";
        if (!endGiven) {
            Confirm(axis.unit, *text, *unit, outOfRange);
            return;
        }
        const float value = ReadNumber(*text);
        float& current = NumberOf(p, axis.unit);
        // Written as a negation so that a value that is not a number would be refused too.
        if (!(value > 0) || value > 2000) {
            Note(*unit, outOfRange);
            return;
        }
        // The unit may differ from the range's own by one per cent, which allows for rounded
        // texts: with a current unit of 2, 2.01 is taken and 2.05 is noted.
        if (!(std::fabs(value - current) <= current / 100)) {
            Note(*unit, std::string("no casa con ") + axis.letter + " de " +
                            NumberText(NumberOf(p, axis.lower)) + " a " +
                            NumberText(NumberOf(p, axis.upper)) + ", cuya unidad es " +
                            NumberText(current));
            return;
        }
        // This sets the number without ValidateParameters, so the field texts and the screen have
        // to be renewed here.
        current = value;
        FormatParameters(program_);
        PrintParameterFields(program_);
    }

  private:
    Program& program_;
    std::vector<std::string> notes_;
};

}  // namespace

const std::array<const char*, kFieldCount + 1>& FieldNames() {
    static const std::array<const char*, kFieldCount + 1> names = {
        "", "xleft", "xright", "xunit", "ylower", "yupper", "yunit", "F", "G", "H", "I", "J"};
    return names;
}

// Compares without regard to case, so "XLEFT" gives 1 and "f" gives 7. Field 0 is left out of the
// search and its number means no such field.
int FieldNamed(std::string_view name) {
    for (std::size_t f = 1; f <= kFieldCount; ++f) {
        std::string_view known = FieldNames()[f];
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(name[i])) ==
                               std::tolower(static_cast<unsigned char>(known[i]));
        if (same) return static_cast<int>(f);
    }
    return 0;
}

// Axis values are formatted from the numbers in use, not copied from fieldText; function texts are
// converted from the PC's code page 437 to UTF-8.
std::vector<NamedValue> CurrentFieldValues(const Program& program) {
    std::array<std::string, kFieldCount + 1> numbers;
    FormatParameterTexts(program.params, numbers);
    std::vector<NamedValue> values;
    for (std::size_t f = 1; f <= kFieldCount; ++f)
        values.push_back({FieldNames()[f], f < kFirstFunctionField
                                               ? numbers[f]
                                               : Utf8FromCp437(program.params.fieldText[f])});
    return values;
}

std::vector<std::string> PutFieldValues(Program& program, const std::vector<NamedValue>& values) {
    Putting putting(program);
    // The last value given for a field is the one that counts.
    std::array<const NamedValue*, kFieldCount + 1> given{};
    for (const NamedValue& value : values) {
        // The table holds pointers into values, and null means not given. An earlier value for the
        // same field is replaced without a note.
        if (int field = FieldNamed(value.name))
            given[static_cast<std::size_t>(field)] = &value;
        else
            putting.Note(value, "no es un campo");
    }
    for (std::size_t f = kFirstFunctionField; f <= kFieldCount; ++f)
        if (given[f]) putting.PutFunction(f, *given[f]);
    for (const Axis& axis : kAxes)
        putting.PutAxis(axis, given[axis.lower], given[axis.upper], given[axis.unit]);
    return putting.TakeNotes();
}

void HandFieldsOn(Program& program) {
    FieldKeeping& keeping = program.keeping;
    if (!keeping.changed) return;
    std::vector<NamedValue> values = CurrentFieldValues(program);
    if (values == keeping.lastHanded) return;
    // Stored before the call, so lastHanded already matches while the callback runs and a repeat
    // with the same fields hands on nothing.
    keeping.lastHanded = values;
    keeping.changed(keeping.lastHanded);
}

}  // namespace curvarium
