#pragma once
// The print system's per-user and per-machine choices, as lpoptions(1) writes them (files of
// lines "Default NAME option=value ..." and "Dest NAME option=value ..."): which queue is the
// default, and the options a queue's jobs take. Read here from their text, so that looking
// them up never waits for a print server.

#include <string>
#include <string_view>

namespace curvarium {

// The queue of the "Default" line; empty when there is none (or it names an instance).
std::string LpDefaultQueue(std::string_view text);

// The options written for queue itself (not for one of its instances) on its "Dest" or
// "Default" line, as that line has them ("media=A4 sides=two-sided-long-edge"); empty when none.
std::string LpQueueOptions(std::string_view text, std::string_view queue);

}  // namespace curvarium
