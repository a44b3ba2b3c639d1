// Every window test runs on SDL's dummy drivers and keeps the program's state in a folder of the
// build's own, also when the test binary is run by hand: the same run as ctest's and the mutation
// run's, which a window of the desktop (or none, without a display) would not be. A video driver
// named in the environment still wins, to watch the tests by eye. Set here, not in the tests'
// ENVIRONMENT property, whose list gtest discovery splits apart.

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class WindowTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("XDG_STATE_HOME", CURVARIUM_WINDOW_TEST_STATE, 1);
    }
};

::testing::Environment* const kWindowTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new WindowTestEnvironment);

}  // namespace
