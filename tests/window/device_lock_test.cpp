// An audio device's callback is held off while a DeviceLock lives, on SDL's dummy device (whose
// thread asks for a buffer every 23 ms).

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>

#include "environment_setting.h"
#include "platform/sdl/device_lock.h"

namespace curvarium {
namespace {

void Count(void* calls, Uint8* stream, int bytes) {
    SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    ++*static_cast<std::atomic<int>*>(calls);
}

// Waits until the callback has run again, at most a second.
bool RunsAgain(const std::atomic<int>& calls) {
    const int before = calls;
    for (int i = 0; i < 200 && calls == before; ++i) SDL_Delay(5);
    return calls != before;
}

TEST(DeviceLock, HoldsTheCallbackOffForItsScope) {
    testing::EnvironmentSetting driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    std::atomic<int> calls = 0;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Count;
    want.userdata = &calls;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    ASSERT_NE(device, 0u) << SDL_GetError();
    SDL_PauseAudioDevice(device, 0);
    EXPECT_TRUE(RunsAgain(calls));
    {
        DeviceLock lock(device);
        const int before = calls;
        SDL_Delay(150);  // six buffers' time
        EXPECT_EQ(calls, before);
    }
    EXPECT_TRUE(RunsAgain(calls));
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace curvarium
