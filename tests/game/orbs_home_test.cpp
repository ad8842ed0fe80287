// The row of sockets in the picture's corner: one orb shown per planet brought home, a glow
// round the socket that just filled, emptied by the gathering at the end, and kept clear of
// every planet, focus ring and speech bubble.
#include "game_rig.h"

#include "game/orbs_home.h"
#include "game/planet_transform.h"
#include "game/roster.h"
#include "levels/cut_scene.h"
#include "levels/end_sequence.h"
#include "resources/assets.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

const sf::Image& sky()
{
    static const sf::Image image = getTexture("space-background.png")->copyToImage();
    return image;
}

sf::IntRect rowArea()
{
    const sf::FloatRect area = orbsHomeArea();
    const int left = std::max(0, static_cast<int>(std::floor(area.left)));
    const int top = std::max(0, static_cast<int>(std::floor(area.top)));
    const int right = std::min(800, static_cast<int>(std::ceil(area.left + area.width)));
    const int bottom = std::min(600, static_cast<int>(std::ceil(area.top + area.height)));
    return {left, top, right - left, bottom - top};
}

int brightness(sf::Color c)
{
    return c.r + c.g + c.b;
}

// Which sockets show an orb, read from the picture: the fake orb's colour over a socket's middle.
std::array<bool, orbsHomeSlots> filledSlots(const sf::Image& shown)
{
    std::array<bool, orbsHomeSlots> filled{};
    for (int slot = 0; slot < orbsHomeSlots; ++slot) {
        const sf::Vector2f middle = orbsHomeSlotCentre(slot);
        int covered = 0;
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x)
                covered += shown.getPixel(static_cast<unsigned>(middle.x) + x, static_cast<unsigned>(middle.y) + y) ==
                           orbColour;
        filled[static_cast<std::size_t>(slot)] = covered > 150;
    }
    return filled;
}

int filledCount(const sf::Image& shown)
{
    const auto filled = filledSlots(shown);
    return static_cast<int>(std::count(filled.begin(), filled.end(), true));
}

// Pixels above and below socket `slot`, beyond its dim rim and within the glow's reach, well above
// the sky; a glow there reaches no neighbour's strip.
int litAround(const sf::Image& shown, int slot)
{
    const sf::Vector2f middle = orbsHomeSlotCentre(slot);
    int lit = 0;
    for (int y = -26; y <= 26; ++y)
        for (int x = -26; x <= 26; ++x) {
            const float d = std::hypot(static_cast<float>(x), static_cast<float>(y));
            if (d < 18.5f || d > orbsHomePulseReach || std::abs(x) > orbsHomeStep - orbsHomePulseReach)
                continue;
            const unsigned px = static_cast<unsigned>(middle.x) + x, py = static_cast<unsigned>(middle.y) + y;
            lit += brightness(shown.getPixel(px, py)) - brightness(sky().getPixel(px, py)) > 90;
        }
    return lit;
}

// Pixels in `area` that are not the sky.
int drawnIn(const sf::Image& shown, const sf::IntRect& area)
{
    int drawn = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            drawn += shown.getPixel(x, y) != sky().getPixel(x, y);
    return drawn;
}

// Plays on for `seconds` of frames; only the last is drawn.
void playFor(GameRig& rig, float seconds)
{
    for (int frame = 1; frame < static_cast<int>(std::lround(seconds * 60.f)); ++frame)
        rig.updateOnly();
    rig.frame();
}

} // namespace

TEST(OrbsHome, TheRowShowsOneOrbPerPlanetBroughtHomeInTheOrderTheyCame)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(0, StatePlay));
    EXPECT_EQ(drawnIn(rig.screen(), rowArea()), 0) << "no row before the player has an eye";
    ASSERT_TRUE(rig.runUntil(StateCutscene));
    playFor(rig, orbsHomeFadeInSeconds);
    EXPECT_GT(drawnIn(rig.screen(), rowArea()), 500) << "the empty sockets show with the eye";
    EXPECT_EQ(filledCount(rig.screen()), 0);

    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StateOrb));
        // The orb on its way fills nothing yet.
        while (rig.game().currentState() == StateOrb) {
            EXPECT_EQ(filledCount(rig.screen()), level - 1);
            rig.frame();
        }
        ASSERT_EQ(rig.game().currentState(), StateLoad);
        const auto filled = filledSlots(rig.screen());
        for (int slot = 0; slot < orbsHomeSlots; ++slot)
            EXPECT_EQ(filled[static_cast<std::size_t>(slot)], slot < level) << "socket " << slot;
        // And so it stays through the slide to the next planet and its play.
        for (int planet = 0; planet < 6; ++planet)
            rig.planet(planet).complete = false;
        // (After the last one they leave for the end, as the next test shows.)
        for (int moment = 0; moment < (level < 5 ? 4 : 0); ++moment) {
            playFor(rig, 0.9f);
            EXPECT_EQ(filledCount(rig.screen()), level) << "moment " << moment;
        }
    }
}

