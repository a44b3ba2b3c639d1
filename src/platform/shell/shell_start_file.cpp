#include "platform/shell/shell_start_file.h"

#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/numbered_file.h"

namespace curvarium {
namespace {

enum class ShellKind { Other, Posix, Bash };

ShellKind KindOf(const std::string& program) {
    const std::string name = std::filesystem::path(program).filename().string();
    if (name == "bash") return ShellKind::Bash;
    // A bash started as sh behaves as a POSIX shell, ENV included.
    if (name == "sh" || name == "dash" || name == "ash") return ShellKind::Posix;
    return ShellKind::Other;
}

// An interactive bash reads /etc/bash.bashrc itself, also with --rcfile; the file replaces only
// ~/.bashrc.
std::string BashStart() {
    return "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n";
}

// An interactive POSIX shell reads the file ENV names, its value expanded. The user's own ENV,
// when there was one, is handed over in CURVARIUM_USER_ENV: it is put back (for the shells
// started from this one) and read; without one ENV is removed again.
std::string PosixStart() {
    return "if [ \"${CURVARIUM_USER_ENV+set}\" = set ]; then\n"
           "    ENV=$CURVARIUM_USER_ENV\n"
           "    unset CURVARIUM_USER_ENV\n"
           // Expanded as the shell expands ENV (parameters, commands, arithmetic) and nothing
           // more: a quote in it is a quote.
           "    curvarium_user_env=$(eval \"cat <<CURVARIUM_END\n$ENV\nCURVARIUM_END\n\")\n"
           "    if [ -r \"$curvarium_user_env\" ]; then . \"$curvarium_user_env\"; fi\n"
           "    unset curvarium_user_env\n"
           "else\n"
           "    unset ENV\n"
           "fi\n";
}

// Writes text to a new file in the temporary folder that only the user may read; its path, or
// empty.
std::string WriteTemporary(const std::string& text, const FileCalls& calls) {
    const char* folder = std::getenv("TMPDIR");
    const std::string prefix = std::string(folder && *folder ? folder : "/tmp") +
                               "/curvarium-shell-" + std::to_string(getpid());
    const WrittenFile file = WriteNumberedFile({prefix, ""}, text, kPrivateMode, calls);
    if (file.ok()) return file.path;
    // The shell still starts, as it would by itself; EXIT is then no command.
    std::fprintf(stderr, "curvarium: cannot write the shell's start file %s: %s\n",
                 FullPath(file.path).c_str(), file.reason.c_str());
    return {};
}

}  // namespace

std::string ExitSpellings() {
    std::string text;
    const std::string word = "exit";
    for (unsigned upper = 1; upper < 16; ++upper) {
        std::string spelling = word;
        for (unsigned i = 0; i < 4; ++i)
            if (upper & (1u << i))
                spelling[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
        text += spelling + "() { exit \"$@\"; }\n";
    }
    return text;
}

ShellStartFile::ShellStartFile(const std::string& program, const FileCalls& calls) {
    const ShellKind kind = KindOf(program);
    if (kind == ShellKind::Other) return;
    // EXIT is defined first, so that whatever the user's own file does (a syntax error that
    // ends its reading, say) it is there.
    path_ = WriteTemporary(ExitSpellings() + (kind == ShellKind::Bash ? BashStart() : PosixStart()),
                           calls);
    if (path_.empty()) return;
    if (kind == ShellKind::Bash) {
        arguments_ = {"--rcfile", path_};
        return;
    }
    if (const char* own = std::getenv("ENV"))
        environment_.push_back(std::string("CURVARIUM_USER_ENV=") + own);
    environment_.push_back("ENV=" + path_);
}

ShellStartFile::~ShellStartFile() {
    if (!path_.empty()) unlink(path_.c_str());
}

}  // namespace curvarium
