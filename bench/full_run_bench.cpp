#include "bench_rig.h"

#include "app/front_end.h"
#include "resources/asset_manifest.h"
#include "resources/assets.h"
#include "tests/support/manual_time.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/resource.h>

namespace {

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// What the pack takes decoded: the least memory any run must hold.
double decodedPackMiB()
{
    double bytes = 0.0;
    for (const char* name : imageFiles) {
        if (const sf::Texture* texture = getTexture(name))
            bytes += 4.0 * texture->getSize().x * texture->getSize().y;
        // The sharp copy with its mipmaps, a third more.
        if (const sf::Texture* sharp = getSharpTexture(name))
            bytes += 4.0 * sharp->getSize().x * sharp->getSize().y * 4.0 / 3.0;
    }
    for (const char* name : soundFiles)
        if (const sf::SoundBuffer* buffer = getSoundBuffer(name))
            bytes += 2.0 * static_cast<double>(buffer->getSampleCount());
    return bytes / (1024.0 * 1024.0);
}

sf::Event event(sf::Event::EventType type, sf::Keyboard::Key key = sf::Keyboard::Unknown)
{
    sf::Event e{};
    e.type = type;
    e.key.code = key;
    return e;
}

// The whole program from loading to the end of the credits, on virtual time: the start
// click, every planet skipped, the bubbles clicked through. Runs first, so the process's
// peak is this run's; the fullscreen run (the sharp set on a big screen) is run on its own
// with --benchmark_filter for its peak.
void fullRun(benchmark::State& state, bool fullscreen)
{
    std::filesystem::current_path(LUMIVOR_BUILD_DIR);
    int frames = 0;
    double pack = 0.0;
    for (auto _ : state) {
        ScopedManualTime time;
        Settings settings;
        settings.fullscreen = fullscreen;
        FrontEnd shell(fullBuild, {}, settings);
        shell.window().setFramerateLimit(0);
        for (; frames < 20000 && shell.window().isOpen(); ++frames) {
            if (shell.state() == Loading)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (shell.state() == Title) {
                sf::Event press = event(sf::Event::MouseButtonPressed);
                const sf::Vector2i start = shell.window().mapCoordsToPixel({400.f, 470.f});
                press.mouseButton = {sf::Mouse::Left, start.x, start.y};
                shell.handleEvent(press);
            } else if (shell.state() == Playing && theGame->currentState() == StatePlay) {
                shell.handleEvent(event(sf::Event::KeyPressed, sf::Keyboard::S));
            } else if (shell.state() == Playing && theGame->currentState() == StateCutscene) {
                shell.handleEvent(event(sf::Event::MouseButtonReleased));
            } else if (shell.state() == Credits && theGame->eyeFlight().visible == false &&
                       shell.creditsScreen().picture().getPosition().y < 56.f) {
                break;
            }
            time.advanceSeconds(frameStep);
            shell.runFrame();
        }
        if (shell.state() != Credits)
            state.SkipWithError("the run did not reach the credits");
        // While the shell still holds the pack: it frees it as it goes.
        pack = decodedPackMiB();
    }
    const double peak = peakResidentMiB();
    state.counters["frames"] = frames;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["decoded_pack_MiB"] = pack;
    state.counters["peak_of_decoded_pack"] = pack > 0.0 ? peak / pack : 0.0;
}

} // namespace

void registerFullRunBenchmark()
{
    benchmark::RegisterBenchmark("full_run/peak_memory", fullRun, false)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("full_run_fullscreen/peak_memory", fullRun, true)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
