#pragma once
// The user's command interpreter ($SHELL, else /bin/sh) on a pseudo-terminal, shown in the PC's
// 80x25 text screen.

#include <memory>

#include "platform/peripherals.h"

namespace curvarium {

std::unique_ptr<CommandInterpreter> MakeSystemShell();

}  // namespace curvarium
