/*
 * Runs the scenes through their common Level interface to check that loading reports no errors and
 * can be repeated, and tests how SceneSheet builds sprites and animations from a sheet. A table of
 * factories gives each loop fresh scenes, so no state carries over from one check to the next.
 * Repeated loads are compared by hotspots, by rendered pixels and by list sizes. Error output is
 * captured only around the calls under test, after the fixture has called for the real asset pack.
 */
#include "levels/scene_kit.h"

#include "levels/cat_planet.h"
#include "levels/cut_scene.h"
#include "levels/end_sequence.h"
#include "levels/gaia_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/mushroom_planet.h"
#include "levels/scene_render.h"
#include "levels/tree_planet.h"
#include "support/console_capture.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Holds a factory rather than a scene, because a test may need two separate instances of the same
// type. The name labels failures inside the loops.
struct SceneCase {
    const char* name;
    std::function<std::unique_ptr<Level>()> make;
};

// `Scene` appears only in the body, so callers must name it explicitly. The lambda captures
// nothing and can be kept in a static table.
template <class Scene>
SceneCase sceneCase(const char* name)
{
    return {name, [] { return std::make_unique<Scene>(); }};
}

const SceneCase everyScene[] = {
    sceneCase<Level1>("gaia"),        sceneCase<Level2>("mushroom"), sceneCase<Level3>("lava"),
    sceneCase<Level4>("metal"),       sceneCase<Level5>("tree"),     sceneCase<Level6>("cat"),
    sceneCase<CutScene>("cut scene"), sceneCase<EndSequence>("end"),
};

bool samePicture(const sf::Image& a, const sf::Image& b)
{
    // The sizes are compared first so that memcmp never reads past the smaller buffer. Each pixel
    // takes 4 bytes, which makes 1048576 bytes for a 512 x 512 render.
    return a.getSize() == b.getSize()
        && std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), 4u * a.getSize().x * a.getSize().y) == 0;
}

class SceneKit : public ::testing::Test {
protected:
    void SetUp() override { useRealAssetPack(); }
};

// The generator writes the sheets; a frame name a scene asks for that the generator never
// drew is reported by the lookup, so a load against the generated pack must report nothing.
TEST_F(SceneKit, EveryFrameASceneAsksForIsOneTheGeneratorDrew)
{
    for (const SceneCase& c : everyScene) {
        const std::unique_ptr<Level> scene = c.make();
        // Created anew for each scene, after its construction, so the text holds only what this
        // load wrote.
        ConsoleCapture errors(std::cerr);
        scene->load();
        EXPECT_EQ(errors.text(), "") << c.name;
        scene->unload();
    }
}

// A second load starts the scene afresh: the same things in the same places, nothing added.
TEST_F(SceneKit, LoadingTwiceGivesTheSameSceneAsLoadingOnce)
{
    for (const SceneCase& c : everyScene) {
        const std::unique_ptr<Level> once = c.make();
        once->load();
        const std::unique_ptr<Level> twice = c.make();
        twice->load();
        twice->load();

        const HotspotList onceSpots = once->hotspots();
        const HotspotList twiceSpots = twice->hotspots();
        // Must stop the test on a mismatch, since the loop below indexes both lists by the first
        // one's size.
        ASSERT_EQ(onceSpots.size(), twiceSpots.size()) << c.name;
        for (std::size_t i = 0; i < onceSpots.size(); ++i) {
            EXPECT_EQ(onceSpots[i].id, twiceSpots[i].id) << c.name;
            EXPECT_EQ(onceSpots[i].area, twiceSpots[i].area) << c.name;
        }
        // Catches differences that hotspots cannot show, such as a translucent sprite added twice
        // and therefore blended twice.
        EXPECT_TRUE(samePicture(renderScene(*once), renderScene(*twice))) << c.name;
        once->unload();
        twice->unload();
    }
}

