// The whole program in-process on virtual time, played without a mouse: once with the
// keyboard alone (Enter, Tab, arrows, Space) and once with a gamepad alone (A, the D-pad, a
// shoulder button, the left stick on the cat planet). Every planet is solved, not skipped,
// and the game logs exactly what a full game logs.

#include "shell_rig.h"
#include "tree_solution.h"

#include "game/game.h"
#include "game/planet_transform.h"
#include "levels/cat_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/tree_planet.h"
#include "support/full_game_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <SFML/Graphics/Texture.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

constexpr float frameStep = 1.f / 60.f;

enum class Device { Keyboard, Pad };

// A pad that was never seen before: plugged in mid-game, it works at once.
constexpr unsigned newPad = 2;

// Closes a loop between the game and its input: each frame the test reads the game's state and
// clickable spots, sends the key or pad events that bring the wanted spot nearer, then draws a
// frame. The wanted-spot helpers return a spot id or -1, workTowards() turns that id into focus
// moves and a click, and activate(), next() and push() are where the keyboard and pad differ. A
// test sets `device` first, then calls openProgram(), playToTheCredits() and
// checkAFullSolvedGame() in that order.
class KeysOnly : public ShellTest {
protected:
    void openProgram()
    {
        open(quietBuild);
        shell->window().setFramerateLimit(0);
        // Sleeping gives the loading real time, which virtual frames alone would not; 2000 rounds
        // allow at least four seconds before the later state check fails.
        for (int frame = 0; frame < 2000 && shell->state() == Loading; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame_();
        }
        for (int frame = 0; frame < 400 && shell->state() == Splash; ++frame)
            frame_();
        ASSERT_EQ(shell->state(), Title);
        // The id sent here has to equal newPad, since the pad events that follow carry that
        // number.
        if (device == Device::Pad) {
            sf::Event plugged{};
            plugged.type = sf::Event::JoystickConnected;
            plugged.joystickConnect.joystickId = 2;
            send(plugged);
        }
        // On the keyboard this first press is Enter, because `presses` goes from 0 to 1.
        activate();
        ASSERT_EQ(shell->state(), Playing);
        ASSERT_NE(theGame, nullptr);
    }

    void frame_()
    {
        frameAfter(frameStep);
        ++frames;
    }

    [[nodiscard]] std::vector<std::string> logTexts() const
    {
        // Level names are padded to five characters and group 2 is the message: "INFO  -
        // game.cpp(12): Ready" yields "Ready".
        static const std::regex line(R"((TRACE|DEBUG|INFO |WARN |ERROR|FATAL|OTHER) - [^(\n]+\(\d+\): ([^\n]*)\n)");
        std::vector<std::string> texts;
        // The iterators and matches point into this string, so it must outlive the loop.
        const std::string text = out.text();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            texts.push_back((*it)[2]);
        return texts;
    }

    // What the player's hands do, on the device under test.
    void activate()
    {
        // Odd presses send Enter and even ones Space, so one game exercises both keys.
        if (device == Device::Keyboard) {
            const sf::Keyboard::Key key = ++presses % 2 ? sf::Keyboard::Return : sf::Keyboard::Space;
            send(keyPress(key));
            send(keyRelease(key));
        } else {
            send(padButton(newPad, 0, true));
            send(padButton(newPad, 0, false));
        }
    }

    void next()
    {
        if (device == Device::Keyboard) {
            send(keyPress(sf::Keyboard::Tab));
            send(keyRelease(sf::Keyboard::Tab));
        } else {
            send(padButton(newPad, 5, true));
            send(padButton(newPad, 5, false));
        }
    }

