// curvarium: the program in a window.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/program.h"
#include "app/startup.h"
#include "platform/pc.h"
#include "platform/printers.h"
#include "platform/sdl/sdl_host.h"
#include "platform/shell/system_shell.h"

int main(int argc, char** argv) {
    using namespace curvarium;
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);

    std::string error;
    std::unique_ptr<Host> host = CreateSdlHost(error);
    if (!host) {
        std::cerr << "curvarium: cannot open a window: " << error << "\n";
        return 1;
    }
    Pc pc;
    pc.AttachHost(host.get());
    pc.SetPrinter(std::make_unique<FilePrinter>(DefaultPrinterPath()));
    pc.SetCommandInterpreter(MakeSystemShell());
    Program program(pc, tail);
    try {
        RunProgram(program);
    } catch (const RunEnded& end) {
        return end.exitCode();
    }
}
