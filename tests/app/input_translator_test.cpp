/*
 * Plays scripted keyboard and gamepad events and compares the intents they produce with short
 * expected strings. Each parameter is a named sequence, run in order through a single translator,
 * and the returned list is turned into text such as "move-right steer(100,0)" before comparing.
 * Order matters, because keys and sticks still held from earlier events decide what a later one
 * means. An empty expected string says that the event must produce no intents.
 */
#include "app/input_translator.h"
#include "app/key_bindings.h"

#include "support/sfml_printers.h"
#include "support/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The intents as short words, so a failure reads like the sequence it is.
std::string describe(const InputTranslator::Intents& intents)
{
    // Indexed by the direction's numeric value, so the enumerators have to run in this same order,
    // with left as 0 and down as 3.
    static const char* directions[] = {"left", "right", "up", "down"};
    std::string text;
    for (const PlayerIntent& intent : intents) {
        // The space goes only between words, so an empty list stays an empty string.
        if (!text.empty())
            text += " ";
        switch (intent.kind) {
        case IntentKind::Next: text += "next"; break;
        case IntentKind::Previous: text += "previous"; break;
        case IntentKind::Activate: text += "activate"; break;
        case IntentKind::Skip: text += "skip"; break;
        case IntentKind::Start: text += "start"; break;
        case IntentKind::Quit: text += "quit"; break;
        case IntentKind::Move:
            text += std::string(intent.repeat ? "again-" : "move-") + directions[static_cast<int>(intent.direction)];
            break;
        case IntentKind::Steer:
            // Steering is printed in hundredths, cut toward zero: 0.5 becomes 50 and -0.6 becomes
            // -60. The cast also turns a negative zero into plain 0.
            text += "steer(" + std::to_string(static_cast<int>(intent.steering.x * 100.f)) + ","
                    + std::to_string(static_cast<int>(intent.steering.y * 100.f)) + ")";
            break;
        }
    }
    return text;
}

struct Step {
    sf::Event event;
    const char* intents;
};

// One case. The name becomes part of the test's name, so it must be unique within its group and
// hold only letters, digits or underscores.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// What a failure message shows of a case, instead of its raw bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name << " (" << s.steps.size() << " events)"; }

class Translation : public ::testing::TestWithParam<Sequence> {};

TEST_P(Translation, EventsInOrderMeanTheseIntents)
{
    // Shared by all steps, since its memory is under test: releasing Right while Up is held must
    // leave steer(0,-100), which a fresh translator could not know.
    InputTranslator translator;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        EXPECT_EQ(describe(translator.translate(step.event)), step.intents) << "step " << index;
        ++index;
    }
}

