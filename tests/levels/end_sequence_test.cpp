/*
 * Tests EndSequence by driving it directly and reading pixels back from its renders. The fixture
 * loads the asset pack, cuts the expected pictures out of the Gaia sheet and picks offsets where
 * rival pictures differ, so that one pixel tells which of them was drawn. A check then compares
 * the render at an eye's screen corner plus that offset with the sheet at the frame's corner plus
 * the same offset. The glow is measured differently, as light summed over a ring round the socket
 * before and after returnEye.
 */
#include "levels/end_sequence.h"

#include "levels/gaia_planet.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const sf::Vector2i eyeCorners[] = {{81, 204}, {50, 271}, {113, 275}};

sf::IntRect frame(const char* name)
{
    return getFrame("gaia_planet.json", name);
}

class EndSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        ASSERT_GT(frame("gaia-eye1-open.png").width, 0) << "the Gaia sheet has no eye frames";
        sheet = getTexture("gaia_planet.png")->copyToImage();
        scene.load();

        const sf::IntRect eye1Closed = frame("gaia-eye1-closed.png");
        const sf::IntRect eye1Open = frame("gaia-eye1-open.png");
        const sf::IntRect eye2Closed = frame("gaia-eye2-closed.png");
        const sf::IntRect eye2Open = frame("gaia-eye2-open.png");
        hole = frame("gaia-eye1-hole.png");
        // Takes the open frame's corner but the closed frame's size, so that an offset found in
        // one picture of an eye is also inside the other.
        open0 = sf::IntRect(eye1Open.left, eye1Open.top, eye1Closed.width, eye1Closed.height);
        open2 = sf::IntRect(eye2Open.left, eye2Open.top, eye2Closed.width, eye2Closed.height);
        closed2 = eye2Closed;
        // The socket is told from the open eye at one spot and open from closed at another. If
        // either pair had no differing pixel, the render checks would prove nothing, hence the
        // assertion below.
        socketSpot = findDistinctSpot(sheet, hole, {open0});
        eyeSpot = findDistinctSpot(sheet, open2, {closed2});
        ASSERT_TRUE(socketSpot.found && eyeSpot.found);
    }

    [[nodiscard]] sf::Color sheetAt(const sf::IntRect& r, sf::Vector2i offset) const
    {
        return pixelAt(sheet, r.left + offset.x, r.top + offset.y);
    }
    [[nodiscard]] static sf::Color renderedAt(const sf::Image& image, sf::Vector2i corner, sf::Vector2i offset)
    {
        return pixelAt(image, corner.x + offset.x, corner.y + offset.y);
    }

    sf::Image sheet;
    EndSequence scene;
    sf::IntRect hole, open0, open2, closed2;
    DistinctSpot socketSpot, eyeSpot;
};

TEST_F(EndSequenceTest, AfterLoadShowsTheEmptySocketAndEyesOneAndTwoOpen)
{
    // Starts at 1 because eye 0 is the one missing from its socket.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(scene.getEyes()[i].sprite.getTextureRect(), open2) << "eye " << i << " idles open";
    EXPECT_FALSE(scene.isEyeReturned());

    const sf::Image image = renderScene(scene);
    saveRender(image, "end-waiting");
    EXPECT_EQ(renderedAt(image, eyeCorners[0], socketSpot.offset), sheetAt(hole, socketSpot.offset))
        << "the socket, not the open eye";
    EXPECT_EQ(renderedAt(image, eyeCorners[1], eyeSpot.offset), sheetAt(open2, eyeSpot.offset));
    EXPECT_EQ(renderedAt(image, eyeCorners[2], eyeSpot.offset), sheetAt(open2, eyeSpot.offset));

    // Clicks do not reach the eyes.
    for (const sf::Vector2i& corner : eyeCorners)
        scene.onClick(corner.x + 3, corner.y + 3);
    // A full second gives anything a click might have started time to show in the next render.
    scene.update(1.f);
    const sf::Image clicked = renderScene(scene);
    EXPECT_EQ(renderedAt(clicked, eyeCorners[1], eyeSpot.offset), sheetAt(open2, eyeSpot.offset));
    EXPECT_FALSE(scene.isComplete());
}

