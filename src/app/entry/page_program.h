#pragma once
// The page's program from its arguments to its exit status: the address's settings, the menu's
// fields from the address or the page's storage and back to the page at each change, the page's
// printer, the run on the canvas. Plain code on the page's bridge, so that the native tests run
// it against a recording page.

#include <string>
#include <vector>

namespace curvarium {

// Runs the program with the page's arguments (the address's letter=..., at most one: the
// command-line tail) and tells the page how it ended. An address setting that cannot be used
// starts nothing: the page says why and the status is 2.
int PageProgram(const std::vector<std::string>& args);

}  // namespace curvarium
