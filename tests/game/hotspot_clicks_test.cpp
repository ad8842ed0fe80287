// The real planets, each reached in a real game and drifting and tilted: a mouse release on
// every hotspot's aim point, through the game's own click path, acts on exactly the thing the
// hotspot names, and clicks away from every hotspot do nothing at all.

#include "game_rig.h"

#include "game/planet_transform.h"
#include "levels/gaia_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/mushroom_planet.h"
#include "levels/scene_helpers.h"
#include "levels/tree_planet.h"
#include "support/real_asset_pack.h"
#include "support/manual_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

struct PlanetCase {
    const char* name;
    int level; // playing order
    // One number per thing a click can change, indexed like the hotspot ids.
    std::function<std::vector<int>(const Level&)> things;
    // The things a click on spot `id` changes.
    std::function<std::set<int>(const Level&, int id)> changes;
    int clickableAtStart;
};

// What a failure message shows of a case, instead of its raw bytes.
void PrintTo(const PlanetCase& c, std::ostream* os) { *os << c.name << " (planet " << c.level << ")"; }

std::set<int> justThat(const Level&, int id)
{
    return {id};
}

const PlanetCase planetCases[] = {
    {"Gaia", 0,
     [](const Level& level) {
         std::vector<int> opened;
         for (const GaiaEye& eye : dynamic_cast<const Level1&>(level).getEyes())
             opened.push_back(eye.opened);
         return opened;
     },
     justThat, 3},
    {"Mushrooms", 1,
     [](const Level& level) {
         const auto& scene = dynamic_cast<const Level2&>(level);
         std::vector<int> popping;
         for (std::size_t i = 0; i < scene.mushroomCount(); ++i)
             popping.push_back(scene.mushroom(i).popping || scene.mushroom(i).popped);
         return popping;
     },
     justThat, 12},
    {"Metal", 2,
     [](const Level& level) {
         const auto& scene = dynamic_cast<const Level4&>(level);
         return std::vector<int>{scene.getLeftSwitch().symbol, scene.getRightSwitch().symbol};
     },
     justThat, 2},
    {"Lava", 4,
     [](const Level& level) {
         const auto& scene = dynamic_cast<const Level3&>(level);
         std::vector<int> facings;
         for (int i = 0; i < Level3::gargoyleCount; ++i)
             facings.push_back(scene.getGargoyle(i).facing);
         return facings;
     },
     justThat, 4},
    {"Tree", 5,
     [](const Level& level) {
         std::vector<int> green;
         for (const Fruit& fruit : dynamic_cast<const Level5&>(level).getFruits())
             green.push_back(fruit.green);
         return green;
     },
     [](const Level& level, int id) {
         const Fruit& fruit = dynamic_cast<const Level5&>(level).getFruits()[static_cast<std::size_t>(id)];
         std::set<int> flipped{id};
         for (int link : fruit.links) {
             // A fruit linked twice flips back.
             if (!flipped.insert(link).second)
                 flipped.erase(link);
         }
         return flipped;
     },
     12},
};

std::set<int> differences(const std::vector<int>& before, const std::vector<int>& after)
{
    std::set<int> changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i])
            changed.insert(static_cast<int>(i));
    }
    return changed;
}

// A planet point at least `clearance` pixels from every spot.
sf::Vector2i pointAwayFrom(const HotspotList& spots, int clearance)
{
    for (int y = planetSize - 40; y >= 40; y -= 7) {
        for (int x = planetSize - 40; x >= 40; x -= 7) {
            bool clear = true;
            for (const Hotspot& spot : spots) {
                const sf::IntRect& r = spot.area;
                clear = clear
                        && (x < r.left - clearance || x >= r.left + r.width + clearance || y < r.top - clearance
                            || y >= r.top + r.height + clearance);
            }
            if (clear)
                return {x, y};
        }
    }
    return {-1, -1};
}

