#pragma once
// How a printer target names a CUPS destination: "cups" (the user's default) or "cups:NAME" /
// "cups:NAME/INSTANCE".

#include <string>
#include <string_view>

namespace curvarium {

struct CupsDestinationName {
    std::string name, instance;  // both empty: the default destination
    std::string asked;           // as the target wrote it after "cups:", for saying it is missing
};

// The queue and instance a target names (all empty for "cups").
CupsDestinationName CupsDestinationOf(std::string_view target);

}  // namespace curvarium
