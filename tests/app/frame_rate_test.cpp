/*
 * Plays the same twenty seconds of the game at 60, 45 and 30 frames a second and compares where
 * the runs end. Each run has a fresh shell and the same random seed, gets its inputs by time
 * instead of by frame number, and is summed up in a RunEnd. The 60 fps run is the yardstick for
 * the other two.
 */
#include "shell_rig.h"

#include "game/game.h"
#include "resources/assets.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

using ShellFrameRate = ShellTest;

// Where the game stands after a run, and what it logged on the way.
struct RunEnd {
    std::vector<std::string> log;
    GameState state;
    int level;
    sf::Vector2f eye;
    sf::Vector2f planet;
    float planetAngle;
};

std::vector<std::string> logTexts(const std::string& text)
{
    // Group 2 is the message alone. The source file and line number before it are matched but
    // dropped, so moving a log call does not matter.
    static const std::regex line(R"((TRACE|DEBUG|INFO |WARN |ERROR|FATAL|OTHER) - [^(\n]+\(\d+\): ([^\n]*)\n)");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[2]);
    return texts;
}

// The player's inputs, at fixed moments of the run: skip the first planet, click through
// the cut scene, skip the second.
struct Input {
    float at;
    sf::Event event;
};

} // namespace

TEST_F(ShellFrameRate, ThirtyAndFortyFiveFramesASecondPlayTheSameTwentySecondsAsSixty)
{
    // Must be in order of time, because the loop below looks no further than the next input.
    const std::vector<Input> inputs = {
        {3.f, keyPress(sf::Keyboard::S)}, {5.f, mouseRelease(5, 5)},  {6.f, mouseRelease(5, 5)},
        {7.f, mouseRelease(5, 5)},        {8.f, mouseRelease(5, 5)},  {9.f, mouseRelease(5, 5)},
        {10.f, mouseRelease(5, 5)},       {14.f, keyPress(sf::Keyboard::S)},
    };
    std::vector<RunEnd> runs;
    for (const int framesPerSecond : {60, 45, 30}) {
        shell.reset();
        assetsLoaded.store(0);
        // The planets' wobble is random: the same draws for every run.
        std::srand(20261216);
        reachPlaying();
        // Drops what was logged on the way to the game, leaving the twenty seconds themselves.
        out.clear();
        const int frames = 20 * framesPerSecond;
        std::size_t next = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            // Worked out from the frame number, so rounding errors do not add up. The inputs fall
            // on whole seconds, which all three rates hit: 3 s is frame 180, 135 or 90.
            const float now = static_cast<float>(frame) / static_cast<float>(framesPerSecond);
            while (next < inputs.size() && inputs[next].at <= now)
                send(inputs[next++].event);
            frameAfter(1.f / static_cast<float>(framesPerSecond));
        }
        const Game& game = *theGame;
        runs.push_back({logTexts(out.text()),
                        game.currentState(),
                        game.currentLevel(),
                        {game.eyeFlight().x, game.eyeFlight().y},
                        {game.wobble().x, game.wobble().y},
                        game.wobble().angle});
    }
    const RunEnd& sixty = runs[0];
    // Levels count from 0. Without this check, three runs stuck at the same early place would
    // agree and pass.
    ASSERT_EQ(sixty.level, 2) << "the run reaches the third planet";
    ASSERT_EQ(sixty.state, StatePlay);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        SCOPED_TRACE(i == 1 ? "45 fps" : "30 fps");
        EXPECT_EQ(runs[i].log, sixty.log);
        EXPECT_EQ(runs[i].state, sixty.state);
        EXPECT_EQ(runs[i].level, sixty.level);
        EXPECT_NEAR(runs[i].eye.x, sixty.eye.x, 1.f);
        EXPECT_NEAR(runs[i].eye.y, sixty.eye.y, 1.f);
        EXPECT_NEAR(runs[i].planet.x, sixty.planet.x, 1.f);
        EXPECT_NEAR(runs[i].planet.y, sixty.planet.y, 1.f);
        EXPECT_NEAR(runs[i].planetAngle, sixty.planetAngle, 0.1f);
    }
}
