/*
 * Drives a CutScene through its whole life and checks what it plays, where its sprites sit and
 * which pixels it draws. Each test starts with loadScene(), then moves on one bubble per
 * nextBubble() call, with update() advancing the wobble in seconds. Sound is observed through the
 * shared sound pool: the next free slot is read before an action, and the voice in that slot is
 * inspected afterwards. Drawing is observed by rendering the bubble to an 800x600 image and
 * comparing it with the sprite sheet's own pixels.
 */
#include "levels/cut_scene.h"

#include "levels/scene_helpers.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* bubbleSound = "03-orbabsorb.wav";
// Indexed by bubble number, so the order must match the scene's, and there must be an entry for
// every index below CutScene::bubbleCount.
const char* const textFrames[] = {"gaia-bubble-question.png", "gaia-bubble-sad.png", "gaia-bubble-what.png",
                                  "gaia-bubble-orbs.png", "gaia-bubble-see.png"};

sf::IntRect frame(const char* name)
{
    return getFrame("gaia_planet.json", name);
}

sf::Image drawBubbleImage(CutScene& scene)
{
    return renderToImage(800, 600, [&scene](sf::RenderTarget& target) { scene.drawBubble(target); });
}

// Looks at alpha alone: a pixel with colour but zero alpha still counts as blank, and one partly
// transparent pixel is enough to fail.
bool isBlank(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (image.getPixel(x, y).a != 0)
                return false;
    return true;
}

class CutSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        // A fatal failure here makes GoogleTest skip the test body, so missing art is reported
        // once instead of as a string of pixel mismatches.
        ASSERT_GT(frame("gaia-bubble-blank.png").width, 0) << "the Gaia sheet has no bubble frames";
        sheet = getTexture("gaia_planet.png")->copyToImage();
    }

    // Loads the scene and reports the slot its first sound went to.
    int loadScene()
    {
        // Must be read before load(), because playing a sound moves the pool on to the following
        // slot.
        const int slot = soundPoolNextSlot();
        scene.load();
        return slot;
    }

    sf::Image sheet;
    CutScene scene;
};

TEST_F(CutSceneTest, EachReleasePlaysTheBubbleSoundAtAlternatingVolumesUntilTheFifth)
{
    const int loadSlot = loadScene();
    // Exactly one sound moves the pool by one slot, wrapping from the last slot to 0. This is
    // fatal because without a new sound the voice checked below would be a leftover.
    ASSERT_EQ(soundPoolNextSlot(), (loadSlot + 1) % soundPoolSize);
    // Compares buffer addresses, not audio contents.
    EXPECT_EQ(soundPoolVoice(loadSlot)->getBuffer(), getSoundBuffer(bubbleSound));
    EXPECT_NEAR(soundPoolVoice(loadSlot)->getVolume(), 20.f, 0.01f);
    EXPECT_EQ(scene.getCurrentBubble(), 0);
    EXPECT_FALSE(scene.isComplete());

    // Loading already played at 20, so the alternation resumes at 60: releases 1 and 3 are loud, 2
    // and 4 quiet.
    const float volumes[] = {60.f, 20.f, 60.f, 20.f};
    for (int release = 1; release <= 4; ++release) {
        const int slot = soundPoolNextSlot();
        scene.nextBubble();
        EXPECT_EQ(scene.getCurrentBubble(), release);
        EXPECT_FALSE(scene.isComplete()) << "release " << release;
        ASSERT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize) << "release " << release;
        EXPECT_EQ(soundPoolVoice(slot)->getBuffer(), getSoundBuffer(bubbleSound));
        EXPECT_NEAR(soundPoolVoice(slot)->getVolume(), volumes[release - 1], 0.01f) << "release " << release;
    }

    const int slot = soundPoolNextSlot();
    scene.nextBubble();
    EXPECT_TRUE(scene.isComplete());
    EXPECT_EQ(soundPoolNextSlot(), slot) << "the fifth release plays nothing";

    // Releases arriving after the last one (e.g. in the same frame) change nothing.
    scene.nextBubble();
    scene.nextBubble();
    EXPECT_EQ(scene.getCurrentBubble(), 5);
    EXPECT_TRUE(scene.isComplete());
    EXPECT_EQ(soundPoolNextSlot(), slot);
    // Updating must also be harmless when no bubble is on show.
    scene.update(0.5f);
    EXPECT_TRUE(isBlank(drawBubbleImage(scene))) << "nothing is drawn once every bubble is dismissed";
}

