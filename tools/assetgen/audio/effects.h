#pragma once

#include "audio/dsp.h"

namespace assetgen::audio {

// Each returns one finished-length mono effect before levelling and fades.
[[nodiscard]] Samples splashChime();
[[nodiscard]] Samples growthFanfare();
[[nodiscard]] Samples orbRelease();
[[nodiscard]] Samples absorbBlip();
// The soft swell under the blip as an orb sinks into the eye.
[[nodiscard]] Samples orbHome();
[[nodiscard]] Samples powerUp();
[[nodiscard]] Samples powerDown();

[[nodiscard]] Samples mushroomPop();
[[nodiscard]] Samples eyeWhoosh();
[[nodiscard]] Samples stoneGrind();
[[nodiscard]] Samples lavaGush();
[[nodiscard]] Samples buttonClack();
[[nodiscard]] Samples hatchOpening();
[[nodiscard]] Samples softPlop();

// Seconds of the machine hum; every part of it repeats a whole number of times in this span.
constexpr double kHumSeconds = 1.5;
// Loops seamlessly: it is neither faded nor cut, so its end runs straight into its start.
[[nodiscard]] Samples machineHum();

} // namespace assetgen::audio
