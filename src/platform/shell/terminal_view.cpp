/*
 * Runs a libvterm terminal between a child program and the PC's text screen. Feed changes only the
 * emulator; the PC sees nothing until Show copies the cells. Replies to the program's queries and
 * the bytes of most keys gather in one libvterm output buffer, which TakeOutput empties and
 * KeyBytes drains as well, so replies still pending come out ahead of the key. Callbacks store the
 * cursor's visibility and the bell count in Impl for the next Show.
 */
#include "platform/shell/terminal_view.h"

#include <vterm.h>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/pc/render.h"

namespace curvarium {
namespace {

// The PC colour of each ANSI colour index: ANSI orders red before blue, the PC blue before red.
constexpr std::uint8_t kPcFromAnsi[] = {0, 4, 2, 6, 1, 5, 3, 7};

// The text colour nearest to r, g, b in the PC's own palette; of two as near, the lower.
int NearestPcColour(int r, int g, int b) {
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t p = PaletteColour(i);
        // The red part is shifted down without a mask, so the palette value must have its top byte
        // clear.
        const int dr = r - int(p >> 16), dg = g - int((p >> 8) & 0xFF), db = b - int(p & 0xFF);
        // Squares give the same order as true distances without a root; the largest sum, 3 * 255 *
        // 255 = 195075, fits easily.
        const long d = long(dr) * dr + long(dg) * dg + long(db) * db;
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Default colours are tested first and become the caller's fallback. The 16 ANSI colours go
// through the table, not through RGB, so libvterm's own shades do not matter: index 9, bright red,
// gives kPcFromAnsi[1] + 8 = 12.
int PcColour(const VTermScreen* screen, VTermColor colour, int fallback) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return fallback;
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        const int idx = colour.indexed.idx;
        return kPcFromAnsi[idx & 7] + (idx >= 8 ? 8 : 0);
    }
    // Palette indexes from 16 up and direct RGB colours end here. The conversion overwrites
    // colour, which is this function's own copy.
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return NearestPcColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

VTermKey ExtendedKey(std::uint8_t scanCode) {
    // Relies on F1 to F10 having consecutive scan codes: F3 gives 2 + 1 = 3.
    if (scanCode >= scan::kF1 && scanCode <= scan::kF10)
        return static_cast<VTermKey>(VTERM_KEY_FUNCTION(scanCode - scan::kF1 + 1));
    switch (scanCode) {
        case scan::kUp:
            return VTERM_KEY_UP;
        case scan::kDown:
            return VTERM_KEY_DOWN;
        case scan::kLeft:
            return VTERM_KEY_LEFT;
        case scan::kRight:
            return VTERM_KEY_RIGHT;
        case scan::kHome:
            return VTERM_KEY_HOME;
        case scan::kEnd:
            return VTERM_KEY_END;
        case scan::kPgUp:
            return VTERM_KEY_PAGEUP;
        case scan::kPgDn:
            return VTERM_KEY_PAGEDOWN;
        case scan::kInsert:
            return VTERM_KEY_INS;
        case scan::kDelete:
            return VTERM_KEY_DEL;
        default:
            return VTERM_KEY_NONE;
    }
}

}  // namespace

// libvterm holds this object's address as the callbacks' user pointer, so it must stay where it is
// while vt lives.
struct TerminalView::Impl {
    VTerm* vt = nullptr;
    // Owned by vt and freed with it.
    VTermScreen* screen = nullptr;
    int rows = 25;
    int columns = 80;
    bool cursorVisible = true;
    int bells = 0;  // rung since the last Show

    // Returning 1 accepts a property, also those not recorded here; after a 0 libvterm would not
    // store the new value.
    static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE)
            static_cast<Impl*>(user)->cursorVisible = value->boolean != 0;
        return 1;
    }
    // Only counts, as no Pc is at hand while bytes are parsed.
    static int Bell(void* user) {
        ++static_cast<Impl*>(user)->bells;
        return 1;
    }
    static const VTermScreenCallbacks kCallbacks;
};

// Filled by position. The damage, move and cursor slots stay null because Show reads the whole
// screen and asks for the cursor itself; without scrollback slots, lines that scroll off are lost.
const VTermScreenCallbacks TerminalView::Impl::kCallbacks = {
    nullptr, nullptr, nullptr, &Impl::SetTermProp, &Impl::Bell, nullptr, nullptr, nullptr};

TerminalView::TerminalView(int rows, int columns) : impl_(std::make_unique<Impl>()) {
    impl_->rows = rows;
    impl_->columns = columns;
    impl_->vt = vterm_new(rows, columns);
    vterm_set_utf8(impl_->vt, 1);
    impl_->screen = vterm_obtain_screen(impl_->vt);
    vterm_screen_set_callbacks(impl_->screen, &Impl::kCallbacks, impl_.get());
    // Full-screen programs (pagers, editors) give the shell's screen back when they end.
    vterm_screen_enable_altscreen(impl_->screen, 1);
    // The screen needs this reset before its first use. It follows the setting of the callbacks so
    // that the properties it sets reach Impl.
    vterm_screen_reset(impl_->screen, 1);
}

TerminalView::~TerminalView() {
    vterm_free(impl_->vt);
}

