// curvarium: the program in a window (app/entry/window_program.h).

#include <string>
#include <vector>

#include "app/entry/window_program.h"

int main(int argc, char** argv) {
    return curvarium::WindowProgram({argv + 1, argv + argc});
}
