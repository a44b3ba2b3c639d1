// curvarium-fontview: every code page 437 character in the window, in each of the PC's screens,
// to check the glyph tables and the colours by eye.
//
// Keys: T text mode, V 640x480, E 640x350, C 320x200 (four colours), 2 640x200 (two colours);
// ESC or closing the window ends it.

#include <iostream>
#include <string>

#include "platform/pc/cp437.h"
#include "platform/pc/pc.h"
#include "platform/sdl/sdl_host.h"

namespace {

using namespace curvarium;

void ShowCharacters(Pc& pc) {
    int wide = pc.text().columns() >= 80;
    int step = wide ? 3 : 2;
    int colours = pc.modeId() == mode::kCga320 ? 4 : pc.modeId() == mode::kCga640 ? 2 : 16;
    pc.SetColour(7, 0);
    pc.Locate(1, 1);
    pc.Print(Cp437(wide ? "Código 437: fila = cifra alta, columna = cifra baja; color = columna"
                        : "Código 437, color = columna"));
    for (int high = 0; high < 16; ++high) {
        for (int low = 0; low < 16; ++low) {
            int colour = low % colours;
            if (colour == 0) colour = colours - 1;  // keep every character visible
            pc.WriteCell(3 + high, 2 + low * step, static_cast<std::uint8_t>(high * 16 + low),
                         colour, 0);
        }
    }
    int row = 20;
    pc.Locate(row, 1);
    pc.SetColour(0, 7);
    pc.Print(
        Cp437(wide ? " Menú: áéíóú ñÑ ¿? ¡! ü ± ∞ ≤ ≥ ⌠⌡ √ π ° ² " : " áéíóú ñÑ ¿¡ ± ∞ ≤ ≥ ⌠⌡ "));
    if (colours == 16) {
        pc.Locate(row + 1, 1);
        for (int bg = 0; bg < 8; ++bg) {
            pc.SetColour(15 - bg, bg);
            pc.Print(Cp437(wide ? " fondo " + std::to_string(bg) + " " : std::to_string(bg)));
        }
        pc.Locate(row + 2, 1);
        pc.SetColour(20, 3);  // blinking red on cyan, as the error boxes have it
        pc.Print("STOP !!!");
        pc.SetColour(0, 3);
        pc.Print(Cp437(" ┌──┐╔══╗ ░▒▓█▄▀▌▐ "));
    }
}

void Show(Pc& pc, char key) {
    switch (key) {
        case 'V':
            pc.SetGraphicsMode(mode::kVga);
            break;
        case 'E':
            pc.SetGraphicsMode(mode::kEga);
            break;
        case 'C':
            if (pc.SetGraphicsMode(mode::kCga320)) pc.SetCgaBackgroundAndPalette(8, 0);
            break;
        case '2':
            pc.SetGraphicsMode(mode::kCga640);
            break;
        default:
            pc.SetTextMode();
            break;
    }
    ShowCharacters(pc);
}

}  // namespace

int main() {
    std::string error;
    auto host = CreateSdlHost(error);
    if (!host) {
        std::cerr << "curvarium-fontview: cannot open a window: " << error << "\n";
        return 1;
    }
    Pc pc;
    pc.AttachHost(host.get());
    Show(pc, 'T');
    try {
        for (;;) {
            Key key = pc.ReadKey();
            if (key.IsChar(ch::kEsc)) return 0;
            char c = static_cast<char>(key.Upper());
            if (c == 'T' || c == 'V' || c == 'E' || c == 'C' || c == '2') Show(pc, c);
        }
    } catch (const RunEnded& end) {
        return end.exitCode();
    }
}
