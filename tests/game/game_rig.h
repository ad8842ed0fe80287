#pragma once

#include "common/build_flavour.h"
#include "common/game_clock.h"
#include "game/game.h"
#include "levels/level.h"
#include "support/console_capture.h"
#include "support/manual_time.h"
#include "support/events.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A planet that does nothing but remember how the game drove it, and draws itself as one
// colour filling its square so a picture shows where it is.
class FakePlanet final : public Level {
public:
    FakePlanet(sf::Color colour, const sf::Texture& orbTexture, sf::Vector2f orbPosition);

    void load() override { ++loads; }
    void draw(sf::RenderTarget& target) override;
    void update(float /*seconds*/) override { ++updates; }
    [[nodiscard]] bool isComplete() override
    {
        ++completionQueries;
        return complete;
    }
    void onClick(int x, int y) override { clicks.push_back({x, y}); }
    void onMouseMove(int x, int y) override { pointer.push_back({x, y}); }
    void hover(int spotId) override { hovered = spotId; }
    void takeOrb() override { ++orbsTaken; }
    [[nodiscard]] PackSprite getOrbSprite() override { return orbSprite; }
    [[nodiscard]] HotspotList hotspots() const override { return spots; }

    bool complete = false;
    HotspotList spots;
    // Draws its orb on the planet until the game takes it, like a real planet does.
    bool drawsOrb = false;
    int loads = 0;
    int draws = 0;
    int updates = 0;
    int completionQueries = 0;
    int orbsTaken = 0;
    std::vector<sf::Vector2i> clicks;
    std::vector<sf::Vector2i> pointer;
    // The spot last said to be rested on (-2: never told).
    int hovered = -2;
    sf::Color colour;

private:
    sf::RectangleShape body;
    PackSprite orbSprite;
};

// Colours the fakes and their orbs are drawn in; nothing in the real pack uses them.
inline const sf::Color planetColours[6] = {
    sf::Color(255, 0, 0), sf::Color(0, 255, 0), sf::Color(0, 0, 255),
    sf::Color(255, 255, 0), sf::Color(255, 0, 255), sf::Color(0, 255, 255),
};
inline const sf::Color eyeColour(255, 128, 0);
inline const sf::Color orbColour(128, 0, 255);
// Where each fake keeps its orb, planet-local.
inline const sf::Vector2f fakeOrbPosition(200.f, 60.f);

// The one window the game tests draw into.
[[nodiscard]] sf::RenderWindow& testWindow();

// A square texture of one colour; the orbs are drawn larger than the eye so the two overlap.
[[nodiscard]] const sf::Texture& solidTexture(sf::Color colour, unsigned size = 24);

// The game over six fake planets and the real end scene, on virtual time, with the
// console captured. Frames step time by 1/60 s before the events, the update and the draw.
class GameRig final {
public:
    explicit GameRig(const BuildFlavour& flavour = quietBuild);

    // What a frame hands the game before its update: a window event, or the intent of a key.
    struct Input {
        Input(const sf::Event& windowEvent) : isEvent(true), event(windowEvent) {}
        Input(const PlayerIntent& keyIntent) : isEvent(false), intent(keyIntent) {}
        bool isEvent;
        sf::Event event{};
        PlayerIntent intent;
    };

    void frame(std::initializer_list<Input> inputs = {}) { step(sf::seconds(1.f / 60.f), inputs); }
    // A frame that is updated but not drawn, for stretches where the picture does not matter.
    void updateOnly() { quietFrame(false); }
    // One frame after `elapsed` of virtual time.
    void step(sf::Time elapsed, std::initializer_list<Input> inputs = {});
    // Fast-forward: frames are updated but only the last one is drawn.
    // Runs frames until the game is in `state` (at most `maxFrames`); false if it never gets there.
    bool runUntil(GameState state, int maxFrames = 5000);
    // Plays through to the state `target` of roster entry `level`; every planet is already
    // solved, and the cut scene is clicked through.
    bool reach(int level, GameState target);

    [[nodiscard]] Game& game() { return *game_; }
    // The game goes, as the shell's does when the program closes.
    void endGame() { game_.reset(); }
    [[nodiscard]] FakePlanet& planet(int index) { return *planets_[static_cast<std::size_t>(index)]; }
    // The message texts of the log lines written so far ("INFO  - file(12): text" gives "text").
    [[nodiscard]] std::vector<std::string> logTexts() const;
    [[nodiscard]] std::string console() const { return out_.text(); }
    [[nodiscard]] sf::Image screen();

    ScopedManualTime time;

private:
    void quietFrame(bool clickThroughCutScene);

    ConsoleCapture out_{std::cout};
    ConsoleCapture err_{std::cerr};
    std::vector<FakePlanet*> planets_;
    std::unique_ptr<Game> game_;
};

// What S and the pad's Start mean to the game.
[[nodiscard]] PlayerIntent skip();

// The drawn transform of a planet picture worked out by hand: a turn by its angle about the
// top-left corner, then the move to its position.
[[nodiscard]] sf::Vector2<double> windowFromLocal(const PlanetWobble& w, double lx, double ly);
[[nodiscard]] sf::Vector2<double> localFromWindow(const PlanetWobble& w, double wx, double wy);

// How many pixels of a picture have exactly this colour.
[[nodiscard]] int countPixels(const sf::Image& image, sf::Color colour);