TEST_F(CutSceneTest, BubblesUseTheirFramesAndPlaces)
{
    loadScene();
    const sf::IntRect blank = frame("gaia-bubble-blank.png");
    for (int i = 0; i < CutScene::bubbleCount; ++i) {
        const SpeechBubble& bubble = scene.getBubble(i);
        // Odd bubbles are flipped by a scale of -1 in x, so their background hangs left from x =
        // 300. The words keep scale 1, or they would read backwards.
        const bool mirrored = i % 2 == 1;
        EXPECT_EQ(bubble.background.getTextureRect(), blank) << i;
        EXPECT_EQ(bubble.text.getTextureRect(), frame(textFrames[i])) << i;
        EXPECT_EQ(bubble.background.getPosition(), mirrored ? sf::Vector2f(300.f, 30.f) : sf::Vector2f(150.f, 100.f)) << i;
        EXPECT_EQ(bubble.background.getScale(), mirrored ? sf::Vector2f(-1.f, 1.f) : sf::Vector2f(1.f, 1.f)) << i;
        EXPECT_EQ(bubble.text.getPosition(), mirrored ? sf::Vector2f(135.f, 50.f) : sf::Vector2f(165.f, 125.f)) << i;
        EXPECT_EQ(bubble.text.getScale(), sf::Vector2f(1.f, 1.f)) << i;
    }
}

TEST_F(CutSceneTest, OnlyTheBubbleOnShowWobblesWithinFivePixelsAndAThreeSecondStepResetsIt)
{
    loadScene();
    scene.nextBubble(); // bubble 1, mirrored, based at (300, 30)
    const sf::Vector2f base(300.f, 30.f);
    float largest = 0.f;
    // 110 steps of 1/60 s come to about 1.83 s, just short of the 2 s loop, so the progress reset
    // checked further down does not come into play here.
    for (int step = 0; step < 110; ++step) {
        scene.update(frameStep);
        const sf::Vector2f at = scene.getBubble(1).background.getPosition();
        // The loop's points lie 0..5 px right of and below the base; the spline may overshoot a little.
        ASSERT_GT(at.x, base.x - 1.f) << "step " << step;
        ASSERT_LT(at.x, base.x + 6.f) << "step " << step;
        ASSERT_GT(at.y, base.y - 1.f) << "step " << step;
        ASSERT_LT(at.y, base.y + 6.f) << "step " << step;
        // Keeps the furthest offset right or down on either axis, so a bubble that never moves
        // leaves this at 0 and fails the check after the loop.
        largest = std::max(largest, std::max(at.x - base.x, at.y - base.y));
        EXPECT_EQ(scene.getBubble(1).text.getPosition(), sf::Vector2f(135.f, 50.f)) << "the words stand still";
    }
    EXPECT_GT(largest, 0.5f) << "the bubble should visibly wobble";
    EXPECT_EQ(scene.getBubble(0).background.getPosition(), sf::Vector2f(150.f, 100.f)) << "a dismissed bubble rests";
    EXPECT_EQ(scene.getBubble(2).background.getPosition(), sf::Vector2f(150.f, 100.f)) << "a later bubble waits";

    scene.nextBubble(); // bubble 2, fresh progress 0
    scene.update(3.f);  // 1.5 loops: reset to the start, not carried over
    // Carrying the remainder over would leave progress at half a loop. Exact comparison works
    // because the reset gives a plain 0.
    EXPECT_EQ(scene.getBubble(2).progress, 0.f);
    EXPECT_EQ(scene.getBubble(2).background.getPosition(), sf::Vector2f(150.f, 100.f));
}