    // One step that way: an arrow pressed and let go, or the D-pad pushed and let go.
    void push(Direction direction)
    {
        if (device == Device::Keyboard) {
            // Indexed by the value of Direction, so the order here must follow its enumerators:
            // Left 0, Right 1, Up 2, Down 3.
            static const sf::Keyboard::Key arrows[] = {sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Up,
                                                       sf::Keyboard::Down};
            const sf::Keyboard::Key key = arrows[static_cast<int>(direction)];
            send(keyPress(key));
            send(keyRelease(key));
            return;
        }
        const bool horizontal = direction == Direction::Left || direction == Direction::Right;
        const float way = direction == Direction::Left || direction == Direction::Up ? -100.f : 100.f;
        const sf::Joystick::Axis axis = horizontal ? sf::Joystick::PovX : sf::Joystick::PovY;
        send(padAxis(newPad, axis, way));
        // Centring the axis at once makes each call a single push instead of a direction held over
        // later frames.
        send(padAxis(newPad, axis, 0.f));
    }

    // Moves the focus one step towards spot `id`, or clicks it once it has the focus.
    void workTowards(int id)
    {
        // The list is read afresh on each call because spots come and go. An id that is not in it,
        // such as the helpers' -1, sends no input.
        const HotspotList spots = theGame->clickableNow();
        const Hotspot* target = spots.find(id);
        if (target == nullptr)
            return;
        const int focused = theGame->keyboardAids().focus().indexIn(spots);
        if (focused >= 0 && spots[static_cast<std::size_t>(focused)].id == id) {
            activate();
            arrowsTried = 0;
            // Lets playToTheCredits() tell a click from a mere focus move.
            ++activations;
            return;
        }
        // Arrows while they get somewhere; Tab (or a shoulder button) when they do not.
        if (focused < 0 || arrowsTried >= 4) {
            // `arrowsTried` is reset by a click, not here, so after four arrows without one the
            // walk stays on Tab until the target has the focus. That keeps a layout the arrows
            // cannot cross from trapping the player.
            next();
            return;
        }
        const sf::Vector2f from = spots[static_cast<std::size_t>(focused)].centre();
        const sf::Vector2f to = target->centre();
        const sf::Vector2f d = to - from;
        // The longer axis decides, and a tie goes horizontal. From (100, 100) to (160, 70) the
        // difference is (60, -30), so the push is Right; y grows downwards.
        const Direction way = std::abs(d.x) >= std::abs(d.y) ? (d.x < 0.f ? Direction::Left : Direction::Right)
                                                              : (d.y < 0.f ? Direction::Up : Direction::Down);
        push(way);
        ++arrowsTried;
    }

    [[nodiscard]] int firstSpot() const
    {
        const HotspotList spots = theGame->clickableNow();
        return spots.empty() ? -1 : spots[0].id;
    }

    // The left switch is brought to its target symbol before the right one is touched. The result,
    // 0 or 1, is used as a spot id; -1 means both match. Planet numbers differ from class numbers:
    // planet 2 is a Level4, and a wrong pairing would make the cast throw.
    [[nodiscard]] int metalSwitchWanted() const
    {
        const auto& scene = dynamic_cast<const Level4&>(theGame->level(2));
        if (scene.getLeftSwitch().symbol != scene.getLeftSwitch().targetSymbol)
            return 0;
        if (scene.getRightSwitch().symbol != scene.getRightSwitch().targetSymbol)
            return 1;
        return -1;
    }

    // The index of the first gargoyle facing the wrong way doubles as its spot id, so the same one
    // is returned until it has been turned far enough.
    [[nodiscard]] int gargoyleWanted() const
    {
        const auto& scene = dynamic_cast<const Level3&>(theGame->level(4));
        for (int i = 0; i < Level3::gargoyleCount; ++i)
            if (scene.getGargoyle(i).facing != Level3::correctFacing[i])
                return i;
        return -1;
    }

    // The fruits to pick: the set whose flips leave every fruit green.
    [[nodiscard]] int fruitWanted()
    {
        const std::vector<Fruit>& fruits = dynamic_cast<const Level5&>(theGame->level(5)).getFruits();
        // Solved once, from the fruits as they stand before the first pick. Each pick flips
        // fruits, so `picked` walks this stored plan instead of solving again midway.
        if (!treePlan)
            treePlan = treeSolution(fruits);
        if (!treePlan || picked >= treePlan->size())
            return -1;
        return (*treePlan)[picked];
    }

