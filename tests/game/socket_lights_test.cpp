// The orbs coming home at the end: the settings round the socket that fill one per landed orb,
// the ripple each landing sends over the globe, and the globe's glow once all are in.
#include "game_rig.h"

#include "game/socket_lights.h"
#include "levels/layout/gaia.h"
#include "resources/assets.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr int orbsGathered = 5;

int landedOrbs(const Game& game)
{
    int landed = 0;
    for (std::size_t i = 1; i < game.collectedOrbs().size(); ++i)
        landed += sinceLanding(game.collectedOrbs()[i]) >= 0.f ? 1 : 0;
    return landed;
}

sf::Vector2f globeOnScreen(const Game& game)
{
    return sf::Vector2f(game.wobble().x, game.wobble().y) +
           sf::Vector2f(static_cast<float>(layout::gaia::globeCentre.x), static_cast<float>(layout::gaia::globeCentre.y));
}

bool nearColour(const sf::Image& shown, int x, int y, sf::Color colour, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < 800 && ny < 600 &&
                shown.getPixel(static_cast<unsigned>(nx), static_cast<unsigned>(ny)) == colour)
                return true;
        }
    return false;
}

// Sky pixels in a band just outside the globe's rim that are clearly warmer than the sky
// itself, leaving out the orbs circling there.
int warmRoundTheGlobe(const Game& game, const sf::Image& shown)
{
    static const sf::Image sky = getTexture("space-background.png")->copyToImage();
    const sf::Vector2f centre = globeOnScreen(game);
    const float radius = static_cast<float>(layout::gaia::globeRadius);
    int warm = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2) {
            const float d = std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
            if (d < radius + 6.f || d > radius + 20.f || nearColour(shown, x, y, orbColour, 3))
                continue;
            const sf::Color c = shown.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color behind = sky.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            warm += static_cast<int>(c.r) - static_cast<int>(behind.r) > 30 ? 1 : 0;
        }
    return warm;
}

// One frame of the ending; false once `seconds` have passed since the gathering finished.
bool nextEndFrame(GameRig& rig, float& afterFinish, float seconds)
{
    rig.frame();
    if (rig.game().currentState() == StateFinished)
        afterFinish += 1.f / 60.f;
    return afterFinish < seconds;
}

} // namespace

TEST(SocketLights, EachLandedOrbFillsTheNextSettingRoundTheSocketAndOnlyThen)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateEnd));
    std::set<int> countsSeen;
    float afterFinish = 0.f;
    while (nextEndFrame(rig, afterFinish, 4.f)) {
        const Game& game = rig.game();
        const int landed = landedOrbs(game);
        const sf::Image shown = rig.screen();
        // The eye flies home over the settings at the very end: those under it cannot be read.
        const EyeFlight& eye = game.eyeFlight();
        const sf::FloatRect eyeBox(eye.x - 4.f, eye.y - 4.f, 56.f, 56.f);
        int filled = 0;
        for (int k = 0; k < orbsGathered; ++k) {
            const sf::Vector2f place = settingPlace(game.socketMiddleOnScreen(), k, orbsGathered);
            if (eye.visible && eyeBox.contains(place))
                continue;
            const bool lit = shown.getPixel(static_cast<unsigned>(place.x), static_cast<unsigned>(place.y)) == orbColour;
            ASSERT_EQ(lit, k < landed) << "setting " << k << " with " << landed << " landed, state "
                                       << game.currentState();
            filled += lit ? 1 : 0;
        }
        if (!eye.visible || game.currentState() == StateEnd) {
            ASSERT_EQ(filled, landed);
        }
        countsSeen.insert(filled);
    }
    EXPECT_EQ(countsSeen, (std::set<int>{0, 1, 2, 3, 4, 5})) << "the settings fill one orb at a time";
    EXPECT_FALSE(rig.game().eyeFlight().visible) << "the eye is home in the middle of its full ring";
}

TEST(SocketLights, TheGlobeGlowsOnlyOnceEveryOrbIsHome)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateEnd));
    int darkest = 0;
    int warmestBefore = 0;
    int frames = 0;
    float afterFinish = 0.f;
    while (nextEndFrame(rig, afterFinish, 3.f)) {
        const Game& game = rig.game();
        // Every sixth frame is enough to see the glow come and stay.
        if (++frames % 6 != 0)
            continue;
        const int warm = warmRoundTheGlobe(game, rig.screen());
        if (landedOrbs(game) < orbsGathered) {
            warmestBefore = std::max(warmestBefore, warm);
        } else {
            const float sinceAll = [&] {
                float least = 1e9f;
                for (std::size_t i = 1; i < game.collectedOrbs().size(); ++i)
                    least = std::min(least, sinceLanding(game.collectedOrbs()[i]));
                return least;
            }();
            // Half a second to come up; from then on it shines all round.
            if (sinceAll > 0.5f || game.currentState() == StateFinished)
                darkest = darkest == 0 ? warm : std::min(darkest, warm);
        }
    }
    EXPECT_LT(warmestBefore, 40) << "no glow while an orb is still on its way";
    EXPECT_GT(darkest, 3000) << "the globe glows all round once the last orb is home, and stays so";
}

// The ripples on their own: one landed orb, drawn on black, looked at round the socket.
TEST(SocketLights, ALandingRipplesOutFromTheSocketAndFades)
{
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(400, 400));
    const sf::Vector2f socket(200.f, 200.f);
    std::vector<Orb> orbs(3);
    for (Orb& orb : orbs) {
        orb.sprite = PackSprite(solidTexture(orbColour, 80));
        orb.t = 0.5f;
    }
    // Brightness on each radius from the socket, skipping the settings' ring.
    const auto ringLight = [&](const sf::Image& image, float radius) {
        long sum = 0;
        for (int a = 0; a < 360; a += 3) {
            const float angle = static_cast<float>(a) * 3.14159265f / 180.f;
            const sf::Vector2f p = socket + radius * sf::Vector2f(std::cos(angle), std::sin(angle));
            sum += image.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)).r;
        }
        return sum;
    };
    struct Moment {
        float age; // seconds since the orb landed; negative before
        bool ripples;
    };
    const Moment moments[] = {{-1.f, false}, {0.05f, true}, {0.3f, true}, {0.6f, true}, {0.85f, false}, {3.f, false}};
    long previousPeak = 1L << 40;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.age);
        orbs[1].t = moment.age < 0.f ? 0.9f : 1.f + moment.age / gatheringPathSeconds;
        SocketLights lights;
        lights.update(socket, {200.f, 200.f}, 190.f, orbs, 5.f);
        canvas.clear(sf::Color::Black);
        lights.drawUnder(canvas);
        canvas.display();
        const sf::Image image = canvas.getTexture().copyToImage();
        const float expected = landingRippleRadius(std::max(moment.age, 0.f));
        const long onRipple = ringLight(image, expected);
        const long offRipple = ringLight(image, expected + 14.f) + ringLight(image, expected - 14.f);
        if (moment.ripples) {
            EXPECT_GT(onRipple, 120 * 30) << "a ring of light at " << expected << " px";
            EXPECT_GT(onRipple, 4 * offRipple + 1) << "a ring, not a patch";
            EXPECT_LT(onRipple, previousPeak) << "it fades as it spreads";
            previousPeak = onRipple;
        } else {
            EXPECT_EQ(onRipple + offRipple, 0);
        }
    }
}
