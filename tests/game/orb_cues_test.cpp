// What the player sees of the orbs besides their rules: the collected ones circling the eye,
// the flash as one sinks into it, and the gathering round the end planet.
#include "game_rig.h"

#include "game/orb_cues.h"
#include "levels/layout/gaia.h"
#include "resources/assets.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float frameStep = 1.f / 60.f;

sf::Vector2f eyeMiddle(const Game& game)
{
    const EyeFlight& eye = game.eyeFlight();
    PackSprite placed = eye.sprite;
    placed.setPosition(eye.x, eye.y);
    return drawnCentre(placed);
}

// The box round the eye where the ring is drawn, clipped to the window.
sf::IntRect aroundEye(const Game& game, int reach)
{
    const sf::Vector2f middle = eyeMiddle(game);
    const int left = std::max(0, static_cast<int>(middle.x) - reach);
    const int top = std::max(0, static_cast<int>(middle.y) - reach);
    const int right = std::min(800, static_cast<int>(middle.x) + reach);
    const int bottom = std::min(600, static_cast<int>(middle.y) + reach);
    return {left, top, right - left, bottom - top};
}

// Separate patches of exactly this colour inside `area`, counting only patches of some size.
int blobs(const sf::Image& image, sf::Color colour, const sf::IntRect& area, int smallest = 20)
{
    std::vector<char> seen(static_cast<std::size_t>(area.width * area.height), 0);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>((y - area.top) * area.width + x - area.left); };
    int found = 0;
    std::vector<sf::Vector2i> stack;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (seen[index(x, y)] || image.getPixel(x, y) != colour)
                continue;
            int size = 0;
            stack.push_back({x, y});
            seen[index(x, y)] = 1;
            while (!stack.empty()) {
                const sf::Vector2i p = stack.back();
                stack.pop_back();
                ++size;
                const sf::Vector2i next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
                for (const sf::Vector2i& n : next)
                    if (area.contains(n) && !seen[index(n.x, n.y)] && image.getPixel(n.x, n.y) == colour) {
                        seen[index(n.x, n.y)] = 1;
                        stack.push_back(n);
                    }
            }
            found += size >= smallest ? 1 : 0;
        }
    return found;
}

// How much bluer than the sky behind them the pixels round the eye are, leaving out the orbs
// and the eye themselves and the softened edges of the ring's orbs (the flash is the fake
// orbs' blue-violet, added on).
struct Light {
    int lit = 0;  // pixels more than 60 above the sky
    int peak = 0; // the most any pixel is above it
};

bool nearOrb(const sf::Image& shown, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < 800 && ny < 600 && shown.getPixel(nx, ny) == orbColour)
                return true;
        }
    return false;
}

Light lightAroundEye(const Game& game, const sf::Image& shown)
{
    static const sf::Image sky = getTexture("space-background.png")->copyToImage();
    const sf::IntRect area = aroundEye(game, 90);
    Light light;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = shown.getPixel(x, y);
            if (c == eyeColour || nearOrb(shown, x, y))
                continue;
            const sf::Color behind = sky.getSize().x > 0 ? sky.getPixel(x, y) : sf::Color::Black;
            const int above = static_cast<int>(c.b) - static_cast<int>(behind.b);
            light.lit += above > 60 ? 1 : 0;
            light.peak = std::max(light.peak, above);
        }
    return light;
}

int litAroundEye(const Game& game, const sf::Image& shown)
{
    return lightAroundEye(game, shown).lit;
}

} // namespace

TEST(OrbCues, TheEyeIsCircledByOneOrbPerPlanetSolvedSoFar)
{
    GameRig rig;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StatePlay));
        rig.planet(level).complete = false;
        // A few moments of play: the ring turns, the count stays.
        for (int moment = 0; moment < 3; ++moment) {
            rig.step(sf::seconds(0.7f));
            const sf::Image shown = rig.screen();
            EXPECT_EQ(blobs(shown, orbColour, aroundEye(rig.game(), 70)), level - 1) << "moment " << moment;
        }
        rig.planet(level).complete = true;
    }
}

