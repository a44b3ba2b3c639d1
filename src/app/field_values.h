#pragma once
// The eleven menu fields by their outside names, as exercise files, the state of the last run,
// the page's address and its storage write them, and the one check that puts such values into
// the menu as the menu would take them typed.
//
// Names (any case): F, G, H, I, J for the functions; xleft, xright, xunit, ylower, yupper, yunit
// for the axes.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_keeping.h"
#include "core/plot_parameters.h"

namespace curvarium {

struct Program;

// The outside names in field order, [1..11] ([0] unused).
const std::array<const char*, kFieldCount + 1>& FieldNames();

// The field a name stands for (any case), 0 for none.
int FieldNamed(std::string_view name);

// The fields as they stand, by name in field order: the axis numbers in force (an axis value is
// taken once RETURN, Up or Down confirmed it) and the function texts as typed, in UTF-8.
std::vector<NamedValue> CurrentFieldValues(const Program& program);

// Puts values into the menu's fields on the menu screen, each checked as the menu checks what is
// typed: a function text loses its blanks and is taken in upper case, and must compile and fit
// its 50 characters; an axis value must be what the field takes (digits, "-", ".", at most 7)
// and is confirmed as RETURN would confirm it. The ends of an axis are taken before its unit;
// a unit given with an end must agree with the unit the range then has (within 1%: the rounding
// of shown ends) and is then taken as it stands, else it is left out. A value that is left out
// changes nothing; the result holds one line for each, in Spanish.
std::vector<std::string> PutFieldValues(Program& program, const std::vector<NamedValue>& values);

// Hands the fields to program.keeping.changed when they differ from what it had last.
void HandFieldsOn(Program& program);

}  // namespace curvarium
