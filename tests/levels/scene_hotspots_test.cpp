// The scenes' hotspot lists follow the same state their clicks read; scenes driven by the
// pointer, or waiting for nothing, list nothing.

#include "levels/cat_planet.h"
#include "levels/cut_scene.h"
#include "levels/end_sequence.h"
#include "levels/gaia_planet.h"
#include "levels/metal_planet.h"
#include "support/real_asset_pack.h"

#include <gtest/gtest.h>

// Hotspots come and go with the same state the clicks read.
TEST(SceneHotspotLists, FollowThePuzzleStateAndPointerScenesListNothing)
{
    useRealAssetPack();
    Level1 gaia;
    gaia.load();
    const sf::Vector2i firstAim = gaia.hotspots().aimPoint(0);
    gaia.onClick(firstAim.x, firstAim.y);
    EXPECT_EQ(gaia.hotspots().find(0), nullptr) << "an opened eye is no longer clickable";
    EXPECT_EQ(gaia.hotspots().size(), 2u);

    Level4 metal;
    metal.load();
    const sf::Vector2i left = metal.hotspots().aimPoint(0);
    metal.onClick(left.x, left.y);
    EXPECT_EQ(metal.hotspots().find(0), nullptr) << "a pressed switch is held down";
    metal.onClick(left.x, left.y);
    EXPECT_EQ(metal.getLeftSwitch().symbol, 0) << "and a click on it meanwhile does nothing";

    Level6 cat;
    cat.load();
    EXPECT_TRUE(cat.hotspots().empty());
    EndSequence end;
    end.load();
    EXPECT_TRUE(end.hotspots().empty());

    CutScene words;
    words.load();
    for (int bubble = 0; bubble < CutScene::bubbleCount; ++bubble) {
        ASSERT_EQ(words.hotspots().size(), 1u);
        EXPECT_TRUE(words.hotspots()[0].anywhere);
        words.onClick(9000 * bubble, -77);
        EXPECT_EQ(words.getCurrentBubble(), bubble + 1);
    }
    EXPECT_TRUE(words.hotspots().empty());
    EXPECT_TRUE(words.isComplete());
}