TEST(OrbCues, AnOrbReachingTheEyeFlashesAndSoundsSoftlyOnlyJustAfterItArrives)
{
    GameRig rig;
    // See-through planets: the eye swings over them, and only the sky should be behind it.
    for (int level = 0; level < 6; ++level)
        rig.planet(level).colour = sf::Color::Transparent;
    ASSERT_TRUE(rig.reach(0, StateOrb));
    ASSERT_TRUE(rig.runUntil(StateCutscene));
    EXPECT_LT(rig.game().sinceOrbHome(), 0.f) << "the first orb becomes the eye: nothing reaches it";
    EXPECT_NE(rig.game().orbHome().getStatus(), sf::Sound::Playing);

    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StateOrb));
        // The last frames of the flight: the orb is close, nothing flashes yet.
        while (rig.game().currentState() == StateOrb) {
            rig.frame();
            if (rig.game().currentState() == StateOrb) {
                EXPECT_LT(litAroundEye(rig.game(), rig.screen()), 30);
            }
        }
        ASSERT_EQ(rig.game().currentState(), StateLoad);
        EXPECT_EQ(rig.game().sinceOrbHome(), 0.f);
        EXPECT_GT(litAroundEye(rig.game(), rig.screen()), 400) << "the arrival flashes round the eye";
        EXPECT_EQ(rig.game().orbHome().getStatus(), sf::Sound::Playing);
        EXPECT_EQ(rig.game().orbHome().getBuffer(), getSoundBuffer("13-orb-home.wav"));
        EXPECT_LT(rig.game().orbHome().getVolume(), 100.f);

        // It swells and fades: dimmer after a quarter second, gone after half a second.
        const int atArrival = lightAroundEye(rig.game(), rig.screen()).peak;
        for (int i = 0; i < 15; ++i)
            rig.frame();
        EXPECT_LT(lightAroundEye(rig.game(), rig.screen()).peak, atArrival / 2);
        for (int i = 0; i < 16; ++i)
            rig.frame();
        EXPECT_LT(litAroundEye(rig.game(), rig.screen()), 30) << "over after half a second";
    }
}

TEST(OrbCues, TheGatheringOrbsCircleTheEndPlanetAndCoverItAllRound)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateEnd));
    EXPECT_EQ(blobs(rig.screen(), orbColour, aroundEye(rig.game(), 70)), 0) << "the eye has let its ring go";

    const sf::Vector2f globe(static_cast<float>(layout::gaia::globeCentre.x), static_cast<float>(layout::gaia::globeCentre.y));
    // The circle just outside the rim, plus half the diagonal of a full-sized fake orb.
    const float reach = static_cast<float>(layout::gaia::globeRadius) + 22.f + 57.f;
    bool quarters[4] = {};
    float seconds = 0.f;
    while (rig.game().currentState() == StateEnd) {
        rig.frame();
        seconds += frameStep;
        // Once the last orb has left the eye (3 s wait, then a moment to join the circle).
        if (seconds < 4.6f || rig.game().currentState() != StateEnd)
            continue;
        const sf::Vector2f centre = sf::Vector2f(rig.game().wobble().x, rig.game().wobble().y) + globe;
        const sf::Image shown = rig.screen();
        for (unsigned y = 0; y < 600; y += 2)
            for (unsigned x = 0; x < 800; x += 2) {
                if (shown.getPixel(x, y) != orbColour)
                    continue;
                const sf::Vector2f d(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
                ASSERT_LT(std::hypot(d.x, d.y), reach) << "an orb off the planet at " << x << ", " << y << " after "
                                                       << seconds << " s";
                quarters[(d.x >= 0.f ? 1 : 0) + (d.y >= 0.f ? 2 : 0)] = true;
            }
    }
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(quarters[q]) << "no orb went round quarter " << q;
}
