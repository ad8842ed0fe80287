// What the Gaia face shows beyond its rule: lids that rise while an eye opens, and closed
// lids that catch the light in turn to say they can be touched.
#include "levels/gaia_planet.h"
#include "levels/layout/gaia.h"
#include "levels/scene_render.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace gaia = layout::gaia;

constexpr float frameStep = 1.f / 60.f;

sf::IntRect frame(const char* name)
{
    return getFrame("gaia_planet.json", name);
}

// The pictures an eye of this kind can show, in the order an opening goes through them.
std::vector<sf::IntRect> openingPictures(const gaia::EyeKind& kind)
{
    const sf::IntRect closed = frame(kind.closedFrame);
    std::vector<sf::IntRect> pictures{closed};
    for (const char* lid : kind.lidFrames)
        pictures.push_back(frame(lid));
    const sf::IntRect open = frame(kind.openFrame);
    pictures.emplace_back(open.left, open.top, closed.width, closed.height);
    return pictures;
}

// Summed brightness of a render's pixels under an eye's frame.
long brightnessUnder(const sf::Image& render, layout::Point at, const sf::IntRect& size)
{
    long sum = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const sf::Color c = pixelAt(render, at.x + x, at.y + y);
            sum += c.r + c.g + c.b;
        }
    return sum;
}

class GaiaCues : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        sheet = getTexture("gaia_planet.png")->copyToImage();
        for (const gaia::EyeKind* kind : {&gaia::foreheadEye, &gaia::lowerEye})
            for (const char* lid : kind->lidFrames)
                ASSERT_GT(frame(lid).width, 0) << lid << " missing from the sheet";
        level.load();
    }

    // Which of `pictures` the render shows at `at`: the index of the one it shows most of.
    [[nodiscard]] int shownPicture(const sf::Image& render, const std::vector<sf::IntRect>& pictures,
                                   layout::Point at) const
    {
        int best = -1;
        double bestShare = 0.5; // less than half of any picture: none of them
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const double share = shownShare(render, sheet, pictures[i], at);
            if (share > bestShare) {
                bestShare = share;
                best = static_cast<int>(i);
            }
        }
        return best;
    }

    void click(int eye)
    {
        const sf::IntRect r = level.getEyes()[static_cast<std::size_t>(eye)].hitRect;
        // The lower half of eye 1 and eye 2 is clear of every other eye's rectangle.
        level.onClick(r.left + r.width / 2, r.top + r.height * 3 / 4);
    }

    sf::Image sheet;
    Level1 level;
};

