#include <iostream>
#include <string>
#include <vector>

#include "script/script_driver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    curvarium::ScriptOptions options;
    std::string error;
    if (!curvarium::ParseScriptOptions(args, options, error)) {
        std::cerr << "curvarium-script: " << error << "\n"
                  << "usage: curvarium-script [--letter TEXT] [--adapter VGA|EGA|CGA|NONE] "
                     "[--low-memory] [--failing-allocations N,...] [--printer PATH]\n"
                     "                       [--printer-offline] [--printer-fails-at BYTES] "
                     "[--out DIR] SCRIPT\n";
        return 2;
    }
    return curvarium::RunScriptDriver(options);
}
