#include "shell_rig.h"

#include "game/game.h"
#include "resources/assets.h"
#include "support/sfml_printers.h"

namespace {

class ShellWindowSize : public ShellTest {
protected:
    // What the window system does when the player drags the window's edge.
    void resizeTo(sf::Vector2u size)
    {
        shell->window().setSize(size);
        sf::Event resized{};
        resized.type = sf::Event::Resized;
        resized.size = {size.x, size.y};
        send(resized);
    }

    // The window pixel where a picture point is drawn, through the view as SFML draws it.
    [[nodiscard]] sf::Vector2i drawnAt(sf::Vector2f picturePoint)
    {
        return shell->window().mapCoordsToPixel(picturePoint);
    }
};

const sf::Vector2u windowSizes[] = {{800, 600}, {1200, 900}, {1280, 600}, {600, 800}, {1920, 1080}};

} // namespace

TEST_F(ShellWindowSize, TheStartButtonStartsWhereverItIsDrawnAndNowhereElse)
{
    for (const sf::Vector2u size : windowSizes) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        shell.reset();
        assetsLoaded.store(0);
        reachTitle();
        resizeTo(size);
        frameAfter(1.f / 60.f);
        // Its face shows the button's own pixel, there to be clicked: a spot off its letters, whose
        // edges the sharp set draws finer than one plain pixel.
        const sf::Vector2i face = drawnAt({329.5f, 475.5f});
        EXPECT_PRED2(nearColour, shownPixel(face.x, face.y),
                     startButtonPixel(shell->titleScreen().buttonGlow(), 60, 30));
        const sf::Vector2i middle = drawnAt({400.5f, 471.5f});
        // Just outside each edge of the drawn button, and a bar (or the picture's edge) level with it.
        const sf::Vector2i misses[] = {drawnAt({267.f, 470.f}), drawnAt({533.f, 470.f}), drawnAt({400.f, 443.f}),
                                       drawnAt({400.f, 499.f}), {0, middle.y}, {middle.x, 0}};
        for (const sf::Vector2i miss : misses) {
            send(mousePress(miss.x, miss.y));
            ASSERT_EQ(shell->state(), Title) << "pressed at " << miss.x << ", " << miss.y;
        }
        // Just inside its corners.
        const sf::Vector2i topLeft = drawnAt({270.f, 446.f});
        send(mousePress(topLeft.x, topLeft.y));
        EXPECT_EQ(shell->state(), Playing);
        EXPECT_EQ(shell->pointer(), shell->windowShell().letterbox().toPicture(topLeft));
    }
}

TEST_F(ShellWindowSize, HoverLightsTheButtonUnderThePointerAtAnySize)
{
    reachTitle();
    resizeTo({1280, 600});
    frameAfter(7.f - (1.01f + 5.01f) + 0.01f); // 7.01 s: an odd third, the button plain
    ASSERT_FALSE(shell->titleScreen().buttonWasLit());
    // At 1280 x 600 the picture sits 240 pixels in: window x 250 is picture x 10.
    send(mouseMove(240 + 400, 470));
    shell->runFrame();
    EXPECT_TRUE(shell->titleScreen().buttonWasLit());
    send(mouseMove(400, 470));
    shell->runFrame();
    EXPECT_FALSE(shell->titleScreen().buttonWasLit()) << "the unmapped point is left of the button";
}

TEST_F(ShellWindowSize, TheGameSeesPicturePixelsAndTheBarsStayBlack)
{
    reachPlaying();
    resizeTo({1280, 600});
    frameAfter(1.f / 60.f);
    send(mouseMove(240 + 300, 200));
    EXPECT_EQ(theGame->lastPointer(), sf::Vector2i(300, 200));
    send(mouseMove(5, 5));
    EXPECT_EQ(theGame->lastPointer(), sf::Vector2i(-235, 5));
    frameAfter(1.f / 60.f);
    EXPECT_EQ(shownPixel(100, 300), sf::Color::Black);
    EXPECT_EQ(shownPixel(1200, 300), sf::Color::Black);
    EXPECT_NE(shownPixel(640, 300), sf::Color::Black) << "the space background fills the picture";
}

TEST_F(ShellWindowSize, AWindowResizedPastTheLargestIsSentBackAndDrawnThere)
{
    reachTitle();
    const sf::Vector2u largest = largestWindowSize();
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_GE(largest.x, desktop.width);
    EXPECT_GE(largest.y, desktop.height);
    const struct {
        sf::Vector2u asked;
        sf::Vector2u kept;
    } cases[] = {
        {{10000, 10000}, largest},
        {{largest.x + 1, 700}, {largest.x, 700}},
        {{900, largest.y + 1}, {900, largest.y}},
        {largest, largest},
    };
    for (const auto& c : cases) {
        resizeTo(c.asked);
        EXPECT_EQ(shell->window().getSize(), c.kept) << c.asked.x << " x " << c.asked.y;
        EXPECT_EQ(shell->windowShell().letterbox().windowSize(), c.kept) << c.asked.x << " x " << c.asked.y;
        frameAfter(1.f / 60.f);
    }
}

TEST_F(ShellWindowSize, TheWindowOpensWhollyOnTheDesktopCentredBothWays)
{
    reachTitle();
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size = shell->window().getSize();
    const sf::Vector2i at = shell->window().getPosition();
    EXPECT_EQ(at, sf::Vector2i(static_cast<int>(desktop.width - size.x) / 2,
                               static_cast<int>(desktop.height - size.y) / 2));
    EXPECT_LE(at.y + static_cast<int>(size.y), static_cast<int>(desktop.height));
}

TEST(CentredOnDesktop, AWindowLargerThanTheDesktopStartsAtItsEdge)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(centredOnDesktop({desktop.width + 10, desktop.height * 2}), sf::Vector2i(0, 0));
    EXPECT_EQ(centredOnDesktop({desktop.width - 10, desktop.height + 1}), sf::Vector2i(5, 0));
}
