#pragma once
// The user's command interpreter ($SHELL, else /bin/sh) on a pseudo-terminal, shown in the PC's
// 80x25 text screen.

#include <memory>
#include <string>

#include "platform/pc/peripherals.h"

namespace curvarium {

// The shell program given, or $SHELL (else /bin/sh) when none is.
std::unique_ptr<CommandInterpreter> MakeSystemShell(std::string shell = {});

}  // namespace curvarium
