/*
 * Stops and restarts the whole OpenAL device behind the current context, looking the extension's
 * functions up by name on each call.
 */
#include "app/audio_pause.h"

#include <AL/alc.h>
#include <AL/alext.h>

namespace {

// SFML keeps its one audio context current for the whole process.
ALCdevice* audioDevice()
{
    ALCcontext* context = alcGetCurrentContext();
    return context ? alcGetContextsDevice(context) : nullptr;
}

template <typename Function>
Function deviceFunction(ALCdevice* device, const char* name)
{
    // A null result makes the caller skip the call, so without the extension the sound simply
    // plays on.
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return nullptr;
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

} // namespace

void pauseAllSound()
{
    ALCdevice* device = audioDevice();
    if (auto pause = deviceFunction<LPALCDEVICEPAUSESOFT>(device, "alcDevicePauseSOFT"))
        pause(device);
}

void resumeAllSound()
{
    ALCdevice* device = audioDevice();
    if (auto resume = deviceFunction<LPALCDEVICERESUMESOFT>(device, "alcDeviceResumeSOFT"))
        resume(device);
}