    // Herds the rabbit on its way to the hole, standing on its far side; still while it hops.
    void playCat()
    {
        const auto& scene = dynamic_cast<const Level6&>(theGame->level(3));
        // Compared with the rabbit's top-left corner, not its middle, so this is where that corner
        // should end up.
        const sf::Vector2f hole(218.f, 88.f);
        std::optional<sf::Vector2f> stand;
        for (int i = 0; i < scene.getRabbitCount(); ++i) {
            const Level6::Rabbit& rabbit = scene.getRabbit(i);
            if (rabbit.state == Level6::Gone)
                continue;
            if (rabbit.state == Level6::Idle) {
                const float mx = rabbit.x + static_cast<float>(scene.getRabbitHalfWidth());
                const float my = rabbit.y + static_cast<float>(scene.getRabbitHalfHeight());
                const float toX = hole.x - rabbit.x;
                const float toY = hole.y - rabbit.y;
                // Within 6 pixels an axis counts as aligned and gets no offset. A rabbit at (300,
                // 90) has toX -82 and toY -2, giving sx -1 and sy 0: the pointer stands 25 pixels
                // right of its middle and drives it left.
                const float sx = std::abs(toX) > 6.f ? (toX > 0.f ? 1.f : -1.f) : 0.f;
                const float sy = std::abs(toY) > 6.f ? (toY > 0.f ? 1.f : -1.f) : 0.f;
                stand = sf::Vector2f(mx - sx * 25.f, my - sy * 25.f);
            }
            // One rabbit at a time: the first that is not gone is handled, and if it is not idle
            // `stand` stays empty.
            break;
        }
        // Stays zero when there is nowhere to stand, so no arrow is sent and the stick is centred.
        sf::Vector2f d;
        if (stand) {
            const PlanetWobble& w = theGame->wobble();
            // Rabbits live in planet coordinates while the pointer is in the window, so the stand
            // point goes through the planet's current wobble before the two are compared.
            const sf::Vector2f at = planetTransform(w.x, w.y, w.angle).transformPoint(*stand);
            d = at - sf::Vector2f(theGame->lastPointer());
        }
        if (device == Device::Keyboard) {
            // Arrows tapped, one step a frame on each axis.
            if (std::abs(d.x) > 4.f)
                push(d.x < 0.f ? Direction::Left : Direction::Right);
            // Tested apart from x, so one frame can move the pointer diagonally; a gap of 4 pixels
            // or less is left alone.
            if (std::abs(d.y) > 4.f)
                push(d.y < 0.f ? Direction::Up : Direction::Down);
            return;
        }
        // The stick pushed as far as the pointer has to go, past its dead zone.
        auto stick = [](float distance) {
            if (std::abs(distance) <= 2.f)
                return 0.f;
            // The push grows with distance up to the full 100: 10 pixels give 70, and 17.5 or more
            // give 100.
            const float push = std::min(100.f, 30.f + std::abs(distance) * 4.f);
            return distance < 0.f ? -push : push;
        };
        // Both axes are sent every frame, zeros included, because a stick keeps its last position
        // until a new event changes it.
        send(padAxis(newPad, sf::Joystick::X, stick(d.x)));
        send(padAxis(newPad, sf::Joystick::Y, stick(d.y)));
    }

