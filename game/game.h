#pragma once

#include "common/build_flavour.h"
#include "game/game_picture.h"
#include "game/game_sounds.h"
#include "game/journey.h"
#include "game/keyboard_aids.h"
#include "game/player_intent.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>
#include <vector>

class Level;
class EndSequence;

namespace cpplog {
class OstreamLogger;
}

// The play part of the program, from the start click to the credits: the journey's state
// machine (load, play, orb, cut scene, transition, end) over the planets. How it looks is the
// picture's, how it sounds the sounds'; the game moves the journey on and says so in the log.
class Game final {
public:
    explicit Game(const BuildFlavour& flavour);
    // The same game over other scenes in the roster's places: six planets and the end scene.
    Game(const BuildFlavour& flavour, std::vector<std::unique_ptr<Level>> planets,
         std::unique_ptr<EndSequence> endScene);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The set-up startGame does once the game exists: background, music, clocks, absorb sound.
    void start();

    void update(sf::RenderWindow& window, float seconds);
    void draw(sf::RenderWindow& window);
    // Mouse positions arrive in picture pixels.
    void handleEvent(const sf::Event& event);
    // Where the pointer is, in picture pixels, until the next mouse move says otherwise.
    void pointAt(sf::Vector2i picturePoint) { pointer = sf::Vector2f(picturePoint); }
    // The pointer to the nearest whole picture pixel (keys move it by fractions).
    [[nodiscard]] sf::Vector2i lastPointer() const;
    // While the player is away: the music holds its place, then plays on from it.
    void pauseMusic() { sounds.music().pause(); }
    void resumeMusic() { sounds.music().resume(); }
    // The program is closing: the music and the game's own sounds stop for good.
    void hush() { sounds.hush(); }

    [[nodiscard]] GameState currentState() const { return journey.state; }
    [[nodiscard]] int currentLevel() const { return journey.current; }
    [[nodiscard]] int levelCount() const { return static_cast<int>(journey.levels.size()); }
    [[nodiscard]] Level& level(int index) const { return *journey.levels[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const PlanetWobble& wobble() const { return journey.planetWobble; }
    [[nodiscard]] const PlanetWobble& leavingWobble() const { return journey.previousWobble; }
    [[nodiscard]] const EyeFlight& eyeFlight() const { return journey.eye; }
    [[nodiscard]] const std::vector<Orb>& collectedOrbs() const { return journey.orbs; }
    [[nodiscard]] const CutScene& cutscene() const { return journey.cutScene; }
    [[nodiscard]] const LayeredMusic& music() const { return sounds.music(); }
    [[nodiscard]] bool skipPending() const { return journey.skipRequested; }
    [[nodiscard]] const sf::Sound& absorb() const { return sounds.absorb(); }
    // The soft swell under the absorb sound as an orb sinks into the eye.
    [[nodiscard]] const sf::Sound& orbHome() const { return sounds.orbHomeSwell(); }
    // Seconds since the last orb reached the eye; negative before the first.
    [[nodiscard]] float sinceOrbHome() const { return picture.sinceOrbHome(); }
    // The middle of the end planet's socket in the window, where the gathering orbs dive in.
    [[nodiscard]] sf::Vector2f socketMiddleOnScreen() const { return journey.socketMiddleOnScreen(); }
    // The tilt the planet is drawn with this frame: the loop's, eased to upright as the end begins.
    [[nodiscard]] float planetTilt() const { return journey.planetTilt(); }
    // Where a window point lands on the current planet, in its own pixels.
    [[nodiscard]] sf::Vector2i planetPixelAt(sf::Vector2i windowPoint) const;

    // A key or pad intent: focus moves and clicks on the focused thing go through the
    // same click path as the mouse; skips and steering as their names say.
    void handleIntent(const PlayerIntent& intent);
    // A click on the spot `id` of what is clickable now, at its aim point: the path a mouse
    // click takes once it is mapped into the scene.
    void clickHotspot(int id);
    // What a click could act on now: the planet's spots while it plays, the cut scene's while it talks.
    [[nodiscard]] HotspotList clickableNow() const;
    // The id of the spot the keys' focus (while they are in use) or else the pointer rests on, or -1.
    [[nodiscard]] int spotRestedOn(const HotspotList& spots) const;
    // Whether a click at this picture point would act on something (the hover cursor asks).
    [[nodiscard]] bool clickableAt(sf::Vector2i picturePoint) const;
    // The focus ring and the keys' pointer.
    [[nodiscard]] const KeyboardAids& keyboardAids() const { return aids; }

    // Set once the game enters its final state: the shell then rolls the credits.
    [[nodiscard]] bool finished() const { return journey.state == StateFinished; }
    // Enters the final state, as the gathering's end does: the eye heads home, the music stops.
    void finish();

private:
    // Sets the state and writes its line in the log.
    void enter(GameState next);

    void stepLoad();
    void stepPlay(float seconds);
    void stepOrb(float seconds);
    void stepCutscene(float seconds);
    void stepTransition(float seconds);
    void stepEnd(float seconds);
    void stepFinished(float seconds);
    void completeLevel();
    void startGathering();
    void advanceMotion(float seconds);
    // Where a click lands once mapped: planet pixels while a planet plays, picture pixels in the cut scene.
    void clickScene(sf::Vector2i scenePoint);

    // First made, last gone: every part below may write to it.
    std::unique_ptr<cpplog::OstreamLogger> logger;
    Journey journey;
    GamePicture picture;
    GameSounds sounds;
    KeyboardAids aids;
    // The last known pointer in picture pixels, moved by the mouse or by keys; a pointer-driven
    // planet hears it every frame of its play.
    sf::Vector2f pointer{-1.f, -1.f};
};

// The one game of the program while it lives: set by startGame, cleared when that game goes.
extern Game* theGame;

// On the start click: makes the game, and plays music only when the flavour has it. The
// caller owns it.
[[nodiscard]] std::unique_ptr<Game> startGame(const BuildFlavour& flavour);
