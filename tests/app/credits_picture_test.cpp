// The credits where they rest over the end planet: every line readable against what is behind
// it, while Gaia's face and the globe beside it keep their own look.
#include "app/screens/credits_screen.h"
#include "game/motion.h"
#include "levels/end_sequence.h"
#include "levels/gaia_planet.h"
#include "levels/layout/gaia.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Relative luminance, 0..1, of a pixel's sRGB colour.
double luminance(sf::Color c)
{
    // Undoes the sRGB curve, which is a straight line near black and a power above it. A value of
    // 128 is about 0.50 of full scale but only about 0.22 of full light.
    const auto linear = [](sf::Uint8 v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Light as the eye takes it, 0..1: the sRGB values weighted, not linearised.
double lumaOf(sf::Color c)
{
    return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
}

// The caller must pass the light that should be brighter first; the other way round the result
// falls below 1. The 0.05 keeps the division finite on black: white on black gives 1.05 / 0.05 =
// 21, and two equal lights give 1.
double contrastRatio(double lighter, double darker)
{
    return (lighter + 0.05) / (darker + 0.05);
}

// The end planet as it rests once the eye is home, `glowSeconds` after it came home, over the
// sky where the game places it; with the credits on top where they stop when asked.
sf::Image restingEnd(float glowSeconds, bool withCredits)
{
    // One canvas serves all calls and is created by the first. Each call clears it and hands back
    // a copy, so an earlier picture does not change when the next is drawn.
    static sf::RenderTexture canvas;
    if (canvas.getSize().x == 0)
        canvas.create(800, 600);
    EndSequence scene;
    scene.load();
    Level1 gaia;
    gaia.load();
    scene.returnEye(gaia.getOrbSprite(), 81.f, 204.f);
    // With 0 seconds the scene is not updated at all, which gives the picture at the moment of the
    // eye's return.
    if (glowSeconds > 0.f)
        scene.update(glowSeconds);

    canvas.clear(sf::Color::Black);
    canvas.setView(canvas.getDefaultView());
    canvas.draw(sf::Sprite(*getTexture("space-background.png")));
    // The view's corner lies at minus the planet's home, so what the scene draws at (0, 0) lands
    // at (planetHomeX, planetHomeY) in the window. The default view is put back afterwards because
    // the credits are placed in window pixels.
    canvas.setView(sf::View(sf::FloatRect(-static_cast<float>(planetHomeX), -static_cast<float>(planetHomeY), 800.f, 600.f)));
    scene.draw(canvas);
    canvas.setView(canvas.getDefaultView());
    if (withCredits) {
        sf::Sprite credits(*getTexture("credits.png"));
        credits.setPosition(CreditsScreen::x, static_cast<float>(CreditsScreen::startY - CreditsScreen::rise));
        canvas.draw(credits);
    }
    // display() has to come before the texture is read, or the copy might lack what was just
    // drawn.
    canvas.display();
    return canvas.getTexture().copyToImage();
}

// The average light of an area and how far its pixels stray from it. The deviation serves as the
// measure of contrast within the area.
struct Spread {
    double mean = 0.0;
    double deviation = 0.0;
};

// Collects the light of the area's pixels, then averages them and takes the root of the mean
// squared distance. The area must lie inside the image, since getPixel does not check its bounds,
// and must not be empty, since the sums are divided by the number of pixels.
Spread spreadOf(const sf::Image& image, const sf::IntRect& area)
{
    std::vector<double> values;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            values.push_back(luminance(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))));
    Spread spread;
    for (const double v : values)
        spread.mean += v;
    spread.mean /= static_cast<double>(values.size());
    for (const double v : values)
        spread.deviation += (v - spread.mean) * (v - spread.mean);
    spread.deviation = std::sqrt(spread.deviation / static_cast<double>(values.size()));
    return spread;
}

// Gaia's face in the window: its three eyes and the mouth below them, as the game places the planet.
sf::IntRect faceOnScreen()
{
    return {planetHomeX + 40, planetHomeY + 194, 132, 146};
}

// Holds two pictures of the same scene: bare is the planet at the eye's return without credits,
// and shown is four seconds later with them. The tests compare the two pixel by pixel or area by
// area, and use the credits picture to tell where the letters are.
class CreditsAtRest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        // A failed ASSERT leaves SetUp and keeps the test body from running, so the copy of the
        // credits below is not made from a null texture.
        ASSERT_NE(getTexture("credits.png"), nullptr);
        bare = restingEnd(0.f, false);
        shown = restingEnd(4.f, true);
        credits = getTexture("credits.png")->copyToImage();
        // Setting this variable to an existing folder keeps the picture, so that a failing
        // contrast can be looked at.
        if (const char* keep = std::getenv("LUMIVOR_KEEP_SHOTS"))
            shown.saveToFile(std::string(keep) + "/credits-at-rest.png");
    }

    // Whether the credits picture writes a letter at this window pixel.
    [[nodiscard]] bool letterAt(int x, int y) const
    {
        // Turns the window pixel into one of the credits picture at its resting place. Pixels
        // outside the picture count as no letter, so callers may ask beyond its edges.
        const int cx = x - static_cast<int>(CreditsScreen::x);
        const int cy = y - static_cast<int>(CreditsScreen::startY - CreditsScreen::rise);
        if (cx < 0 || cy < 0 || cx >= static_cast<int>(credits.getSize().x) || cy >= static_cast<int>(credits.getSize().y))
            return false;
        const sf::Color c = credits.getPixel(static_cast<unsigned>(cx), static_cast<unsigned>(cy));
        // A letter is nearly opaque and light. Dark or half-transparent parts of the picture, such
        // as soft letter edges, do not count.
        return c.a > 200 && 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 150.0;
    }

    sf::Image bare, shown, credits;
};