TEST_F(CutSceneTest, RendersTheBubbleUnderItsWordsAndMirroredBubblesExtendLeft)
{
    loadScene();
    const sf::IntRect blank = frame("gaia-bubble-blank.png");

    for (int i = 0; i < 2; ++i) {
        const bool mirrored = i == 1;
        const sf::IntRect text = frame(textFrames[i]);
        const sf::Vector2i bubbleAt = mirrored ? sf::Vector2i(300, 30) : sf::Vector2i(150, 100);
        const sf::Vector2i textAt = mirrored ? sf::Vector2i(135, 50) : sf::Vector2i(165, 125);
        // No update() runs in this test, so the bubble is still exactly at its base position and
        // pixels can be matched without tolerance.
        const sf::Image image = drawBubbleImage(scene);
        saveRender(image, mirrored ? "bubble-1-mirrored" : "bubble-0");

        // Words: every opaque pixel of the text frame shows as it is, on top of the bubble.
        int opaqueTextPixels = 0;
        for (int y = 0; y < text.height; ++y) {
            for (int x = 0; x < text.width; ++x) {
                const sf::Color wanted = pixelAt(sheet, text.left + x, text.top + y);
                // Partly transparent pixels blend with the bubble beneath, so only fully opaque
                // ones can be compared exactly.
                if (wanted.a != 255)
                    continue;
                ++opaqueTextPixels;
                ASSERT_EQ(pixelAt(image, textAt.x + x, textAt.y + y), wanted) << "bubble " << i << " text (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(opaqueTextPixels, 50) << "bubble " << i << " has almost no words";

        // Bubble: opaque pixels outside the words' box show the blank frame, mirrored when it is.
        int bubblePixels = 0;
        // Sampling every third row and column is enough to prove the shape and keeps the loop
        // short.
        for (int y = 0; y < blank.height; y += 3) {
            for (int x = 0; x < blank.width; x += 3) {
                const sf::Color wanted = pixelAt(sheet, blank.left + x, blank.top + y);
                if (wanted.a != 255)
                    continue;
                // A flipped sprite's column x covers the pixel just left of 300 - x: column 0
                // lands on 299 and column 10 on 289.
                const int windowX = mirrored ? bubbleAt.x - 1 - x : bubbleAt.x + x;
                const int windowY = bubbleAt.y + y;
                const bool underText = windowX >= textAt.x && windowX < textAt.x + text.width &&
                                       windowY >= textAt.y && windowY < textAt.y + text.height;
                // The line saying how to go on sits 4 px right of and 86 px below the words.
                const sf::IntRect cue = getFrame("gaia_planet.json", "gaia-bubble-click.png");
                // For bubble 0 the words start at (165, 125), so this box starts at (169, 211);
                // for bubble 1 it starts at (139, 136).
                const bool underCue = windowX >= textAt.x + 4 && windowX < textAt.x + 4 + cue.width &&
                                      windowY >= textAt.y + 86 && windowY < textAt.y + 86 + cue.height;
                // Something else is drawn over the bubble in these boxes, so the blank frame's
                // colour cannot be expected there.
                if (underText || underCue)
                    continue;
                ++bubblePixels;
                ASSERT_EQ(pixelAt(image, windowX, windowY), wanted) << "bubble " << i << " at (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(bubblePixels, 50) << "bubble " << i << " shape barely visible";
        if (mirrored) {
            // Column 300 is the first one right of the flipped sprite, so any opacity there means
            // it was drawn unflipped or shifted.
            for (int y = 0; y < 600; y += 5)
                ASSERT_EQ(pixelAt(image, 300, y).a, 0) << "a mirrored bubble ends at its position, row " << y;
        }
        // Moves the scene on so that the bubble on show matches i in the next pass.
        scene.nextBubble();
    }
}

} // namespace
