// Arbitrary bytes into the key-script parser: no crash, a located error or a script that reads
// back the same once written as text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "script_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = curvarium::fuzz::CheckScriptText(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