TEST(OrbsHome, OnlyTheSocketThatJustFilledGlowsAndOnlyForAMoment)
{
    GameRig rig;
    // See-through planets: the leaving one slides across the corner while the socket glows.
    for (int level = 0; level < 6; ++level)
        rig.planet(level).colour = sf::Color::Transparent;
    ASSERT_TRUE(rig.reach(1, StatePlay));
    rig.planet(1).complete = false;
    for (int moment = 0; moment < 3; ++moment) {
        playFor(rig, 0.5f);
        for (int slot = 0; slot < orbsHomeSlots; ++slot)
            EXPECT_EQ(litAround(rig.screen(), slot), 0) << "nothing has arrived: socket " << slot;
    }
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StateOrb));
        while (rig.game().currentState() == StateOrb) {
            rig.frame();
            if (rig.game().currentState() == StateOrb)
                EXPECT_EQ(litAround(rig.screen(), level - 1), 0) << "no glow before the orb is home";
        }
        const int newest = level - 1;
        for (const float age : {0.f, 0.3f, 0.6f}) {
            while (rig.game().sinceOrbHome() < age)
                rig.frame();
            const sf::Image shown = rig.screen();
            EXPECT_GT(litAround(shown, newest), 40) << age << " s after the arrival";
            for (int slot = 0; slot < orbsHomeSlots; ++slot)
                if (slot != newest)
                    EXPECT_EQ(litAround(shown, slot), 0) << "socket " << slot << " at " << age << " s";
        }
        while (rig.game().sinceOrbHome() < orbsHomePulseSeconds)
            rig.frame();
        rig.frame();
        EXPECT_EQ(litAround(rig.screen(), newest), 0) << "the glow is over";
    }
}

TEST(OrbsHome, OnTheWayToTheEndPlanetTheOrbsLeaveTheRowOneByOneAndTheEmptyRowFades)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateTransition));
    EXPECT_EQ(filledCount(rig.screen()), 5) << "all five as the slide begins";
    int before = 5;
    std::vector<int> counts;
    while (rig.game().currentState() == StateTransition) {
        rig.frame();
        const auto filled = filledSlots(rig.screen());
        const int now = static_cast<int>(std::count(filled.begin(), filled.end(), true));
        EXPECT_LE(now, before) << "an orb came back to the row";
        if (now != before) {
            counts.push_back(now);
            // The last planet's orb goes first, as the gathering lets it out first.
            for (int slot = 0; slot < orbsHomeSlots; ++slot)
                EXPECT_EQ(filled[static_cast<std::size_t>(slot)], slot < now) << "socket " << slot;
        }
        before = now;
        if (now == 0 && counts.size() == 5 && counts.back() == 0 && drawnIn(rig.screen(), rowArea()) > 0)
            counts.push_back(-1); // the empty sockets linger a moment
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, -1})) << "one by one, then the empty row a moment";
    ASSERT_EQ(rig.game().currentState(), StateEnd);
    EXPECT_EQ(drawnIn(rig.screen(), rowArea()), 0) << "gone as the gathering begins";
    ASSERT_TRUE(rig.runUntil(StateFinished));
    rig.frame();
    EXPECT_EQ(drawnIn(rig.screen(), rowArea()), 0);
}