TEST_F(GaiaCues, AClickedEyeGoesFromClosedThroughEachLidStepToOpenJustWhenTheRuleOpensIt)
{
    for (int eye = 0; eye < gaia::eyeCount; ++eye) {
        SCOPED_TRACE(::testing::Message() << "eye " << eye);
        const gaia::EyePlace& place = gaia::eyes[eye];
        const std::vector<sf::IntRect> pictures = openingPictures(*place.kind);
        const int openPicture = static_cast<int>(pictures.size()) - 1;
        click(eye);
        ASSERT_TRUE(level.getEyes()[static_cast<std::size_t>(eye)].opened);

        std::vector<int> seen;
        for (int f = 0; f < 30; ++f) {
            const sf::Image render = renderScene(level);
            const int shown = shownPicture(render, pictures, place.at);
            const SpriteAnimation& rule = level.getEyes()[static_cast<std::size_t>(eye)].animation;
            // The open picture exactly from the moment the opening reaches its open frame.
            EXPECT_EQ(shown == openPicture, rule.currentFrame == 1) << "frame " << f << " shows " << shown;
            if (seen.empty() || seen.back() != shown)
                seen.push_back(shown);
            level.update(frameStep);
        }
        // Closed first, each lid step in turn, then open, never back.
        std::vector<int> expected;
        for (int i = 0; i <= openPicture; ++i)
            expected.push_back(i);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(GaiaCues, EyesNobodyClickedNeverShowALidStep)
{
    // Through the closed lids' shimmer too: they brighten but keep their closed picture.
    for (int f = 0; f < 240; f += 6) {
        const sf::Image render = renderScene(level);
        for (int eye = 0; eye < gaia::eyeCount; ++eye) {
            const gaia::EyePlace& place = gaia::eyes[eye];
            std::vector<sf::IntRect> lids;
            for (const char* lid : place.kind->lidFrames)
                lids.push_back(frame(lid));
            EXPECT_EQ(shownPicture(render, lids, place.at), -1) << "eye " << eye << " at frame " << f;
            EXPECT_EQ(lidStepShown(level.getEyes()[static_cast<std::size_t>(eye)]), -1);
        }
        for (int step = 0; step < 6; ++step)
            level.update(frameStep);
    }
}

TEST_F(GaiaCues, ClosedLidsCatchTheLightOneAfterAnotherAndOpenEyesDoNot)
{
    const sf::IntRect closedSize[] = {frame(gaia::eyes[0].kind->closedFrame), frame(gaia::eyes[1].kind->closedFrame),
                                      frame(gaia::eyes[2].kind->closedFrame)};
    const auto brightnessOf = [&](const sf::Image& render, int eye) {
        return brightnessUnder(render, gaia::eyes[eye].at, closedSize[eye]);
    };
    // A fresh face shows its plain pictures.
    const sf::Image plain = renderScene(level);
    long plainBrightness[gaia::eyeCount];
    for (int eye = 0; eye < gaia::eyeCount; ++eye) {
        plainBrightness[eye] = brightnessOf(plain, eye);
        EXPECT_GT(shownShare(plain, sheet, closedSize[eye], gaia::eyes[eye].at), 0.99);
        EXPECT_EQ(lidShimmer(0.f, eye), 0.f);
    }

    // Each eye's strongest moment in the first round, and who is lit then.
    float since = 0.f;
    float peaks[gaia::eyeCount];
    for (int eye = 0; eye < gaia::eyeCount; ++eye) {
        float best = 0.f;
        for (float t = 0.f; t < 3.f; t += frameStep)
            if (lidShimmer(t, eye) > lidShimmer(best, eye))
                best = t;
        peaks[eye] = best;
    }
    EXPECT_LT(peaks[0], peaks[1]);
    EXPECT_LT(peaks[1], peaks[2]);
    for (int eye = 0; eye < gaia::eyeCount; ++eye) {
        while (since + frameStep / 2.f < peaks[eye]) {
            level.update(frameStep);
            since += frameStep;
        }
        const sf::Image lit = renderScene(level);
        EXPECT_GT(brightnessOf(lit, eye), plainBrightness[eye] * 115 / 100) << "eye " << eye << " at its peak";
        for (int other = 0; other < gaia::eyeCount; ++other) {
            if (lidShimmer(since, other) == 0.f) {
                EXPECT_EQ(brightnessOf(lit, other), plainBrightness[other])
                    << "eye " << other << " while " << eye << " shimmers";
            }
        }
    }

    // Open eye 0 and let it finish; on its next round of shimmer it stays as it is.
    click(0);
    for (int f = 0; f < 45; ++f) {
        level.update(frameStep);
        since += frameStep;
    }
    ASSERT_TRUE(level.getEyes()[0].animation.finished);
    const sf::Image openBefore = renderScene(level);
    while (lidShimmer(since, 0) < 0.9f && since < 10.f) {
        level.update(frameStep);
        since += frameStep;
    }
    ASSERT_GE(lidShimmer(since, 0), 0.9f);
    const sf::Image openAtPeak = renderScene(level);
    EXPECT_EQ(brightnessOf(openAtPeak, 0), brightnessOf(openBefore, 0)) << "an open eye does not shimmer";
}

} // namespace
