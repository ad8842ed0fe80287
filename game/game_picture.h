#pragma once

#include "game/journey.h"
#include "game/orb_cues.h"
#include "game/orbs_home.h"
#include "game/socket_lights.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace cpplog {
class BaseLogger;
}

// How the journey looks: the sky, the planets drawn through their two render textures, the
// slide between them, and every cue round the orbs (the ring round the eye, the flash and the
// row of sockets as one comes home, the gathering at the end). It reads the journey and never
// moves it.
class GamePicture final {
public:
    explicit GamePicture(Journey& journey) : journey(journey) {}
    GamePicture(const GamePicture&) = delete;
    GamePicture& operator=(const GamePicture&) = delete;

    void open();
    // The planet textures at the picture's scale (planetSize a side at 1x), drawn into in planet pixels.
    void createRenderTextures(cpplog::BaseLogger* logger);
    // What the planet in play looks like now, kept while it is gone or sliding out.
    void keepCurrent() { snapshot(journey.scene(), currentTexture); }
    // The slide begins: the planet left behind and the one arriving, as they look now.
    void keepSlide();
    // An orb has reached the eye: the flash and the row's pulse start.
    void orbHome() { orbHomeAge = 0.f; }
    // Before each step: the cues' own time (the ring's turn, the flash, the trail, the row's fade in).
    void advance(float seconds);
    // After each step: the end planet's socket lights follow the orbs landing in it.
    void lightSocket();
    void draw(sf::RenderWindow& window);

    // Seconds since the last orb reached the eye; negative before the first.
    [[nodiscard]] float sinceOrbHome() const { return orbHomeAge; }

private:
    // The window changed the picture's scale: the planet textures follow, with what they held.
    void matchPictureScale();
    void snapshot(Level& scene, sf::RenderTexture& texture);
    void drawPlanet(sf::RenderTarget& target, const sf::RenderTexture& texture, float x, float y,
                    float angle) const;
    void drawTransition(sf::RenderWindow& window) const;
    void drawGatheringOrbs(sf::RenderWindow& window) const;
    void drawEyeRing(sf::RenderWindow& window) const;
    void drawOrbHomeFlash(sf::RenderWindow& window) const;
    // The row of sockets in the corner, one filled per orb brought home.
    void drawOrbsHome(sf::RenderWindow& window);
    // The eye's sprite where it is drawn this frame.
    [[nodiscard]] PackSprite placedEye() const;

    Journey& journey;
    cpplog::BaseLogger* logger = nullptr;
    PackSprite background;
    sf::RenderTexture currentTexture;
    sf::RenderTexture previousTexture;
    // Texture pixels per planet pixel of the two render textures.
    int renderScale = 1;
    float orbHomeAge = -1.f;
    // How far the ring of collected orbs round the eye has turned, in turns.
    float ringTurn = 0.f;
    // How far the orbs-home row has faded in since the eye first showed (0..1).
    float orbsHomeShown = 0.f;
    OrbsHomeDisplay orbsHome;
    // Where the orb flying to the eye has just been.
    OrbTrail orbTrail;
    // The orbs' settings round the end planet's socket and the light as they come home.
    SocketLights socketLights;
};
