#pragma once
// SDL's keyboard events as the named keys of the shared key table (platform/key_table.h), which
// says what they mean to the PC. Typed characters arrive as text events and go through
// KeysFromText.

#include <SDL_keycode.h>

#include <cstdint>

#include "platform/pc/key_table.h"

namespace curvarium {

// What a key-down event means. Keys that type characters give nothing here (their text event
// carries them), except with Ctrl, which makes the letters control characters 1 to 26.
KeyAction KeyFromSdl(SDL_Keycode sym, std::uint16_t mod);

}  // namespace curvarium
