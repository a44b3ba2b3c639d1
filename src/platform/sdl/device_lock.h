#pragma once
// Holds an SDL audio device's thread off the buffers it shares with the program for a scope: its
// callback does not run meanwhile. Device 0, none, is not locked.

#include <SDL_audio.h>

namespace curvarium {

class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace curvarium
