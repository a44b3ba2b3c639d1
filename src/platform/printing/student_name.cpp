#include "platform/printing/student_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace curvarium {

std::string StudentName() {
    const char* setting = std::getenv("CURVARIUM_STUDENT");
    if (setting && *setting) return setting;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_gecos)
        return "";
    std::string name = found->pw_gecos;
    return name.substr(0, name.find(','));
}

}  // namespace curvarium
