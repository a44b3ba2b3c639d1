// Arbitrary texts in the six axis fields, each followed by ValidateParameters: no crash, and no
// value outside its range ever reaches the axes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "parameter_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = curvarium::fuzz::CheckParameterEdits(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
