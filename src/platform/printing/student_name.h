#pragma once
// Whose report it is: the setting CURVARIUM_STUDENT, else the full name of the user's account
// (the first field of its GECOS entry); empty when neither says.

#include <string>
#include <string_view>

namespace curvarium {

// A name that is not UTF-8 (an old account's, in Latin-1) would stop the document's heading from
// being drawn: it is read as Latin-1 wherever it is not.
std::string StudentName();

// The bytes as UTF-8: each valid UTF-8 sequence kept, every other byte taken as Latin-1.
std::string Utf8OrLatin1(std::string_view bytes);

}  // namespace curvarium
