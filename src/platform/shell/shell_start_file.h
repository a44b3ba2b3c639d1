#pragma once
// The screen before the shell says to type EXIT to come back, as on the PC; in a Unix shell that
// is no command. For the shells whose start-up is known (sh, dash, ash, bash) the shell is
// started with a start-up file of ours that first reads the user's own, as the shell would have,
// and then makes EXIT, in any case, leave it. The user's files are not touched; ours is removed
// when the shell has ended.

#include <string>
#include <vector>

#include "platform/files/file_calls.h"

namespace curvarium {

class ShellStartFile {
  public:
    // Prepares the start of program (a path or a name); for a shell of another kind, or when no
    // file can be written, the shell starts as it is.
    // calls: how the file is written.
    explicit ShellStartFile(const std::string& program, const FileCalls& calls = SystemFileCalls());
    ~ShellStartFile();
    ShellStartFile(const ShellStartFile&) = delete;
    ShellStartFile& operator=(const ShellStartFile&) = delete;

    // The arguments after the program's name.
    const std::vector<std::string>& arguments() const { return arguments_; }
    // NAME=VALUE settings the shell's environment takes in place of the program's own.
    const std::vector<std::string>& environment() const { return environment_; }

  private:
    std::string path_;
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
};

// Shell functions that make each spelling of EXIT but the plain exit itself leave the shell.
std::string ExitSpellings();

}  // namespace curvarium