    void playToTheCredits()
    {
        int cooldown = 0;
        // The limit ends a game that gets stuck; checkAFullSolvedGame() then reports where it
        // stopped.
        for (int frame = 0; frame < 30000 && shell->state() == Playing; ++frame) {
            const GameState state = theGame->currentState();
            const int level = theGame->currentLevel();
            // The cat planet is steered every frame, outside the cooldown, since rabbits move
            // while the pointer follows.
            if (state == StatePlay && level == 3) {
                playCat();
            } else if (state == StatePlay && cooldown-- <= 0) {
                // Counted down from 6 to 0 before the next action, so one action falls on every
                // seventh frame of play. Cutscenes share the counter.
                cooldown = 6;
                const int activationsBefore = activations;
                switch (level) {
                case 0:
                case 1: workTowards(firstSpotOrFocused()); break;
                case 2: workTowards(metalSwitchWanted()); break;
                case 4: workTowards(gargoyleWanted()); break;
                case 5: workTowards(fruitWanted()); break;
                default: break;
                }
                // The plan advances on a real click. Counting focus moves as well would skip
                // fruits before they were picked.
                if (level == 5 && activations > activationsBefore)
                    ++picked;
            } else if (state == StateCutscene && cooldown-- <= 0) {
                cooldown = 30;
                // Any of them goes on.
                switch (cutSceneKey++ % 3) {
                case 0: activate(); break;
                case 1: next(); break;
                default: push(Direction::Right); break;
                }
            }
            if (state == StatePlay && level != 3 && device == Device::Keyboard && frames % 4 == 0)
                lookAtRing(level);
            frame_();
        }
    }

    // Mushrooms in whatever order the focus happens to be in: the focused one if it is still up.
    [[nodiscard]] int firstSpotOrFocused() const
    {
        const HotspotList spots = theGame->clickableNow();
        const int focused = theGame->keyboardAids().focus().indexIn(spots);
        return focused >= 0 ? spots[static_cast<std::size_t>(focused)].id : firstSpot();
    }

    // Keeps one screenshot per planet with the ring on it, when asked to.
    void lookAtRing(int level)
    {
        // `shotLevel` starts at -1 and only rises, so each planet gives at most one picture, and a
        // radius of zero means there is no ring to show.
        if (!keepShots || level <= shotLevel || theGame->keyboardAids().ring().getRadius() <= 0.f)
            return;
        shotLevel = level;
        const std::filesystem::path folder = std::filesystem::path(LUMIVOR_BUILD_DIR) / "simulation-shots";
        std::filesystem::create_directories(folder);
        sf::Texture copy;
        // Updating from a window copies all of it, so the texture must be at least as large as the
        // window.
        copy.create(800, 600);
        copy.update(shell->window());
        copy.copyToImage().saveToFile((folder / ("focus-" + std::to_string(level) + ".png")).string());
    }

    void checkAFullSolvedGame()
    {
        // Being fatal, this stops the later checks from piling up on a game that never finished.
        ASSERT_EQ(shell->state(), Credits) << "stuck in state " << theGame->currentState() << " of planet "
                                           << theGame->currentLevel();
        EXPECT_THAT(logTexts(), ElementsAreArray(fullGameLog()));
        for (int i = 0; i <= 5; ++i)
            EXPECT_TRUE(theGame->level(i).isComplete()) << "planet " << i << " was not solved";
        EXPECT_EQ(theGame->collectedOrbs().size(), 6u);
        EXPECT_FALSE(theGame->skipPending());
        EXPECT_TRUE(theGame->keyboardAids().drivesPointer()) << "the cat planet's rabbits were herded without a mouse";
    }

    Device device = Device::Keyboard;
    int frames = 0;
    int presses = 0;
    int arrowsTried = 0;
    int activations = 0;
    int cutSceneKey = 0;
    std::optional<std::vector<int>> treePlan;
    std::size_t picked = 0;
    // Having the variable set is enough, even to an empty value.
    bool keepShots = std::getenv("LUMIVOR_KEEP_SHOTS") != nullptr;
    int shotLevel = -1;
};

TEST_F(KeysOnly, TheKeyboardAlonePlaysFromTheTitleToTheCredits)
{
    device = Device::Keyboard;
    openProgram();
    // A fatal assertion inside openProgram() returns from that helper alone, so the test has to
    // stop here before using a game that may not exist.
    ASSERT_FALSE(HasFatalFailure());
    playToTheCredits();
    checkAFullSolvedGame();
}

TEST_F(KeysOnly, AGamepadAlonePlaysFromTheTitleToTheCredits)
{
    // Must precede openProgram(), which plugs the pad in and already presses its button on the
    // title.
    device = Device::Pad;
    openProgram();
    ASSERT_FALSE(HasFatalFailure());
    playToTheCredits();
    checkAFullSolvedGame();
}

} // namespace
