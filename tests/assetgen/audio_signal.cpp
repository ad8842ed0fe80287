/*
 * Reads a sound file into interleaved samples and measures one channel of it at a time. decode
 * fills a Decoded, channel copies a single channel out as ints, and peakOf, rmsOf and seamOf work
 * on that copy. A file that does not open gives a Decoded with opened false and no samples.
 */
#include "audio_signal.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace audiotest {

std::vector<int> Decoded::channel(unsigned c) const
{
    std::vector<int> out;
    out.reserve(frames());
    // In stereo, c = 1 picks samples 1, 3, 5 and so on; c must be below channels.
    for (std::size_t i = c; i < samples.size(); i += channels)
        out.push_back(samples[i]);
    return out;
}

Decoded decode(const std::filesystem::path& path)
{
    Decoded d;
    sf::InputSoundFile file;
    if (!file.openFromFile(path.string()))
        return d;
    d.sampleRate = file.getSampleRate();
    d.channels = file.getChannelCount();
    d.samples.resize(static_cast<std::size_t>(file.getSampleCount()));
    // read returns how many samples it delivered, so a file that stops short loses the zeros left
    // at its tail.
    d.samples.resize(static_cast<std::size_t>(file.read(d.samples.data(), d.samples.size())));
    d.opened = true;
    return d;
}

int peakOf(const std::vector<int>& signal)
{
    int peak = 0;
    for (int s : signal)
        peak = std::max(peak, std::abs(s));
    return peak;
}

double rmsOf(const std::vector<int>& signal, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    // A window running past the end is cut there and averaged over what remains.
    const std::size_t end = std::min(signal.size(), from + count);
    for (std::size_t i = from; i < end; ++i)
        sum += double(signal[i]) * signal[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0.0;
}

namespace {
double percentile99(std::vector<double> values)
{
    // With 200 values this is index 198; an empty list has no element to return.
    const auto at = values.begin() + std::ptrdiff_t(values.size() * 99 / 100);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}
} // namespace

Seam seamOf(const std::vector<int>& x)
{
    const std::size_t n = x.size();
    if (n < 4)
        return {0.0, 0.0};
    std::vector<double> steps;
    std::vector<double> bends;
    steps.reserve(n);
    bends.reserve(n);
    for (std::size_t i = 1; i < n; ++i)
        steps.push_back(std::abs(x[i] - x[i - 1]));
    for (std::size_t i = 1; i + 1 < n; ++i)
        bends.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    const double step = std::abs(x[0] - x[n - 1]);
    // The bend on either side of the join.
    const double bend = std::max(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), std::abs(x[1] - 2 * x[0] + x[n - 1]));
    // The floor of 1 avoids dividing by zero on silence.
    const double typicalStep = std::max(1.0, percentile99(steps));
    const double typicalBend = std::max(1.0, percentile99(bends));
    return {step / typicalStep, bend / typicalBend};
}

} // namespace audiotest