TEST_F(CreditsAtRest, GaiasFaceIsNeitherVeiledNorWashedOut)
{
    const sf::IntRect face = faceOnScreen();
    const Spread before = spreadOf(bare, face);
    const Spread after = spreadOf(shown, face);
    std::printf("face: bare mean %.3f deviation %.3f; with glow and credits mean %.3f deviation %.3f\n", before.mean,
                before.deviation, after.mean, after.deviation);
    // The bounds are relative to the bare picture: a mean of 0.200 may end between 0.180 and
    // 0.240. A flat veil could keep the mean and still flatten the features, hence the separate
    // check of the deviation.
    EXPECT_LT(after.mean, before.mean * 1.2) << "the glow round the eye washes the face out";
    EXPECT_GT(after.mean, before.mean * 0.9) << "the face is veiled";
    EXPECT_GT(after.deviation, before.deviation * 0.85) << "the face has lost its contrast";
}

TEST_F(CreditsAtRest, MostOfTheGlobeShowsAsItIs)
{
    const sf::Vector2f centre(static_cast<float>(planetHomeX + layout::gaia::globeCentre.x),
                              static_cast<float>(planetHomeY + layout::gaia::globeCentre.y));
    // Four pixels less than the globe's radius, so the rim, where globe and sky meet, is not
    // measured.
    const float radius = static_cast<float>(layout::gaia::globeRadius) - 4.f;
    int globe = 0, untouched = 0, seen = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2) {
            if (std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y) > radius || letterAt(x, y))
                continue;
            ++globe;
            const double was = lumaOf(bare.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
            const double is = lumaOf(shown.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
            // The added 0.01 gives nearly black pixels some room, where a tenth of their light
            // would be almost nothing. A pixel of 0.50 counts as untouched from 0.44 to 0.56, and
            // as seen from 0.14 to 0.66.
            untouched += std::abs(is - was) <= 0.1 * was + 0.01 ? 1 : 0;
            // Dimmed behind the words at most to under a third of its light, and nowhere glaring.
            seen += is >= 0.28 * was && is <= 1.3 * was + 0.01 ? 1 : 0;
        }
    const double share = static_cast<double>(untouched) / globe;
    // The trailing underscore keeps this share apart from the fixture's picture named shown.
    const double shown_ = static_cast<double>(seen) / globe;
    std::printf("globe pixels as they were: %.0f %%, seen through or beside the words: %.0f %%\n", 100.0 * share,
                100.0 * shown_);
    EXPECT_GT(share, 0.3) << "the globe beside the face is left as it is";
    EXPECT_GT(shown_, 0.85) << "the globe behind the words shows through";
}

TEST_F(CreditsAtRest, EveryLineOfWordsStandsOutFromWhatIsBehindIt)
{
    // The lines: runs of rows that hold letters.
    struct Line {
        int top, bottom, left, right;
    };
    std::vector<Line> lines;
    bool inLine = false;
    for (int y = 0; y < 600; ++y) {
        // Both start beyond the window, so the first letter pixel sets them. A right that is still
        // -1 marks a row without letters.
        int left = 800, right = -1;
        for (int x = 0; x < 800; ++x)
            if (letterAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        const bool lettered = right >= 0;
        // A lettered row after an empty one opens a new line; the rows that follow stretch it down
        // and to both sides until the next empty row.
        if (lettered && !inLine)
            lines.push_back({y, y, left, right});
        if (lettered) {
            Line& line = lines.back();
            line.bottom = y;
            line.left = std::min(line.left, left);
            line.right = std::max(line.right, right);
        }
        inLine = lettered;
    }
    // Without this a credits picture in which no letters were found would pass, as the loop below
    // would have nothing to check.
    ASSERT_GE(lines.size(), 12u) << "title, five roles and names, thanks and how to leave";

    // True within three pixels of a letter in either direction. Such pixels hold blended letter
    // edges, which would make the background seem brighter than it is.
    const auto nearLetter = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (letterAt(x + dx, y + dy))
                    return true;
        return false;
    };
    double weakest = 1e9;
    for (const Line& line : lines) {
        std::vector<double> letters, behind;
        // The box reaches 4 rows and 8 columns past the line to take in its surroundings, and is
        // clamped to the window.
        for (int y = std::max(0, line.top - 4); y <= std::min(599, line.bottom + 4); ++y)
            for (int x = std::max(0, line.left - 8); x <= std::min(799, line.right + 8); ++x) {
                const double l = luminance(shown.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
                if (letterAt(x, y))
                    letters.push_back(l);
                else if (!nearLetter(x, y))
                    behind.push_back(l);
            }
        ASSERT_FALSE(letters.empty());
        ASSERT_FALSE(behind.empty());
        std::sort(letters.begin(), letters.end());
        std::sort(behind.begin(), behind.end());
        // The letters' middle against the brightest tenth of what is round them.
        const double text = letters[letters.size() / 2];
        // Of 100 sorted values this takes the one at index 90. A few bright specks do not decide
        // the result, but a bright patch behind the words does. The index stays in range for any
        // list that is not empty.
        const double back = behind[behind.size() * 9 / 10];
        const double ratio = contrastRatio(text, back);
        weakest = std::min(weakest, ratio);
        EXPECT_GT(ratio, 4.5) << "the line in rows " << line.top << "-" << line.bottom;
    }
    std::printf("weakest line contrast: %.1f : 1\n", weakest);
}

} // namespace