TEST_F(EndSequenceTest, ReturnedEyeSitsInTheSocketWhereverItArrived)
{
    // The game hands back the eye it has been flying: the Gaia planet's orb sprite.
    Level1 gaia;
    gaia.load();
    PackSprite eye = gaia.getOrbSprite();

    // The socket itself, a point above the screen, and a fractional one left of it and far down.
    const sf::Vector2f arrivals[] = {{81.f, 204.f}, {300.f, -40.f}, {-12.5f, 611.f}};
    for (const sf::Vector2f& arrival : arrivals) {
        // Sprite position and arguments disagree on purpose: in the first pass the sprite stands
        // at (281, 404) while the call says (81, 204). The scene is not reloaded between passes,
        // so later ones also cover a repeated return.
        eye.setPosition(arrival + sf::Vector2f(200.f, 200.f)); // wherever it was on screen
        scene.returnEye(eye, arrival.x, arrival.y);
        EXPECT_TRUE(scene.isEyeReturned());
        EXPECT_EQ(scene.getReturnedEye().getPosition(), sf::Vector2f(81.f, 204.f)) << "arrived at " << arrival.x;
        EXPECT_EQ(scene.getReturnedEye().getTextureRect(), eye.getTextureRect());
        EXPECT_FALSE(scene.isComplete());

        const sf::Image image = renderScene(scene);
        if (arrival.x == 81.f)
            saveRender(image, "end-eye-returned");
        EXPECT_EQ(renderedAt(image, eyeCorners[0], socketSpot.offset), sheetAt(open0, socketSpot.offset))
            << "the eye is drawn over the socket";
        EXPECT_EQ(renderedAt(image, eyeCorners[1], eyeSpot.offset), sheetAt(open2, eyeSpot.offset));
    }
}

// Summed brightness of a ring of planet pixels round the socketed eye, outside the eye itself.
long lightRoundSocket(const sf::Image& image)
{
    // Eye 0's corner plus 30 each way, giving (111, 234). A circle of radius 70 round it spans x
    // 41 to 181 and y 164 to 304, so the loops below cover the whole ring.
    const sf::Vector2f middle(81.f + 30.f, 204.f + 30.f);
    long sum = 0;
    for (int y = 150; y < 320; ++y)
        for (int x = 30; x < 200; ++x) {
            // Measures from the pixel's centre: pixel (161, 234) is about 50.5 away and counts,
            // while (111, 234) is about 0.7 away and is skipped as part of the eye.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - middle.x, static_cast<float>(y) + 0.5f - middle.y);
            if (d < 34.f || d > 70.f)
                continue;
            const sf::Color c = pixelAt(image, x, y);
            sum += c.r + c.g + c.b;
        }
    return sum;
}

TEST_F(EndSequenceTest, GaiaGlowsRoundItsEyeOnlyOnceTheEyeIsHome)
{
    Level1 gaia;
    gaia.load();
    const PackSprite eye = gaia.getOrbSprite();
    const long waiting = lightRoundSocket(renderScene(scene));
    scene.update(3.f);
    EXPECT_EQ(lightRoundSocket(renderScene(scene)), waiting) << "no glow while the socket is empty";
    EXPECT_EQ(scene.homeGlow(), 0.f);

    scene.returnEye(eye, 81.f, 204.f);
    // Rendered before any update, so this baseline has the eye in place but no glow yet.
    const long seated = lightRoundSocket(renderScene(scene));
    EXPECT_EQ(scene.homeGlow(), 0.f) << "it comes up after the eye is seated, not in the same frame";
    // Seconds since the eye came home: rising, full, and long after.
    float now = 0.f;
    long rising = 0;
    for (const float after : {0.3f, 1.5f, 6.f}) {
        // The list holds times since the return, but update takes a step, so the steps are 0.3,
        // 1.2 and 4.5 s. The times must ascend, and the one below 1 s must come first because it
        // sets `rising` for the others.
        scene.update(after - now);
        now = after;
        const sf::Image image = renderScene(scene);
        if (after == 1.5f)
            saveRender(image, "end-eye-home-glow");
        const long light = lightRoundSocket(image);
        if (after < 1.f) {
            EXPECT_GT(light, seated) << "already coming up";
            rising = light;
        } else {
            // With a seated sum of 1,000,000, light must exceed the rising sum by 50,000 and also
            // pass 1,100,000.
            EXPECT_GT(light, rising + seated / 20) << after << " s after: brighter than while rising";
            EXPECT_GT(light, seated + seated / 10) << after << " s after";
        }
        EXPECT_EQ(renderedAt(image, eyeCorners[0], socketSpot.offset), sheetAt(open0, socketSpot.offset))
            << "the eye stays drawn as it is, over the glow";
    }
}

} // namespace
