// Every window test runs on SDL's dummy audio driver and keeps the program's state in a folder of
// the build's own, also when the test binary is run by hand (ctest adds the dummy video driver).
// Set here, not in the tests' ENVIRONMENT property, whose list gtest discovery splits apart.

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class WindowTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("XDG_STATE_HOME", CURVARIUM_WINDOW_TEST_STATE, 1);
    }
};

::testing::Environment* const kWindowTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new WindowTestEnvironment);

}  // namespace
