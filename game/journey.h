#pragma once

#include "common/game_clock.h"
#include "game/motion.h"
#include "game/roster.h"
#include "levels/cut_scene.h"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <vector>

class Level;
class EndSequence;

enum GameState : int {
    StateInit = 0,
    StateLoad = 1,
    StatePlay = 2,
    StateOrb = 3,
    StateCutscene = 4,
    StateTransition = 5,
    StateEnd = 6,
    StateFinished = 7,
};

// How long the slide from one planet to the next lasts: the state's timer and the drawing share it.
inline constexpr float transitionSeconds = 2.f;

// Where the journey stands: its state and the clocks that time it, the planet in play, the two
// planets' drift, the eye and the orbs. Game moves it on; the picture only reads it (and has
// the scenes draw themselves).
struct Journey {
    Journey(std::vector<std::unique_ptr<Level>> planets, std::unique_ptr<EndSequence> endSequence);
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;
    ~Journey();

    [[nodiscard]] Level& scene() const { return *levels[static_cast<std::size_t>(current)]; }
    [[nodiscard]] Level& sceneBefore() const { return *levels[static_cast<std::size_t>(current - 1)]; }
    [[nodiscard]] const RosterPlace& place() const { return roster[static_cast<std::size_t>(current)]; }
    [[nodiscard]] int lastLevel() const { return static_cast<int>(levels.size()) - 1; }
    [[nodiscard]] bool atTheEnd() const { return current == lastLevel(); }
    [[nodiscard]] float stateSeconds() const { return stateClock.getElapsedTime().asSeconds(); }
    // The end planet's socket, where the eye flies home: its corner (upright) and its middle.
    [[nodiscard]] sf::Vector2f socketOnScreen() const;
    [[nodiscard]] sf::Vector2f socketMiddleOnScreen() const;
    // The tilt the planet is drawn with this frame: the loop's, eased to upright as the end begins.
    [[nodiscard]] float planetTilt() const;
    // This orb is the one still flying to the eye.
    [[nodiscard]] bool flying(const Orb& orb) const { return state == StateOrb && &orb == currentOrb; }

    GameState state = StateInit;
    std::vector<std::unique_ptr<Level>> levels;
    EndSequence* endScene = nullptr;
    int current = 0;
    PlanetWobble planetWobble;
    PlanetWobble previousWobble;
    EyeFlight eye;
    std::vector<Orb> orbs;
    Orb* currentOrb = nullptr;
    CutScene cutScene;
    GameClock stateClock;
    GameClock levelClock;
    bool skipRequested = false;
};
