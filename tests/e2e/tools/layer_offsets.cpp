// Finds where each music layer sits in a recording of the game and checks that they play on one
// sample clock. Reads raw 32-bit float mono files at 44.1 kHz (sox makes them):
//   layer_offsets <recording.f32> <layer0.f32> [<layer1.f32> ...]
// The recording is cut into half-second windows. In each, the loop position is found by
// cross-correlation (coarse over the whole loop, then sample by sample), and the window is
// explained as a sum of the layers, each placed where it fits best within a few dozen samples
// and given its least-squares gain. Where the layers explain the window (no effect or other tune
// over them), every layer heard must sit on the first layer's sample, give or take one.
// Prints one line per window and a summary; exits 1 on a layer off the clock or on too little
// layered music to judge, 2 on bad input.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Signal = std::vector<float>;
using Spectrum = std::vector<std::complex<double>>;

constexpr int kRate = 44100;
constexpr std::size_t kWindow = kRate / 2;
// The coarse search runs at an eighth of the rate; the fine one checks this many samples around it.
constexpr std::size_t kDecimation = 8;
constexpr long kFineReach = 2 * kDecimation;
// A window holds layered music when the layers explain all but this share of its energy.
constexpr double kMusic = 0.02;
// A layer is heard in a window when it makes at least this share of the window's energy.
constexpr double kHeard = 0.02;
// The first layer must be heard clear over at least this many seconds of the recording.
constexpr double kSpan = 8;
// Around the loop position found, how far each layer's own best fit is looked for (93 ms: well
// past the whole mixing periods that layers started apart when each had its own stream).
constexpr long kLocalReach = 4096;

bool readFloats(const char* path, Signal& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff bytes = in.tellg();
    in.seekg(0);
    out.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
    return static_cast<bool>(in) && !out.empty();
}

void fft(Spectrum& a, bool inverse)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

Signal decimate(const float* data, std::size_t count)
{
    Signal out(count / kDecimation);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (std::size_t k = 0; k < kDecimation; ++k)
            sum += data[i * kDecimation + k];
        out[i] = sum / kDecimation;
    }
    return out;
}

// One layer, ready to be located in any window.
struct Layer {
    Signal samples;       // full rate, one loop
    Signal coarse;        // decimated loop
    Spectrum spectrum;    // of the coarse loop followed by its start, for a wrap-free correlation
    std::vector<double> coarseEnergy; // prefix sums of the extended coarse loop's squares
};

std::size_t transformSize(std::size_t needed)
{
    std::size_t n = 1;
    while (n < needed)
        n <<= 1;
    return n;
}

Layer prepare(Signal samples)
{
    Layer layer;
    layer.samples = std::move(samples);
    layer.coarse = decimate(layer.samples.data(), layer.samples.size());
    const std::size_t loop = layer.coarse.size(), reach = kWindow / kDecimation;
    layer.spectrum.assign(transformSize(loop + reach), 0.0);
    layer.coarseEnergy.assign(loop + reach + 1, 0.0);
    for (std::size_t i = 0; i < loop + reach; ++i) {
        const double v = layer.coarse[i % loop];
        layer.spectrum[i] = v;
        layer.coarseEnergy[i + 1] = layer.coarseEnergy[i] + v * v;
    }
    fft(layer.spectrum, false);
    return layer;
}

// Normalised correlation of a full-rate window with the layer starting at loop position `at`.
double fitAt(const float* window, const Layer& layer, long at)
{
    const long loop = static_cast<long>(layer.samples.size());
    double dot = 0, windowEnergy = 0, layerEnergy = 0;
    for (std::size_t n = 0; n < kWindow; ++n) {
        const double l = layer.samples[static_cast<std::size_t>(((at + static_cast<long>(n)) % loop + loop) % loop)];
        dot += window[n] * l;
        windowEnergy += double(window[n]) * window[n];
        layerEnergy += l * l;
    }
    return windowEnergy > 0 && layerEnergy > 0 ? dot / std::sqrt(windowEnergy * layerEnergy) : 0.0;
}

struct Fit {
    long at = 0;
    double value = 0;
};

// The best full-rate fit within `reach` samples of `around`.
Fit bestNear(const float* window, const Layer& layer, long around, long reach)
{
    Fit best{around, -2};
    for (long at = around - reach; at <= around + reach; ++at) {
        const double value = fitAt(window, layer, at);
        if (value > best.value)
            best = {at, value};
    }
    return best;
}

