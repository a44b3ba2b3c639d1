// A small source for plant.py's own test (tests/mutation/plant_test.py): one of each kind of
// place it must find. Not part of the build.
#include <cstdio>

void Touch(int value);

int Fixture(int a, int b, bool c) {
    int s = 0;
    if (a < b) s = a + b;
    while (c && s != 3) s += 2;
    for (int i = 0; i <= 4; ++i) s = s * i;
    Touch(s);
    std::printf("%d<%d\n", a, b);
    return c ? s : -s;
}

bool Flag(int a) {
    return a == 1 || !true;
}

const char* Name(double x) {
    return x > 0.5 ? "x" : nullptr;
}
