#include "platform/shell/system_shell.h"

namespace curvarium {
namespace {

// Placeholder until the terminal lands: the interpreter cannot be started.
class UnavailableShell : public CommandInterpreter {
  public:
    bool Run(Pc&) override { return false; }
};

}  // namespace

std::unique_ptr<CommandInterpreter> MakeSystemShell() {
    return std::make_unique<UnavailableShell>();
}

}  // namespace curvarium
