#pragma once
// Whose report it is: the setting CURVARIUM_STUDENT, else the full name of the user's account
// (the first field of its GECOS entry); empty when neither says.

#include <string>

namespace curvarium {

std::string StudentName();

}  // namespace curvarium
