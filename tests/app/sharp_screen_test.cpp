// The picture at the size it is shown: above 1.25x the window draws the sharp set and the planet
// textures at twice their pixels. The same picture, only sharper: each state of the game drawn
// at 2x and scaled down matches its 1x frame, outlines and letters gain detail at 1920 x 1080,
// and clicks and the hand land where they did.

#include "shell_rig.h"

#include "game/game.h"
#include "game/planet_transform.h"
#include "levels/layout/gaia.h"
#include "levels/scene_kit.h"
#include "resources/assets.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

sf::Event resized(sf::Vector2u size)
{
    sf::Event event{};
    event.type = sf::Event::Resized;
    event.size = {size.x, size.y};
    return event;
}

// Luminance of a pixel, 0..255.
double lightOf(sf::Color c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

class SharpScreen : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        setPictureScale(1);
    }

    void resizeTo(sf::Vector2u size)
    {
        shell->window().setSize(size);
        send(resized(size));
    }

    // The whole last frame as the window shows it.
    [[nodiscard]] sf::Image shownFrame()
    {
        sf::RenderWindow& window = shell->window();
        sf::Texture shown;
        shown.create(window.getSize().x, window.getSize().y);
        shown.update(window);
        return shown.copyToImage();
    }

    // The same moment drawn again at `size` (no game time passes), as the window shows it.
    [[nodiscard]] sf::Image frameAt(sf::Vector2u size)
    {
        resizeTo(size);
        frameAfter(0.f);
        return shownFrame();
    }

    // Frames of 1/60 s until `done` holds; false when it never does within `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 3000)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (done())
                return true;
            frameAfter(1.f / 60.f);
        }
        return done();
    }

    [[nodiscard]] bool playing(int level) const
    {
        return theGame != nullptr && theGame->currentLevel() == level && theGame->currentState() == StatePlay;
    }

    // From one planet's play to the next one's: skipped, its orb flown, the cut scene talked through.
    bool skipToNextPlanet()
    {
        const int next = theGame->currentLevel() + 1;
        frameAfter(2.1f);
        send(keyPress(sf::Keyboard::S));
        return runUntil([&] {
            if (theGame->currentState() == StateCutscene)
                send(keyPress(sf::Keyboard::Return));
            return theGame->currentLevel() == next
                   && (theGame->currentState() == StatePlay || theGame->currentState() == StateEnd);
        });
    }
};

// A picture scaled down by a whole factor, each pixel the mean of its square.
sf::Image scaledDown(const sf::Image& image, unsigned factor)
{
    const sf::Vector2u size(image.getSize().x / factor, image.getSize().y / factor);
    sf::Image small;
    small.create(size.x, size.y);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            unsigned sum[3] = {};
            for (unsigned dy = 0; dy < factor; ++dy)
                for (unsigned dx = 0; dx < factor; ++dx) {
                    const sf::Color c = image.getPixel(x * factor + dx, y * factor + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            const unsigned n = factor * factor;
            small.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(sum[0] / n), static_cast<sf::Uint8>(sum[1] / n),
                                           static_cast<sf::Uint8>(sum[2] / n)));
        }
    return small;
}

struct Likeness {
    double meanGap = 0.;    // mean of the largest channel difference, over every pixel
    double farShare = 0.;   // share of pixels more than 64 apart in some channel
};

Likeness likeness(const sf::Image& a, const sf::Image& b)
{
    Likeness result;
    const sf::Vector2u size = a.getSize();
    double total = 0.;
    long far = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const int gap = colourGap(a.getPixel(x, y), b.getPixel(x, y));
            total += gap;
            far += gap > 64 ? 1 : 0;
        }
    const double count = static_cast<double>(size.x) * size.y;
    result.meanGap = total / count;
    result.farShare = static_cast<double>(far) / count;
    return result;
}

// Sum of squared luminance steps to the right and down, over the window pixels `inside` picks.
double gradientEnergy(const sf::Image& image, const std::function<bool(sf::Vector2u)>& inside)
{
    double energy = 0.;
    for (unsigned y = 0; y + 1 < image.getSize().y; ++y)
        for (unsigned x = 0; x + 1 < image.getSize().x; ++x) {
            if (!inside({x, y}))
                continue;
            const double here = lightOf(image.getPixel(x, y));
            const double right = lightOf(image.getPixel(x + 1, y)) - here;
            const double down = lightOf(image.getPixel(x, y + 1)) - here;
            energy += right * right + down * down;
        }
    return energy;
}

} // namespace