// The layer's best fit anywhere in its loop: coarse by FFT, then refined at full rate.
Fit locate(const float* window, const Layer& layer)
{
    const Signal coarseWindow = decimate(window, kWindow);
    Spectrum w(layer.spectrum.size(), 0.0);
    double windowEnergy = 0;
    for (std::size_t i = 0; i < coarseWindow.size(); ++i) {
        w[i] = coarseWindow[i];
        windowEnergy += double(coarseWindow[i]) * coarseWindow[i];
    }
    fft(w, false);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::conj(w[i]) * layer.spectrum[i];
    fft(w, true);
    const std::size_t loop = layer.coarse.size(), reach = coarseWindow.size();
    Fit coarse{0, -2};
    for (std::size_t k = 0; k < loop; ++k) {
        const double energy = layer.coarseEnergy[k + reach] - layer.coarseEnergy[k];
        if (energy <= 0 || windowEnergy <= 0)
            continue;
        const double value = w[k].real() / static_cast<double>(w.size()) / std::sqrt(energy * windowEnergy);
        if (value > coarse.value)
            coarse = {static_cast<long>(k), value};
    }
    return bestNear(window, layer, coarse.at * static_cast<long>(kDecimation), kFineReach);
}

// The window explained as a sum of the layers, each at its own loop position and gain.
struct Explanation {
    std::vector<long> at;
    std::vector<double> gain;
    std::vector<double> share; // of the window's energy, per layer
    double unexplained = 1;    // share of the window's energy the sum leaves over
};

// The layers around one loop position, copied out once so every trial position is a plain slice.
class Neighbourhood {
public:
    Neighbourhood(const std::vector<Layer>& layers, long anchor) : anchor_(anchor)
    {
        const std::size_t span = kWindow + 2 * static_cast<std::size_t>(kLocalReach) + 1;
        for (const Layer& layer : layers) {
            const long loop = static_cast<long>(layer.samples.size());
            std::vector<double> around(span);
            std::vector<double> energy(span + 1, 0.0);
            Spectrum spectrum(transformSize(span), 0.0);
            for (std::size_t u = 0; u < span; ++u) {
                const long at = anchor - kLocalReach + static_cast<long>(u);
                around[u] = layer.samples[static_cast<std::size_t>((at % loop + loop) % loop)];
                energy[u + 1] = energy[u] + around[u] * around[u];
                spectrum[u] = around[u];
            }
            fft(spectrum, false);
            around_.push_back(std::move(around));
            energy_.push_back(std::move(energy));
            spectra_.push_back(std::move(spectrum));
        }
    }
    // Layer i's window when it starts at loop position `at` (within reach of the anchor).
    [[nodiscard]] const double* slice(std::size_t i, long at) const
    {
        return around_[i].data() + (at - anchor_ + kLocalReach);
    }
    [[nodiscard]] std::size_t count() const { return around_.size(); }
    // How well layer i fits `signal` at each position from anchor - reach to anchor + reach: the
    // correlation over the layer's own energy there, all positions at once by FFT.
    [[nodiscard]] std::vector<double> fits(std::size_t i, const std::vector<double>& signal) const
    {
        Spectrum product(spectra_[i].size(), 0.0);
        for (std::size_t t = 0; t < signal.size(); ++t)
            product[t] = signal[t];
        fft(product, false);
        for (std::size_t k = 0; k < product.size(); ++k)
            product[k] = std::conj(product[k]) * spectra_[i][k];
        fft(product, true);
        std::vector<double> out(2 * static_cast<std::size_t>(kLocalReach) + 1);
        for (std::size_t d = 0; d < out.size(); ++d) {
            const double energy = energy_[i][d + kWindow] - energy_[i][d];
            out[d] = energy > 0 ? product[d].real() / static_cast<double>(product.size()) / std::sqrt(energy) : 0.0;
        }
        return out;
    }

private:
    long anchor_;
    std::vector<std::vector<double>> around_;
    std::vector<std::vector<double>> energy_;
    std::vector<Spectrum> spectra_;
};

double dot(const double* a, const double* b)
{
    double sum = 0;
    for (std::size_t t = 0; t < kWindow; ++t)
        sum += a[t] * b[t];
    return sum;
}

// Least-squares gains for the layers at their positions, and what they leave unexplained.
void solveGains(const std::vector<double>& window, const Neighbourhood& near, Explanation& e)
{
    const std::size_t n = near.count();
    const double energy = dot(window.data(), window.data());
    // Normal equations, with a whisper of damping so a silent layer cannot make them singular.
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j)
            a[i][j] = a[j][i] = dot(near.slice(i, e.at[i]), near.slice(j, e.at[j]));
        a[i][i] += 1e-9 * (energy + 1);
        a[i][n] = dot(near.slice(i, e.at[i]), window.data());
    }
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c <= n; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    e.gain.assign(n, 0.0);
    e.share.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        e.gain[i] = a[i][n] / a[i][i];
        const double* l = near.slice(i, e.at[i]);
        e.share[i] = energy > 0 ? e.gain[i] * e.gain[i] * dot(l, l) / energy : 0.0;
    }
    double left = 0;
    for (std::size_t t = 0; t < kWindow; ++t) {
        double model = 0;
        for (std::size_t i = 0; i < n; ++i)
            model += e.gain[i] * near.slice(i, e.at[i])[t];
        left += (window[t] - model) * (window[t] - model);
    }
    e.unexplained = energy > 0 ? left / energy : 1.0;
}