TEST_F(SceneKit, LoadingTwiceKeepsOneEntryPerThingInEveryList)
{
    Level1 gaia;
    Level2 mushrooms;
    Level5 tree;
    Level6 cat;
    // Lists that were appended to instead of rebuilt would double on the second pass, for example
    // 26 mushrooms instead of 13.
    for (int load = 0; load < 2; ++load) {
        gaia.load();
        mushrooms.load();
        tree.load();
        cat.load();
    }
    EXPECT_EQ(gaia.getEyes().size(), 3u);
    EXPECT_EQ(mushrooms.mushroomCount(), 13u);
    EXPECT_EQ(tree.getFruits().size(), 12u);
    EXPECT_EQ(cat.getRabbitCount(), 3);
}

TEST_F(SceneKit, ACutSceneLoadedAgainStartsAtItsFirstBubble)
{
    CutScene scene;
    scene.load();
    // Move off the first bubble, so that index 0 after the second load shows a real reset. The
    // scale check guards against flipping on each load, where -1 * -1 would give 1 again.
    scene.nextBubble();
    scene.nextBubble();
    scene.load();
    EXPECT_EQ(scene.getCurrentBubble(), 0);
    EXPECT_FALSE(scene.isComplete());
    EXPECT_EQ(scene.getBubble(1).background.getScale(), sf::Vector2f(-1.f, 1.f)) << "mirrored once, not back";
}

// A sheet the pack lacks: sprites stay blank (they draw nothing), placed where asked.
TEST_F(SceneKit, ASheetThePackLacksGivesBlankSpritesInTheirPlaces)
{
    // Has to exist before the sheet is constructed, or messages written by the constructor would
    // be missed.
    ConsoleCapture errors(std::cerr);
    const SceneSheet missing(layout::Sheet{"no_such_sheet.png", "no_such_sheet.json"});
    PackSprite sprite;
    missing.makeSprite(sprite, layout::Placed{"gone.png", {12, 34}});
    EXPECT_EQ(sprite.getTexture(), nullptr);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect());
    EXPECT_EQ(sprite.getPosition(), sf::Vector2f(12.f, 34.f));

    SpriteAnimation animation;
    const char* const frames[] = {"a.png", "b.png"};
    missing.makeAnimation(animation, frames, 2, {0.1f, true}, {5, 6});
    EXPECT_EQ(animation.sprite.getTexture(), nullptr);
    EXPECT_EQ(animation.frameCount, 2);
    EXPECT_EQ(animation.sprite.getPosition(), sf::Vector2f(5.f, 6.f));
    // 0.15 s exceeds the 0.1 s frame time, so the animation moves to its second frame, which must
    // be as empty as the first.
    animation.update(0.15f);
    EXPECT_EQ(animation.sprite.getTextureRect(), sf::IntRect()) << "no frame shows anything";

    // Searched for as substrings, so further messages around these two do not fail the test.
    EXPECT_NE(errors.text().find("Texture no_such_sheet.png has not been pre-loaded!\n"), std::string::npos);
    EXPECT_NE(errors.text().find("json no_such_sheet.json has not been loaded!\n"), std::string::npos);
}

TEST_F(SceneKit, AnAnimationCutsEveryFrameAtTheSizeItIsGivenOrElseAtItsFirstFramesSize)
{
    const SceneSheet sheet(layout::Sheet{"mushroom_planet.png", "mushroom_planet.json"});
    const char* const frames[] = {"mushroom-orb.png", "mushroom-center-00.png"};
    const sf::IntRect orb = sheet.frame(frames[0]);
    const sf::IntRect mushroom = sheet.frame(frames[1]);
    // With equal widths the checks below could not tell whose size was used.
    ASSERT_NE(orb.width, mushroom.width);

    SpriteAnimation firstSized;
    sheet.makeAnimation(firstSized, frames, 2, {0.1f, false}, {0, 0});
    // Steps to the second frame, which must show the mushroom's corner cut at the orb's size.
    firstSized.update(0.15f);
    EXPECT_EQ(firstSized.sprite.getTextureRect(), sf::IntRect(mushroom.left, mushroom.top, orb.width, orb.height));

    SpriteAnimation givenSize;
    sheet.makeAnimation(givenSize, frames, 2, {0.1f, false}, {0, 0}, {7, 9});
    EXPECT_EQ(givenSize.sprite.getTextureRect(), sf::IntRect(orb.left, orb.top, 7, 9));
}

} // namespace
