// The window's pointer: the hand over the start button and over what a click on the planet
// would act on, the arrow elsewhere, asked of the window only when it changes; positions go
// through the same letterbox mapping as clicks.

#include "shell_rig.h"

#include "game/game.h"
#include "game/planet_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

sf::Event resized(unsigned width, unsigned height)
{
    sf::Event event{};
    event.type = sf::Event::Resized;
    event.size = {width, height};
    return event;
}

class HoverCursor : public ShellTest {
protected:
    // The window point of the first clickable spot's aim, as the planet is drawn now.
    [[nodiscard]] sf::Vector2i onFirstSpot() const
    {
        const HotspotList spots = theGame->clickableNow();
        if (spots.empty())
            return {-1, -1};
        const sf::Vector2f aim = sf::Vector2f(spots.aimPoint(0)) + sf::Vector2f(0.5f, 0.5f);
        const PlanetWobble& w = theGame->wobble();
        const sf::Vector2f at = planetTransform(w.x, w.y, w.angle).transformPoint(aim);
        return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
    }
};

TEST_F(HoverCursor, TheHandShowsOverTheStartButtonInALetterboxedWindowAndIsSetOnlyOnChange)
{
    reachTitle();
    // Twice as wide as the picture: bars of 400 pixels on either side.
    send(resized(1600, 600));
    const struct {
        sf::Vector2i window;
        CursorKind expected;
    } moves[] = {
        {{669, 445}, CursorKind::Hand},   {{930, 496}, CursorKind::Hand},  {{931, 470}, CursorKind::Arrow},
        {{800, 444}, CursorKind::Arrow},  {{400, 470}, CursorKind::Arrow}, {{800, 470}, CursorKind::Hand},
        {{800, 470}, CursorKind::Hand},   {{100, 300}, CursorKind::Arrow},
    };
    int changes = shell->windowShell().cursorChanges();
    CursorKind shown = shell->windowShell().shownCursor();
    for (const auto& m : moves) {
        send(mouseMove(m.window.x, m.window.y));
        shell->runFrame();
        shell->runFrame();
        EXPECT_EQ(shell->windowShell().shownCursor(), m.expected) << m.window.x << "," << m.window.y;
        if (m.expected != shown)
            ++changes;
        shown = m.expected;
        EXPECT_EQ(shell->windowShell().cursorChanges(), changes) << "told again without a change at " << m.window.x;
    }
}

TEST_F(HoverCursor, OnThePlanetTheHandFollowsTheClickableThingsAsTheyDriftAndGoAway)
{
    reachPlaying();
    for (int i = 0; i < 120 && theGame->currentState() != StatePlay; ++i)
        frameAfter(1.f / 60.f);
    ASSERT_EQ(theGame->currentState(), StatePlay);
    EXPECT_EQ(shell->cursorKindAt({400, 300}), CursorKind::Arrow) << "the Gaia planet's middle holds no eye";

    // Rest the pointer on the first closed eye and keep it there while the planet drifts.
    sf::Vector2i resting = onFirstSpot();
    send(mouseMove(resting.x, resting.y));
    frameAfter(1.f / 60.f);
    EXPECT_EQ(shell->windowShell().shownCursor(), CursorKind::Hand);

    // Every frame the window is told what lies under the still pointer now.
    for (int i = 0; i < 120; ++i) {
        frameAfter(1.f / 60.f);
        EXPECT_EQ(shell->windowShell().shownCursor(), theGame->clickableAt(resting) ? CursorKind::Hand : CursorKind::Arrow);
    }

    // Clicked open, the eye is no longer clickable: the arrow comes back under the same pointer.
    resting = onFirstSpot();
    send(mouseMove(resting.x, resting.y));
    frameAfter(1.f / 60.f);
    ASSERT_EQ(shell->windowShell().shownCursor(), CursorKind::Hand);
    send(mousePress(resting.x, resting.y));
    send(mouseRelease(resting.x, resting.y));
    frameAfter(1.f / 60.f);
    EXPECT_EQ(shell->windowShell().shownCursor(), CursorKind::Arrow);
}

} // namespace