// Every layer placed where it best explains the window, near `anchor`: each layer in turn is
// fitted to what the others leave over, then the gains are solved again.
Explanation explain(const std::vector<double>& window, const std::vector<Layer>& layers, long anchor)
{
    const Neighbourhood near(layers, anchor);
    Explanation e;
    e.at.assign(layers.size(), anchor);
    solveGains(window, near, e);
    std::vector<double> rest(kWindow);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            for (std::size_t t = 0; t < kWindow; ++t) {
                double others = 0;
                for (std::size_t j = 0; j < layers.size(); ++j)
                    if (j != i)
                        others += e.gain[j] * near.slice(j, e.at[j])[t];
                rest[t] = window[t] - others;
            }
            const std::vector<double> fits = near.fits(i, rest);
            e.at[i] = anchor - kLocalReach +
                      static_cast<long>(std::max_element(fits.begin(), fits.end()) - fits.begin());
            solveGains(window, near, e);
        }
    }
    return e;
}

long wrapped(long offset, long loop)
{
    offset %= loop;
    if (offset > loop / 2)
        offset -= loop;
    if (offset < -loop / 2)
        offset += loop;
    return offset;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: layer_offsets <recording.f32> <layer0.f32> [<layer1.f32> ...]\n");
        return 2;
    }
    Signal recording;
    if (!readFloats(argv[1], recording)) {
        std::fprintf(stderr, "layer_offsets: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<Layer> layers;
    Signal together;
    for (int i = 2; i < argc; ++i) {
        Signal samples;
        if (!readFloats(argv[i], samples) || samples.size() < kWindow) {
            std::fprintf(stderr, "layer_offsets: cannot read %s (or shorter than a window)\n", argv[i]);
            return 2;
        }
        together.resize(std::max(together.size(), samples.size()), 0.f);
        for (std::size_t t = 0; t < samples.size(); ++t)
            together[t] += samples[t];
        layers.push_back(prepare(std::move(samples)));
    }
    // The whole band, to find the loop position where the first layer alone repeats too often.
    const Layer all = prepare(std::move(together));

    int musicWindows = 0, failures = 0;
    long predicted = -1;
    std::vector<int> heardIn(layers.size(), 0);
    std::vector<double> firstHeard(layers.size(), 0.0), lastHeard(layers.size(), 0.0);
    for (std::size_t start = 0; start + kWindow <= recording.size(); start += kWindow) {
        const float* window = recording.data() + start;
        const std::vector<double> samples(window, window + kWindow);
        // Where the last window's music would have gone on; searched for only when it does not fit.
        Explanation best;
        if (predicted >= 0)
            best = explain(samples, layers, predicted);
        if (best.at.empty() || best.unexplained > kMusic) {
            for (const long anchor : {locate(window, layers[0]).at, locate(window, all).at}) {
                Explanation e = explain(samples, layers, anchor);
                if (best.at.empty() || e.unexplained < best.unexplained)
                    best = std::move(e);
            }
        }
        predicted = best.unexplained <= kMusic ? best.at[0] + static_cast<long>(kWindow) : -1;
        std::printf("%7.2f s: unexplained %.4f", double(start) / kRate, best.unexplained);
        if (best.unexplained > kMusic) {
            std::printf(" (no layered music)\n");
            continue;
        }
        ++musicWindows;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const double part = best.share[i];
            if (part < kHeard) {
                std::printf(" | %zu silent", i);
                continue;
            }
            const double seconds = double(start) / kRate;
            if (heardIn[i]++ == 0)
                firstHeard[i] = seconds;
            lastHeard[i] = seconds;
            const long offset = wrapped(best.at[i] - best.at[0], static_cast<long>(layers[i].samples.size()));
            const bool locked = std::labs(offset) <= 1;
            std::printf(" | %zu: %.0f%% at %+ld%s", i, 100 * part, offset, locked ? "" : " OFF THE CLOCK");
            if (!locked)
                ++failures;
        }
        std::printf("\n");
    }
    std::printf("windows of layered music: %d; layers off the clock: %d\n", musicWindows, failures);
    bool judged = true;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (heardIn[i] == 0) {
            std::printf("layer %zu: never heard clear of other sounds\n", i);
            judged = false;
            continue;
        }
        std::printf("layer %zu: heard in %d windows, from %.1f s to %.1f s\n", i, heardIn[i], firstHeard[i], lastHeard[i]);
    }
    // The check means something only if it spans the game's layered part, not one moment of it.
    if (judged && lastHeard[0] - firstHeard[0] < kSpan) {
        std::printf("layered music judged over %.1f s only, less than %.0f s\n", lastHeard[0] - firstHeard[0], kSpan);
        judged = false;
    }
    return failures == 0 && judged ? 0 : 1;
}