// The window pixel showing the middle of a planet pixel, as the planet is drawn now.
sf::Vector2i onScreen(const PlanetWobble& wobble, sf::Vector2i local)
{
    const sf::Vector2<double> at = windowFromLocal(wobble, local.x + 0.5, local.y + 0.5);
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
}

class RealPlanetClicks : public ::testing::TestWithParam<PlanetCase> {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        (void)testWindow();
        game = std::make_unique<Game>(quietBuild);
        game->start();
    }

    void frame()
    {
        time.advance(sf::seconds(1.f / 60.f));
        game->update(testWindow(), 1.f / 60.f);
    }

    // Skips the planets before `level` and the cut scene, then plays on until the planet is tilted.
    void reach(int level)
    {
        for (int i = 0; i < 20000 && !(game->currentLevel() == level && game->currentState() == StatePlay); ++i) {
            if (game->currentState() == StatePlay)
                game->handleIntent(skip());
            else if (game->currentState() == StateCutscene)
                game->handleEvent(mouseRelease(5, 5));
            frame();
        }
        ASSERT_EQ(game->currentLevel(), level);
        ASSERT_EQ(game->currentState(), StatePlay);
        for (int i = 0; i < 600 && std::fabs(game->wobble().angle) < 0.5f; ++i)
            frame();
        ASSERT_GE(std::fabs(game->wobble().angle), 0.5f) << "the planet never tilted";
    }

    ConsoleCapture out{std::cout};
    ScopedManualTime time;
    std::unique_ptr<Game> game;
};

TEST_P(RealPlanetClicks, EachSpotsAimActsOnThatThingAloneAndClicksAwayDoNothing)
{
    const PlanetCase& c = GetParam();
    reach(c.level);
    ASSERT_FALSE(HasFatalFailure());
    const Level& scene = game->level(c.level);
    const HotspotList atStart = game->clickableNow();
    ASSERT_EQ(static_cast<int>(atStart.size()), c.clickableAtStart);

    const sf::Vector2i away = pointAwayFrom(atStart, 20);
    ASSERT_GE(away.x, 0) << "no free planet point";
    const std::vector<int> untouched = c.things(scene);
    const int quietSlot = soundPoolNextSlot();
    const sf::Vector2i awayOnScreen = onScreen(game->wobble(), away);
    game->handleEvent(mouseRelease(awayOnScreen.x, awayOnScreen.y));
    game->handleEvent(mouseRelease(5, 5)); // off the planet
    EXPECT_THAT(c.things(scene), ElementsAreArray(untouched));
    EXPECT_EQ(soundPoolNextSlot(), quietSlot) << "a click on nothing plays nothing";

    int clicked = 0;
    for (const Hotspot& first : atStart) {
        frame(); // the planet drifts on between clicks
        // Asked afresh: each click may take spots out of the list.
        const HotspotList spots = game->clickableNow();
        const Hotspot* spot = spots.find(first.id);
        if (spot == nullptr)
            continue;
        const sf::Vector2i aim = spots.aimPoint(static_cast<std::size_t>(spot - spots.begin()));
        const std::vector<int> before = c.things(scene);
        const std::set<int> expected = c.changes(scene, spot->id);
        const int slot = soundPoolNextSlot();
        const sf::Vector2i window = onScreen(game->wobble(), aim);
        game->handleEvent(mouseRelease(window.x, window.y));
        EXPECT_EQ(differences(before, c.things(scene)), expected) << c.name << " spot " << spot->id;
        EXPECT_NE(soundPoolNextSlot(), slot) << c.name << " spot " << spot->id << " made no sound";
        ++clicked;
    }
    EXPECT_GT(clicked, 1);
}

INSTANTIATE_TEST_SUITE_P(Planets, RealPlanetClicks, ::testing::ValuesIn(planetCases),
                         [](const ::testing::TestParamInfo<PlanetCase>& info) { return std::string(info.param.name); });

} // namespace
