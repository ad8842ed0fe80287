#pragma once

#include <cstddef>

// The pack's sound and music files, each name typed once: the generator writes the file under
// it, the manifest lists it for the loader, and whatever plays it asks for it by it.
namespace pack {

inline constexpr const char* splashSting = "tamsiel.wav";
inline constexpr const char* growthFanfare = "test.wav";
inline constexpr const char* mushroomPop = "01-mushroom.wav";
inline constexpr const char* orbRelease = "02-planetorb-soulretract.wav";
inline constexpr const char* orbAbsorb = "03-orbabsorb.wav";
inline constexpr const char* eyeFlight = "04-eyeball-flying.wav";
inline constexpr const char* gargoyleTurn = "05-gargoyle-turn.wav";
inline constexpr const char* gargoyleLava = "06-gargoyle-lava.wav";
inline constexpr const char* machineButton = "07-machine-button.wav";
inline constexpr const char* machineHatch = "08-machine-hatch.wav";
inline constexpr const char* machineHum = "09-machine-ambient-LOOP.wav";
inline constexpr const char* softPlop = "10-bunny-disappear.wav";
inline constexpr const char* powerUp = "11-powerup.wav";
inline constexpr const char* powerDown = "12-powerdown.wav";
inline constexpr const char* orbHome = "13-orb-home.wav";

// The sounds the loading screen counts, in the order the loader reads them.
inline constexpr const char* sounds[] = {
    splashSting,  growthFanfare, mushroomPop,   orbRelease, orbAbsorb, eyeFlight, gargoyleTurn,
    gargoyleLava, machineButton, machineHatch, machineHum, softPlop,  powerUp,   powerDown,
};
// Sounds layered on the game's own, loaded with the sounds but left out of that count.
inline constexpr const char* cueSounds[] = {orbHome};

// The game's four music layers, in the order they join; the tune that replaces them on the way
// to the last planet; the title's tune.
inline constexpr std::size_t musicLayerCount = 4;
inline constexpr const char* musicLayers[musicLayerCount] = {"bass.ogg", "clicks.ogg", "lead-hats.ogg",
                                                              "kick-snare.ogg"};
inline constexpr const char* finalTune = "level5.ogg";
inline constexpr const char* introTune = "intro.ogg";

// For checks at build time: the same name, letter for letter.
constexpr bool sameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

} // namespace pack
