#pragma once

// Drives the shell in-process on virtual time: a FrontEnd over the generated pack
// whose loader only reports progress, so each test reaches any screen at once.

#include "app/front_end.h"
#include "common/game_clock.h"
#include "support/console_capture.h"
#include "support/manual_time.h"
#include "support/events.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <future>
#include <memory>

// A loader that stops at 5 of 32 until released, then completes the count.
class GatedLoader final {
public:
    GatedLoader() : opened_(gate_.get_future().share()) {}
    // A loader thread still waiting must not outlive the gate.
    ~GatedLoader()
    {
        if (!released_)
            release();
    }
    GatedLoader(const GatedLoader&) = delete;
    GatedLoader& operator=(const GatedLoader&) = delete;
    [[nodiscard]] std::function<void()> body();
    void release()
    {
        released_ = true;
        gate_.set_value();
    }
    // Waits (real time) until the loader thread has finished counting.
    void waitUntilDone() const;

private:
    std::promise<void> gate_;
    std::shared_future<void> opened_;
    bool released_ = false;
};

class ShellTest : public ::testing::Test {
public:
    void reachSplash();
    void reachTitle();
    void reachPlaying();
    void reachCredits();

protected:
    void SetUp() override;
    void TearDown() override;

    // The pack is already in the store: this loader only completes the count.
    static void countOnlyLoader();

    FrontEnd& open(const BuildFlavour& flavour = quietBuild, std::function<void()> loader = countOnlyLoader,
                   const Settings& settings = Settings{});
    // One frame after advancing virtual time.
    void frameAfter(float seconds);

    void send(const sf::Event& event) { shell->handleEvent(event); }

    // The pixel the last displayed frame shows at window position (x, y).
    [[nodiscard]] sf::Color shownPixel(int x, int y);

    ConsoleCapture out{std::cout};
    ScopedManualTime time;
    std::unique_ptr<FrontEnd> shell;
};

[[nodiscard]] sf::Color texturePixel(const char* fileName, unsigned x, unsigned y);
// The start button's own pixel (x, y) as the title lays the lit picture over the plain one at `glow`.
[[nodiscard]] sf::Color startButtonPixel(float glow, unsigned x, unsigned y);
// Alike up to the rounding of blending: no channel more than 3 apart.
[[nodiscard]] bool nearColour(sf::Color a, sf::Color b);
// Largest difference of the three colour channels.
[[nodiscard]] int colourGap(sf::Color a, sf::Color b);