// Replays the PC's characters as terminal input. Blank rows are skipped, not erased, so this
// expects a freshly constructed view; colours are not carried over.
void TerminalView::LoadScreen(const Pc& pc) {
    const TextScreen& text = pc.text();
    std::string bytes;
    for (int row = 1; row <= text.rows() && row <= impl_->rows; ++row) {
        std::string line;
        for (int col = 1; col <= text.columns() && col <= impl_->columns; ++col)
            line.push_back(static_cast<char>(text.Cell(row, col).ch));
        std::size_t end = line.find_last_not_of(' ');
        if (end == std::string::npos) continue;
        // Each row gets its own cursor position, so a full 80-column row neither wraps nor scrolls
        // the screen.
        bytes += "\x1b[" + std::to_string(row) + ";1H";
        for (std::size_t i = 0; i <= end; ++i) {
            const auto c = static_cast<std::uint8_t>(line[i]);
            // Control glyphs of the code page would act as controls: show them as blanks.
            AppendUtf8(bytes, c < 0x20 || c == 0x7F ? U' ' : UnicodeFromCp437(c));
        }
    }
    bytes +=
        "\x1b[" + std::to_string(pc.cursorRow()) + ";" + std::to_string(pc.cursorColumn()) + "H";
    Feed(bytes);
}

// Parsing may queue replies, so TakeOutput should follow, as in Drain. A sequence cut off at the
// end of bytes continues with the next call.
void TerminalView::Feed(std::string_view bytes) {
    if (!bytes.empty()) vterm_input_write(impl_->vt, bytes.data(), bytes.size());
}

std::string TerminalView::TakeOutput() {
    std::string out;
    char buffer[256];
    for (;;) {
        // Each read removes what it returns: 300 waiting bytes come as 256, then 44, then 0.
        size_t n = vterm_output_read(impl_->vt, buffer, sizeof buffer);
        if (n == 0) break;
        out.append(buffer, n);
    }
    return out;
}

// libvterm does the encoding because the bytes depend on modes the program sets: Up is ESC [ A, or
// ESC O A with application cursor keys. Return, Backspace, Tab and Esc are tested before the
// control range, which would otherwise take them. An extended key without a counterpart adds
// nothing.
std::string TerminalView::KeyBytes(Key key) {
    if (key.extended) {
        VTermKey k = ExtendedKey(key.code);
        if (k != VTERM_KEY_NONE) vterm_keyboard_key(impl_->vt, k, VTERM_MOD_NONE);
    } else if (key.code == ch::kReturn) {
        vterm_keyboard_key(impl_->vt, VTERM_KEY_ENTER, VTERM_MOD_NONE);
    } else if (key.code == ch::kBackspace) {
        vterm_keyboard_key(impl_->vt, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
    } else if (key.code == ch::kTab) {
        vterm_keyboard_key(impl_->vt, VTERM_KEY_TAB, VTERM_MOD_NONE);
    } else if (key.code == ch::kEsc) {
        vterm_keyboard_key(impl_->vt, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
    } else if (key.code < 0x20 || key.code == 0x7F) {
        // Other control characters (Ctrl-C, Ctrl-D, ...) go to the terminal as they are.
        return std::string(1, static_cast<char>(key.code));
    } else {
        // Sent as UTF-8: code page byte 0x81, ü, becomes C3 BC.
        vterm_keyboard_unichar(impl_->vt, UnicodeFromCp437(key.code), VTERM_MOD_NONE);
    }
    return TakeOutput();
}

void TerminalView::Show(Pc& pc) {
    for (; impl_->bells > 0; --impl_->bells) pc.Beep();
    VTermState* state = vterm_obtain_state(impl_->vt);
    VTermPos cursor;
    vterm_state_get_cursorpos(state, &cursor);
    for (int row = 0; row < impl_->rows; ++row) {
        for (int col = 0; col < impl_->columns; ++col) {
            VTermScreenCell cell;
            VTermPos pos{row, col};
            if (!vterm_screen_get_cell(impl_->screen, pos, &cell)) continue;
            // The right half of a double-width character holds no character of its own.
            const std::uint32_t code = cell.chars[0];
            // An empty cell holds 0 and a right half a value beyond Unicode; both become blanks.
            // Combining marks, kept after chars[0], are dropped.
            const std::uint8_t ch =
                code == 0 || code > 0x10FFFF ? ' ' : Cp437FromUnicode(static_cast<char32_t>(code));
            int fg = PcColour(impl_->screen, cell.fg, 7);
            int bg = PcColour(impl_->screen, cell.bg, 0);
            // Bold shows as the bright colour, as on the PC's text screen.
            if (cell.attrs.bold && fg < 8) fg += 8;
            // Bold comes before the swaps so that it brightens the text colour: 7 on 0 becomes 15
            // on 0, then 0 on 15. The cursor swaps once more, so it stands out in reversed text
            // too.
            if (cell.attrs.reverse) std::swap(fg, bg);
            if (impl_->cursorVisible && row == cursor.row && col == cursor.col) std::swap(fg, bg);
            // Added last, or a swap would carry the 16 into the background.
            if (cell.attrs.blink) fg += 16;
            pc.WriteCell(row + 1, col + 1, ch, fg, bg);
        }
    }
    // Passed on even while the cursor is hidden; libvterm counts from 0, the PC from 1.
    pc.Locate(cursor.row + 1, cursor.col + 1);
}

}  // namespace curvarium
