/*
 * Finds the name to print and makes it valid UTF-8. The setting comes first, and the account's
 * entry is read when the setting is unset or empty. Both go through the same conversion, which
 * checks at each position whether to copy a whole sequence or turn a single byte into a character.
 */
#include "platform/printing/student_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/pc/cp437.h"

namespace curvarium {
namespace {

// The length of the valid UTF-8 sequence that text starts with; 0 when it starts with none (a
// stray continuation byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs at least one byte; the loop in Utf8OrLatin1 sees to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t cp = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    // The bytes E0 80 80 decode to 0, below the 0x800 that three bytes must reach, and ED A0 80
    // decodes to the surrogate D800.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string Utf8OrLatin1(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        std::size_t length = Utf8SequenceAt(bytes);
        if (length > 0) {
            text.append(bytes.substr(0, length));
        } else {
            // Latin-1 codes equal the first 256 code points, so 0xED becomes U+00ED; the cast
            // keeps it from going negative where char is signed.
            AppendUtf8(text, static_cast<unsigned char>(bytes.front()));
            length = 1;
        }
        bytes.remove_prefix(length);
    }
    return text;
}

std::string StudentName() {
    const char* setting = std::getenv("CURVARIUM_STUDENT");
    if (setting && *setting) return Utf8OrLatin1(setting);
    // The strings in entry point into this buffer, so it must live until the name is copied.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_gecos)
        return "";
    std::string name = found->pw_gecos;
    return Utf8OrLatin1(name.substr(0, name.find(',')));
}

}  // namespace curvarium
