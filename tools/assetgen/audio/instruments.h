#pragma once

#include "audio/dsp.h"

#include <cstdint>
#include <vector>

namespace assetgen::audio {

// One pitched note: frequency, how long the key is held, how hard it is played (0..1).
struct Note {
    double hz;
    double gate;
    double velocity = 1.0;
};

// Each instrument renders one note, mono, from its onset until it has died away.
[[nodiscard]] Samples bass(const Note& note);
// Slow, soft detuned saws holding the notes `hz` together; `seed` varies the phases and movement.
[[nodiscard]] Samples pad(const std::vector<double>& hz, double gate, double velocity, std::uint64_t seed);
// Kalimba-like pluck: a round tone with a short bright tine and a soft click.
[[nodiscard]] Samples pluck(const Note& note);
// Breathy rounded lead with delayed vibrato; `fromHz` > 0 slides in from that pitch.
[[nodiscard]] Samples lead(const Note& note, double fromHz = 0.0);
// Warm chime: a few slightly inharmonic partials with beating pairs.
[[nodiscard]] Samples bell(const Note& note, double ring = 1.0);
// Two-operator electric piano.
[[nodiscard]] Samples keys(const Note& note);
// Small wooden tick.
[[nodiscard]] Samples tick(double velocity, double hz = 1700.0);

[[nodiscard]] Samples kick(double velocity);
[[nodiscard]] Samples snare(double velocity, std::uint64_t seed);
[[nodiscard]] Samples hat(double velocity, bool open, std::uint64_t seed);
[[nodiscard]] Samples shaker(double velocity, std::uint64_t seed);

} // namespace assetgen::audio