// Held arrows add up, with up negative as in window coordinates, and steering is reported only
// when it changes, so a second press of Right gives again-right alone. Left and Right cancel to 0,
// and releasing Left brings back the 100 from Right. After focus is lost Right counts as new,
// giving move-right and not again-right.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, Translation,
    ::testing::Values(
        Sequence{"TabShiftTabEnterSpaceAndOtherKeys",
                 {{keyPress(sf::Keyboard::Tab), "next"},
                  {keyPress(sf::Keyboard::Tab, true), "previous"},
                  {keyPress(sf::Keyboard::Return), "activate"},
                  {keyPress(sf::Keyboard::Space), "activate"},
                  {keyPress(sf::Keyboard::S), "skip"},
                  {keyPress(sf::Keyboard::Escape), "quit"},
                  {keyPress(sf::Keyboard::Q), ""},
                  {keyPress(sf::Keyboard::M), ""},
                  {keyRelease(sf::Keyboard::Return), ""}}},
        // A press and its release may arrive in one batch: the step still counts.
        Sequence{"ArrowPressRepeatAndRelease",
                 {{keyPress(sf::Keyboard::Right), "move-right steer(100,0)"},
                  {keyPress(sf::Keyboard::Right), "again-right"},
                  {keyPress(sf::Keyboard::Up), "move-up steer(100,-100)"},
                  {keyRelease(sf::Keyboard::Right), "steer(0,-100)"},
                  {keyRelease(sf::Keyboard::Up), "steer(0,0)"},
                  {keyPress(sf::Keyboard::Down), "move-down steer(0,100)"},
                  {keyRelease(sf::Keyboard::Down), "steer(0,0)"}}},
        Sequence{"OppositeArrowsCancelAndLosingFocusLetsGo",
                 {{keyPress(sf::Keyboard::Left), "move-left steer(-100,0)"},
                  {keyPress(sf::Keyboard::Right), "move-right steer(0,0)"},
                  {keyRelease(sf::Keyboard::Left), "steer(100,0)"},
                  {sf::Event{sf::Event::LostFocus, {}}, "steer(0,0)"},
                  {keyPress(sf::Keyboard::Right), "move-right steer(100,0)"}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// Travel past the dead zone is stretched to the full range: 62.5 gives (62.5 - 25) / 75 = 0.5, and
// 40 gives 0.2. From 40 back to 70 there is no new step, as 40 is not under 35, but from 70
// straight to -70 there is, being a push the other way. Pads are tracked apart, so pulling out pad
// 7 leaves pad 3 steering down. Keys and pads together are held to 100, so a full stick on top of
// Right changes no steering.
INSTANTIATE_TEST_SUITE_P(
    Gamepad, Translation,
    ::testing::Values(
        Sequence{"ButtonsAShouldersStartAndBack",
                 {{padButton(0, padButtons::a), "activate"},
                  {padButton(0, padButtons::leftShoulder), "previous"},
                  {padButton(0, padButtons::rightShoulder), "next"},
                  {padButton(0, padButtons::start), "start"},
                  {padButton(0, padButtons::back), "quit"},
                  {padButton(0, 1), ""},
                  {padButton(0, 3), ""}}},
        // One step per push past 60, again only after coming back under 35; the dead zone is 25.
        Sequence{"StickStepsWithHysteresisAndSteersPastTheDeadZone",
                 {{padAxis(0, sf::Joystick::X, 20.f), ""},
                  {padAxis(0, sf::Joystick::X, 62.5f), "move-right steer(50,0)"},
                  {padAxis(0, sf::Joystick::X, 100.f), "steer(100,0)"},
                  {padAxis(0, sf::Joystick::X, 40.f), "steer(20,0)"},
                  {padAxis(0, sf::Joystick::X, 70.f), "steer(60,0)"},
                  {padAxis(0, sf::Joystick::X, 10.f), "steer(0,0)"},
                  {padAxis(0, sf::Joystick::X, 70.f), "move-right steer(60,0)"},
                  {padAxis(0, sf::Joystick::X, -70.f), "move-left steer(-60,0)"},
                  {padAxis(0, sf::Joystick::Y, -100.f), "move-up steer(-60,-100)"},
                  {padAxis(0, sf::Joystick::Z, 100.f), ""}}},
        Sequence{"DPadAxesAreStepsAndFullSteering",
                 {{padAxis(0, sf::Joystick::PovX, -100.f), "move-left steer(-100,0)"},
                  {padAxis(0, sf::Joystick::PovX, 0.f), "steer(0,0)"},
                  {padAxis(0, sf::Joystick::PovY, 100.f), "move-down steer(0,100)"},
                  {padAxis(0, sf::Joystick::PovY, -100.f), "move-up steer(0,-100)"},
                  {padAxis(0, sf::Joystick::PovY, 0.f), "steer(0,0)"}}},
        // A pad plugged in mid-game needs nothing but its own events; one pulled out stops steering.
        Sequence{"PadsPluggedInLateWorkAtOnceAndPulledOutOnesLetGo",
                 {{padPlugged(5, true), ""},
                  {padButton(5, padButtons::a), "activate"},
                  {padAxis(7, sf::Joystick::PovX, 100.f), "move-right steer(100,0)"},
                  {padAxis(3, sf::Joystick::Y, 100.f), "move-down steer(100,100)"},
                  {padPlugged(7, false), "steer(0,100)"},
                  {padAxis(sf::Joystick::Count, sf::Joystick::X, 100.f), ""},
                  {padButton(sf::Joystick::Count, padButtons::a), "activate"}}},
        Sequence{"KeysAndPadsTogetherStayWithinFullSpeed",
                 {{keyPress(sf::Keyboard::Right), "move-right steer(100,0)"},
                  {padAxis(1, sf::Joystick::X, 100.f), "move-right"},
                  {keyRelease(sf::Keyboard::Right), ""},
                  {padAxis(1, sf::Joystick::X, 0.f), "steer(0,0)"}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

} // namespace