TEST_F(SharpScreen, AboveOneAndAQuarterTimesTheSharpSetIsShownAndTheGameFollowsEveryResize)
{
    reachPlaying();
    frameAfter(1.f / 60.f);
    const struct {
        sf::Vector2u size;
        int scale;
    } sizes[] = {
        {{800, 600}, 1}, {{1000, 750}, 1}, {{1280, 600}, 1}, {{1008, 756}, sharpScale},
        {{1920, 1080}, sharpScale}, {{1000, 1200}, 1}, {{1600, 1200}, sharpScale}, {{800, 600}, 1},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(::testing::Message() << s.size.x << " x " << s.size.y);
        resizeTo(s.size);
        EXPECT_EQ(shell->windowShell().letterbox().pictureScale(), s.scale);
        EXPECT_EQ(pictureScale(), s.scale);
        frameAfter(1.f / 60.f);
        EXPECT_EQ(theGame->currentState(), StatePlay) << "a resize is no event of the game's";
    }
}

TEST_F(SharpScreen, EveryStateDrawnAtTwiceTheSizeAndScaledDownIsTheOneTimesFrame)
{
    const sf::Vector2u plain(800, 600);
    const sf::Vector2u doubled(1600, 1200);
    std::vector<std::string> failures;
    const auto compare = [&](const std::string& what) {
        const sf::Image one = frameAt(plain);
        ASSERT_EQ(pictureScale(), 1);
        const sf::Image two = frameAt(doubled);
        ASSERT_EQ(pictureScale(), sharpScale);
        const Likeness l = likeness(scaledDown(two, 2), one);
        std::cerr << what << ": mean gap " << l.meanGap << ", far share " << l.farShare << "\n";
        // The 1x pictures are sampled nearest, the 2x ones smooth: edges differ by a fraction of a
        // pixel. Measured 0.3-1.2 and at most 0.05 % far apart in every state.
        if (l.meanGap > 2.5 || l.farShare > 0.002)
            failures.push_back(what + ": mean gap " + std::to_string(l.meanGap) + ", far share "
                               + std::to_string(l.farShare));
        resizeTo(plain);
    };

    reachTitle();
    frameAfter(1.f / 60.f);
    compare("title");
    send(mousePress(400, 470));
    ASSERT_TRUE(runUntil([&] { return playing(0); }));
    frameAfter(0.5f);
    compare("planet 0");
    for (int level = 1; level < 6; ++level) {
        ASSERT_TRUE(skipToNextPlanet()) << "to planet " << level;
        frameAfter(0.5f);
        compare("planet " + std::to_string(level));
    }
    frameAfter(2.1f);
    send(keyPress(sf::Keyboard::S));
    ASSERT_TRUE(runUntil([&] { return theGame->currentState() == StateTransition; }));
    frameAfter(transitionSeconds / 2.f);
    compare("the slide to the end planet");
    ASSERT_TRUE(runUntil([&] { return theGame->currentState() == StateEnd; }));
    frameAfter(6.f);
    compare("the gathering");
    theGame->finish();
    ASSERT_TRUE(runUntil([&] { return shell->state() == Credits; }));
    frameAfter(1.f);
    compare("the credits");
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(SharpScreen, AtNineteenTwentyByTenEightyTheOutlineCarriesMoreDetailAndTheLettersAreTheDrawingNotItsStaircase)
{
    const sf::Vector2u full(1920, 1080);
    reachTitle();
    resizeTo(full);
    ASSERT_EQ(pictureScale(), sharpScale);
    const LetterboxView& box = shell->windowShell().letterbox();
    const auto toPicture = [&box](sf::Vector2u pixel) {
        return box.toPicture(sf::Vector2i(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    };
    // The same moment drawn with the plain set (today's picture, upscaled) and with the sharp one.
    const auto bothSets = [&] {
        setPictureScale(1);
        frameAfter(0.f);
        const sf::Image plainSet = shownFrame();
        setPictureScale(sharpScale);
        frameAfter(0.f);
        return std::make_pair(plainSet, shownFrame());
    };

    // The title's letters, "LUMIVOR" across the top of the picture. Drawn plain they are magnified
    // nearest-pixel, whose staircases count as edges to a gradient measure: they are measured
    // instead by how far each frame is from the drawing itself at this size (the generator's 2x
    // picture sampled at each window pixel's middle).
    const sf::IntRect letters(100, 75, 600, 95);
    auto [plainTitle, sharpTitle] = bothSets();
    const sf::Image drawing = getSharpTexture("lumivor-bg.png")->copyToImage();
    const sf::IntRect area = box.pictureArea();
    const auto drawnLight = [&](sf::Vector2u pixel) {
        // Bilinear in the 2x picture, at the window pixel's middle.
        const double u = (pixel.x + 0.5 - area.left) * 1600.0 / area.width - 0.5;
        const double v = (pixel.y + 0.5 - area.top) * 1200.0 / area.height - 0.5;
        const unsigned x0 = static_cast<unsigned>(std::floor(u));
        const unsigned y0 = static_cast<unsigned>(std::floor(v));
        const double fx = u - x0;
        const double fy = v - y0;
        return (1 - fx) * (1 - fy) * lightOf(drawing.getPixel(x0, y0)) + fx * (1 - fy) * lightOf(drawing.getPixel(x0 + 1, y0))
               + (1 - fx) * fy * lightOf(drawing.getPixel(x0, y0 + 1)) + fx * fy * lightOf(drawing.getPixel(x0 + 1, y0 + 1));
    };
    const auto distanceFromDrawing = [&](const sf::Image& frame) {
        double total = 0.;
        long count = 0;
        for (unsigned y = 0; y < frame.getSize().y; ++y)
            for (unsigned x = 0; x < frame.getSize().x; ++x)
                if (letters.contains(toPicture({x, y}))) {
                    total += std::abs(lightOf(frame.getPixel(x, y)) - drawnLight({x, y}));
                    ++count;
                }
        return total / static_cast<double>(count);
    };
    const double plainDistance = distanceFromDrawing(plainTitle);
    const double sharpDistance = distanceFromDrawing(sharpTitle);

    const sf::Vector2i start = shell->window().mapCoordsToPixel({400.f, 470.f});
    send(mousePress(start.x, start.y));
    ASSERT_TRUE(runUntil([&] { return playing(0); }));
    frameAfter(0.5f);
    // A band along the rim of Gaia's globe, as the tilted planet is drawn now.
    const PlanetWobble& w = theGame->wobble();
    const sf::Vector2f centre =
        planetTransform(w.x, w.y, w.angle).transformPoint(positionOf(layout::gaia::globeCentre));
    const auto onRim = [&](sf::Vector2u pixel) {
        const sf::Vector2i at = toPicture(pixel);
        const float distance = std::hypot(static_cast<float>(at.x) + 0.5f - centre.x,
                                          static_cast<float>(at.y) + 0.5f - centre.y);
        return std::abs(distance - static_cast<float>(layout::gaia::globeRadius)) < 3.f;
    };
    auto [plainPlanet, sharpPlanet] = bothSets();
    const double rimGain = gradientEnergy(sharpPlanet, onRim) / gradientEnergy(plainPlanet, onRim);

    EXPECT_GE(rimGain, 1.6);
    // Measured: 0.32 against 3.0 (0-255 light) from the drawing, and a gain of 1.64 along the rim.
    EXPECT_LE(sharpDistance * 2., plainDistance);
    std::cerr << "planet rim gradient energy, sharp against plain: " << rimGain << "; the title's letters from the "
              << "drawing: sharp " << sharpDistance << ", plain " << plainDistance << "\n";
}

TEST_F(SharpScreen, AtNineteenTwentyByTenEightyClicksAndTheHandLandOnWhatIsDrawn)
{
    reachPlaying();
    ASSERT_TRUE(runUntil([&] { return playing(0); }));
    frameAfter(2.f);
    std::vector<sf::Vector2i> pointed;
    for (const sf::Vector2u size : {sf::Vector2u(800, 600), sf::Vector2u(1920, 1080)}) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        resizeTo(size);
        frameAfter(0.f);
        const HotspotList spots = theGame->clickableNow();
        ASSERT_FALSE(spots.empty());
        // The aim of the first spot, through the planet's drawn transform and the window's view.
        const sf::Vector2f aim = sf::Vector2f(spots.aimPoint(0)) + sf::Vector2f(0.5f, 0.5f);
        const PlanetWobble& w = theGame->wobble();
        const sf::Vector2f picture = planetTransform(w.x, w.y, w.angle).transformPoint(aim);
        const sf::Vector2i window = shell->window().mapCoordsToPixel(picture);
        send(mouseMove(window.x, window.y));
        frameAfter(0.f);
        EXPECT_EQ(shell->windowShell().shownCursor(), CursorKind::Hand);
        pointed.push_back(shell->pointer());
        // Off the planet, the arrow.
        const sf::Vector2i corner = shell->window().mapCoordsToPixel({5.f, 5.f});
        send(mouseMove(corner.x, corner.y));
        frameAfter(0.f);
        EXPECT_EQ(shell->windowShell().shownCursor(), CursorKind::Arrow);
    }
    // The same moment, the same point of the picture under the pointer.
    EXPECT_EQ(pointed.front(), pointed.back());
    // A click on the spot at 1920 x 1080 acts on it as at 800 x 600: the eye opens.
    const std::size_t before = theGame->clickableNow().size();
    const HotspotList spots = theGame->clickableNow();
    const sf::Vector2f aim = sf::Vector2f(spots.aimPoint(0)) + sf::Vector2f(0.5f, 0.5f);
    const PlanetWobble& w = theGame->wobble();
    const sf::Vector2i window =
        shell->window().mapCoordsToPixel(planetTransform(w.x, w.y, w.angle).transformPoint(aim));
    send(mousePress(window.x, window.y));
    send(mouseRelease(window.x, window.y));
    frameAfter(1.f / 60.f);
    EXPECT_LT(theGame->clickableNow().size(), before);
}
