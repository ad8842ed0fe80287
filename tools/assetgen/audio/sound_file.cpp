/*
 * Measures and shapes sample buffers in place, then writes them as 16-bit sound through SFML.
 * Levelling, limiting and fading work on floats, and rounding to PCM waits until the write. The
 * WAV and Ogg writers share one function and differ in channel count and seed; SFML picks the
 * encoder from the path's extension.
 */
#include "audio/sound_file.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>

#include <algorithm>
#include <stdexcept>

namespace assetgen::audio {

float peakOf(const Samples& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

float peakOf(const Stereo& stereo) { return std::max(peakOf(stereo.left), peakOf(stereo.right)); }

double rmsOf(const Samples& samples)
{
    // Without this, an empty buffer would divide zero by zero and return NaN.
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

void scale(Samples& samples, float gain)
{
    for (float& s : samples)
        s *= gain;
}

void scale(Stereo& stereo, float gain)
{
    scale(stereo.left, gain);
    scale(stereo.right, gain);
}

void normalize(Samples& samples, float peak)
{
    const float current = peakOf(samples);
    if (current > 0.0f)
        scale(samples, peak / current);
}

void softLimit(Samples& samples, float threshold)
{
    // Samples above the threshold are squeezed into the room left below 1: at a threshold of 0.7,
    // a sample of 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93. The curve starts with slope 1, so
    // it joins the untouched part without a kink. The threshold must stay below 1, since the room
    // is a divisor.
    const float room = 1.0f - threshold;
    for (float& s : samples) {
        const float a = std::abs(s);
        if (a > threshold)
            s = std::copysign(threshold + room * std::tanh((a - threshold) / room), s);
    }
}

void softLimit(Stereo& stereo, float threshold)
{
    softLimit(stereo.left, threshold);
    softLimit(stereo.right, threshold);
}

void removeRumble(Samples& samples, double hz)
{
    OnePole filter(hz);
    for (float& s : samples)
        s = filter.highpass(s);
}

void fadeEdges(Samples& samples, double inSeconds, double outSeconds)
{
    const std::size_t n = samples.size();
    // Each fade is cut to the buffer's length. In a buffer shorter than the two together they
    // overlap, and the samples in the overlap get both gains.
    const std::size_t fadeIn = std::min(n, std::size_t(toSamples(inSeconds)));
    const std::size_t fadeOut = std::min(n, std::size_t(toSamples(outSeconds)));
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fadeIn)));
    // Counts back from the end, so the gain of 0 at i = 0 falls on the very last sample.
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fadeOut)));
}

namespace {
sf::Int16 toPcm(float s)
{
    // Clamping comes before the narrowing cast, so an overshoot sticks at full scale instead of
    // wrapping: 1.2 rounds to 39320 and is stored as 32767.
    return sf::Int16(std::clamp(std::lround(double(s) * 32767.0), -32767L, 32767L));
}

// `serial` seeds std::rand just before the open that draws from it, under one lock, so jobs on
// other threads cannot take a number in between.
void write(const std::filesystem::path& path, const std::vector<sf::Int16>& pcm, unsigned channels,
           unsigned serial)
{
    static std::mutex randomDraw;
    sf::OutputSoundFile file;
    bool opened = false;
    {
        const std::lock_guard<std::mutex> lock(randomDraw);
        std::srand(serial);
        opened = file.openFromFile(path.string(), kSampleRate, channels);
    }
    if (!opened)
        throw std::runtime_error("cannot write " + path.string());
    // Samples are written after the lock is released, so jobs on other threads wait for each
    // other's opens but not for the encoding.
    file.write(pcm.data(), pcm.size());
}
} // namespace

void writeWav(const std::filesystem::path& path, const Samples& mono)
{
    std::vector<sf::Int16> pcm(mono.size());
    std::transform(mono.begin(), mono.end(), pcm.begin(), toPcm);
    write(path, pcm, 1, 1);
}

namespace {
std::vector<sf::Int16> interleaved(const Stereo& stereo)
{
    std::vector<sf::Int16> pcm(2 * stereo.frames());
    // The left side sets the frame count, so the right side must be at least as long.
    for (std::size_t i = 0; i < stereo.frames(); ++i) {
        pcm[2 * i] = toPcm(stereo.left[i]);
        pcm[2 * i + 1] = toPcm(stereo.right[i]);
    }
    return pcm;
}
} // namespace

void writeWav(const std::filesystem::path& path, const Stereo& stereo)
{
    write(path, interleaved(stereo), 2, 1);
}

void writeOgg(const std::filesystem::path& path, const Stereo& stereo)
{
    // The seed below comes from the file name without its folder, so a track keeps its serial when
    // the output directory changes.
    const std::vector<sf::Int16> pcm = interleaved(stereo);
    // SFML takes the Ogg stream's serial number from std::rand(): pin it per file so the bytes
    // repeat whatever ran before.
    write(path, pcm, 2, unsigned(std::hash<std::string>{}(path.filename().string()) & 0x7fffffffu));
}

} // namespace assetgen::audio