TEST(OrbsHome, TheRowKeepsToItsCornerThroughAWholeGame)
{
    GameRig rig;
    // See-through planets: only the eye, the orbs and the row are drawn over the sky.
    for (int level = 0; level < 6; ++level)
        rig.planet(level).colour = sf::Color::Transparent;
    // The corner below the eye's flights and left of every planet's square.
    const sf::IntRect corner(0, 480, 220, 120);
    const sf::IntRect row = rowArea();
    for (int level = 0; level < 6; ++level)
        rig.planet(level).complete = true;
    for (int frame = 0; frame < 20000 && rig.game().currentState() != StateFinished; ++frame) {
        if (rig.game().currentState() == StateCutscene && frame % 30 == 0)
            rig.frame({mouseRelease(400, 300)});
        else
            rig.frame();
        if (frame % 7 != 0)
            continue;
        const sf::Image shown = rig.screen();
        for (int y = corner.top; y < corner.top + corner.height; ++y)
            for (int x = corner.left; x < corner.left + corner.width; ++x)
                if (!row.contains(x, y))
                    ASSERT_EQ(shown.getPixel(x, y), sky().getPixel(x, y))
                        << x << ", " << y << " on planet " << rig.game().currentLevel() << " in state "
                        << rig.game().currentState();
    }
    EXPECT_EQ(rig.game().currentState(), StateFinished);
}

// The real scenes, drawn where the drifting, tilting planet can take them: no pixel of a planet,
// no focus ring round a spot and no speech bubble reaches the row.
TEST(OrbsHome, NoPlanetFocusRingOrSpeechBubbleReachesTheRow)
{
    GameRig rig; // the real pack and a GL context
    std::vector<std::unique_ptr<Level>> scenes = makeRosterPlanets();
    scenes.push_back(std::make_unique<EndSequence>());
    const sf::FloatRect row = orbsHomeArea();
    sf::RenderTexture planetPicture;
    ASSERT_TRUE(planetPicture.create(planetSize, planetSize));
    sf::RenderTexture picture;
    ASSERT_TRUE(picture.create(800, 600));
    const auto rowIsClear = [&](const char* what) {
        picture.display();
        const sf::Image shown = picture.getTexture().copyToImage();
        int covered = 0;
        for (int y = static_cast<int>(row.top); y < static_cast<int>(row.top + row.height); ++y)
            for (int x = static_cast<int>(row.left); x < static_cast<int>(row.left + row.width); ++x)
                covered += shown.getPixel(x, y).a > 0;
        EXPECT_EQ(covered, 0) << what;
    };
    for (std::size_t level = 0; level < scenes.size(); ++level) {
        SCOPED_TRACE(level);
        Level& scene = *scenes[level];
        scene.load();
        planetPicture.clear(sf::Color::Transparent);
        scene.draw(planetPicture);
        planetPicture.display();
        // The drift's corners (up to ten pixels right and down) and tilts a little past its two degrees.
        for (const float dx : {0.f, 12.f})
            for (const float dy : {0.f, 12.f})
                for (const float angle : {-0.5f, 2.5f}) {
                    picture.clear(sf::Color::Transparent);
                    sf::Sprite drawn(planetPicture.getTexture());
                    drawn.setPosition(static_cast<float>(planetHomeX) + dx, static_cast<float>(planetHomeY) + dy);
                    drawn.setRotation(angle);
                    picture.draw(drawn);
                    rowIsClear("the planet");
                    const HotspotList spots = scene.hotspots();
                    for (const Hotspot& spot : spots) {
                        const sf::Vector2f middle = planetTransform(drawn.getPosition().x, drawn.getPosition().y, angle)
                                                        .transformPoint(spot.centre());
                        // The focus ring: a circle a little wider than the spot.
                        const float reach =
                            static_cast<float>(std::max(spot.area.width, spot.area.height)) / 2.f + 12.f;
                        const float nearX = std::clamp(middle.x, row.left, row.left + row.width);
                        const float nearY = std::clamp(middle.y, row.top, row.top + row.height);
                        EXPECT_GT(std::hypot(middle.x - nearX, middle.y - nearY), reach)
                            << "spot " << spot.id << " at " << middle.x << ", " << middle.y;
                    }
                }
    }
    CutScene cutScene;
    cutScene.load();
    for (int bubble = 0; bubble < CutScene::bubbleCount; ++bubble) {
        SCOPED_TRACE(bubble);
        for (int moment = 0; moment < 10; ++moment) {
            cutScene.update(0.2f);
            picture.clear(sf::Color::Transparent);
            cutScene.drawBubble(picture);
            rowIsClear("the speech bubble and its hint");
        }
        cutScene.nextBubble();
    }
}
