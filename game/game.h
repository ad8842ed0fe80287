#pragma once

#include "common/build_flavour.h"
#include "common/game_clock.h"
#include "game/keyboard_aids.h"
#include "game/layered_music.h"
#include "game/motion.h"
#include "game/player_intent.h"
#include "game/roster.h"
#include "game/socket_lights.h"
#include "levels/cut_scene.h"
#include "resources/pack_sprite.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>
#include <vector>

class Level;
class EndSequence;

// How long the slide from one planet to the next lasts: the state's timer and the drawing share it.
inline constexpr float transitionSeconds = 2.f;
namespace cpplog {
class OstreamLogger;
}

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

// The play part of the program, from the start click to the credits: the planets, the eye,
// the orbs, the render textures, the music and the logger.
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
    void pauseMusic() { layeredMusic.pause(); }
    void resumeMusic() { layeredMusic.resume(); }
    // The program is closing: the music and the game's own sounds stop for good.
    void hush();

    [[nodiscard]] GameState currentState() const { return state; }
    [[nodiscard]] int currentLevel() const { return current; }
    [[nodiscard]] int levelCount() const { return static_cast<int>(levels.size()); }
    [[nodiscard]] Level& level(int index) const { return *levels[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const PlanetWobble& wobble() const { return planetWobble; }
    [[nodiscard]] const PlanetWobble& leavingWobble() const { return previousWobble; }
    [[nodiscard]] const EyeFlight& eyeFlight() const { return eye; }
    [[nodiscard]] const std::vector<Orb>& collectedOrbs() const { return orbs; }
    [[nodiscard]] const CutScene& cutscene() const { return cutScene; }
    [[nodiscard]] const LayeredMusic& music() const { return layeredMusic; }
    [[nodiscard]] bool skipPending() const { return skipRequested; }
    [[nodiscard]] const sf::Sound& absorb() const { return absorbSound; }
    // The soft swell under the absorb sound as an orb sinks into the eye.
    [[nodiscard]] const sf::Sound& orbHome() const { return orbHomeSound; }
    // Seconds since the last orb reached the eye; negative before the first.
    [[nodiscard]] float sinceOrbHome() const { return orbHomeAge; }
    // The middle of the end planet's socket in the window, where the gathering orbs dive in.
    [[nodiscard]] sf::Vector2f socketMiddleOnScreen() const;
    // The tilt the planet is drawn with this frame: the loop's, eased to upright as the end begins.
    [[nodiscard]] float planetTilt() const;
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
    [[nodiscard]] bool finished() const { return state == StateFinished; }
    // Enters the final state, as the gathering's end does: the eye heads home, the music stops.
    void finish();

private:
    void setUpMotion();
    // The planet textures at the picture's scale (planetSize a side at 1x), drawn into in planet pixels.
    void createRenderTextures();
    // The window changed the picture's scale: the planet textures follow, with what they held.
    void matchPictureScale();

    void stepLoad();
    void stepPlay(float seconds);
    void stepOrb(float seconds);
    void stepCutscene(float seconds);
    void stepTransition(float seconds);
    void stepEnd(float seconds);
    void stepFinished(float seconds);
    void completeLevel();
    void startGathering();
    [[nodiscard]] sf::Vector2f socketOnScreen() const;
    void advanceMotion(float seconds);
    void snapshot(Level& scene, sf::RenderTexture& texture);
    // Where a click lands once mapped: planet pixels while a planet plays, picture pixels in the cut scene.
    void clickScene(sf::Vector2i scenePoint);
    [[nodiscard]] const RosterPlace& place() const { return roster[static_cast<std::size_t>(current)]; }

    void drawPlanet(sf::RenderTarget& target, const sf::RenderTexture& texture, float x, float y,
                    float angle) const;
    void drawTransition(sf::RenderWindow& window) const;
    void drawGatheringOrbs(sf::RenderWindow& window) const;
    void advanceCues(float seconds);
    void drawEyeRing(sf::RenderWindow& window) const;
    void drawOrbHomeFlash(sf::RenderWindow& window) const;
    // The eye's sprite where it is drawn this frame.
    [[nodiscard]] PackSprite placedEye() const;

    [[nodiscard]] int lastLevel() const { return static_cast<int>(levels.size()) - 1; }

    BuildFlavour flavour;
    LayeredMusic layeredMusic;
    sf::Sound absorbSound;
    sf::Sound orbHomeSound;
    float orbHomeAge = -1.f;
    // How far the ring of collected orbs round the eye has turned, in turns.
    float ringTurn = 0.f;
    // The orbs' settings round the end planet's socket and the light as they come home.
    SocketLights socketLights;
    std::unique_ptr<cpplog::OstreamLogger> logger;
    std::vector<std::unique_ptr<Level>> levels;
    EndSequence* endScene = nullptr;
    int current = 0;
    const int planetX = planetHomeX;
    const int planetY = planetHomeY;
    sf::RenderTexture currentTexture;
    sf::RenderTexture previousTexture;
    // Texture pixels per planet pixel of the two render textures.
    int renderScale = 1;
    GameState state = StateInit;
    PlanetWobble planetWobble;
    PlanetWobble previousWobble;
    EyeFlight eye;
    GameClock stateClock;
    GameClock levelClock;
    std::vector<Orb> orbs;
    Orb* currentOrb = nullptr;
    CutScene cutScene;
    bool skipRequested = false;
    // The last known pointer in picture pixels, moved by the mouse or by keys; a pointer-driven
    // planet hears it every frame of its play.
    sf::Vector2f pointer{-1.f, -1.f};
    PackSprite background;
    KeyboardAids aids;
};

// The one game of the program while it lives: set by startGame, cleared when that game goes.
extern Game* theGame;

// On the start click: makes the game, and plays music only when the flavour has it. The
// caller owns it.
[[nodiscard]] std::unique_ptr<Game> startGame(const BuildFlavour& flavour);
