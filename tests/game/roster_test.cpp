// The roster's table and its scenes agree: each place's flags belong to the scene made for it.

#include "game/roster.h"

#include "levels/cat_planet.h"
#include "levels/gaia_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/mushroom_planet.h"
#include "levels/tree_planet.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

TEST(Roster, EachPlaceHoldsTheSceneItsTableRowDescribes)
{
    const std::vector<std::unique_ptr<Level>> planets = makeRosterPlanets();
    ASSERT_EQ(planets.size() + 1, roster.size()) << "six planets, then the end scene";
    const std::type_info* expected[] = {&typeid(Level1), &typeid(Level2), &typeid(Level4),
                                        &typeid(Level6), &typeid(Level3), &typeid(Level5)};
    for (std::size_t i = 0; i < planets.size(); ++i)
        EXPECT_EQ(typeid(*planets[i]), *expected[i]) << "place " << i << " (" << roster[i].planet << ")";

    // Only the cat planet is played with the pointer, and only Gaia gives up the eye.
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const std::string name = roster[i].planet;
        EXPECT_EQ(roster[i].pointerDriven, name == "cat") << name;
        EXPECT_EQ(roster[i].givesTheEye, name == "gaia") << name;
    }
}

TEST(Roster, TheFourLayersJoinOnceEachInOrderThenTheFinalTunePlays)
{
    int nextLayer = 0;
    int finalTunes = 0;
    for (const RosterPlace& place : roster) {
        if (place.music == ArrivalMusic::JoinLayer) {
            EXPECT_EQ(finalTunes, 0) << place.planet << ": a layer after the final tune";
            EXPECT_EQ(place.layer, nextLayer++) << place.planet;
        }
        finalTunes += place.music == ArrivalMusic::FinalTune ? 1 : 0;
    }
    EXPECT_EQ(nextLayer, 4);
    EXPECT_EQ(finalTunes, 1);
}
