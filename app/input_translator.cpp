/*
 * Turns one SFML event at a time into a short list of player intents. translate() looks the
 * control up in the bindings table and hands moves to keyDirection() or padAxis(), which update
 * the held state, while other bound actions go straight to push(). A move can yield two intents
 * from one event: the discrete step first, then a Steer from steerIfChanged() if the combined
 * state differs from the one last reported. Held keys, pad axes and the last steering persist
 * between calls, so events must be fed in the order they arrived.
 */
#include "app/input_translator.h"

#include "app/key_bindings.h"

#include <algorithm>
#include <cmath>

namespace {

// Stick readings below this (of 100) are the stick resting off-centre, not a push.
constexpr float deadZone = 25.f;
// A push counts as one step past this, and again only after coming back under the release.
constexpr float stepThreshold = 60.f;
// The gap below the threshold keeps a trembling stick from stepping repeatedly: readings of 62,
// 55, 62 give one step, while 62, 30, 62 give two.
constexpr float stepRelease = 35.f;

PlayerIntent intentOf(IntentKind kind)
{
    PlayerIntent intent;
    intent.kind = kind;
    return intent;
}

PlayerIntent moveOf(Direction direction, bool repeat)
{
    PlayerIntent intent = intentOf(IntentKind::Move);
    intent.direction = direction;
    intent.repeat = repeat;
    return intent;
}

// The intent a bound action means to the game; false for the shell's own (the comfort keys).
bool intentKindOf(Action action, IntentKind& kind)
{
    switch (action) {
    case Action::Next: kind = IntentKind::Next; return true;
    case Action::Previous: kind = IntentKind::Previous; return true;
    case Action::Activate: kind = IntentKind::Activate; return true;
    case Action::Skip: kind = IntentKind::Skip; return true;
    case Action::Start: kind = IntentKind::Start; return true;
    case Action::Quit: kind = IntentKind::Quit; return true;
    case Action::Move:
    case Action::Fullscreen:
    case Action::Mute:
    case Action::VolumeDown:
    case Action::VolumeUp: return false;
    }
    return false;
}

// -1..1 beyond the dead zone.
float deflection(float reading)
{
    const float size = std::fabs(reading);
    // Negated so that a NaN reading counts as rest too.
    if (!(size > deadZone))
        return 0.f;
    // Rescaled so that steering grows from nothing at the edge of the dead zone instead of
    // jumping: 25 gives 0, 62.5 gives 0.5 and 100 gives 1.
    const float past = std::min((size - deadZone) / (100.f - deadZone), 1.f);
    return reading < 0.f ? -past : past;
}

} // namespace

InputTranslator::Intents InputTranslator::translate(const sf::Event& event)
{
    Intents out;
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        if (const Binding* binding = bindingForKey(event.key)) {
            const bool pressed = event.type == sf::Event::KeyPressed;
            if (binding->action == Action::Move)
                keyDirection(binding->direction, pressed, out);
            else if (pressed)
                push(binding->action, out);
        }
        break;
    case sf::Event::LostFocus:
        // The releases of keys held while the window loses focus never arrive.
        heldKeys = {};
        // Only the keys were cleared, so a stick that is still pushed goes on steering.
        steerIfChanged(out);
        break;
    case sf::Event::JoystickButtonPressed:
        if (const Binding* binding = bindingForPadButton(event.joystickButton.button))
            push(binding->action, out);
        break;
    case sf::Event::JoystickMoved:
        if (const Binding* binding = bindingForPadAxis(event.joystickMove.axis))
            padAxis(event.joystickMove, binding->direction == Direction::Right, out);
        break;
    case sf::Event::JoystickConnected:
    case sf::Event::JoystickDisconnected:
        // A pad pulled out mid-push must not keep steering; a new one starts at rest.
        if (event.joystickConnect.joystickId < pads.size()) {
            pads[event.joystickConnect.joystickId] = Pad{};
            steerIfChanged(out);
        }
        break;
    default:
        break;
    }
    return out;
}

void InputTranslator::push(Action action, Intents& out)
{
    // Left unset when intentKindOf() returns false, so it may be read only after a true result.
    IntentKind kind;
    if (intentKindOf(action, kind))
        out.push(intentOf(kind));
}

void InputTranslator::keyDirection(Direction direction, bool pressed, Intents& out)
{
    // The direction's numeric value is the index, so it must stay within the four slots of
    // heldKeys.
    bool& held = heldKeys[static_cast<std::size_t>(direction)];
    // held still has the state before this event: the first press goes out with repeat false, and
    // further presses without a release in between with repeat true. Updating held earlier would
    // mark every press as a repeat.
    if (pressed)
        out.push(moveOf(direction, held));
    held = pressed;
    steerIfChanged(out);
}

void InputTranslator::padAxis(const sf::Event::JoystickMoveEvent& move, bool horizontal, Intents& out)
{
    if (move.joystickId >= pads.size())
        return;
    Pad& pad = pads[move.joystickId];
    Axis* axis = nullptr;
    const float reading = move.position;
    switch (move.axis) {
    case sf::Joystick::X: axis = &pad.stickX; break;
    case sf::Joystick::Y: axis = &pad.stickY; break;
    case sf::Joystick::PovX: axis = &pad.povX; break;
    case sf::Joystick::PovY: axis = &pad.povY; break;
    // An axis without a slot in Pad is ignored, even if the table binds it.
    default: return;
    }
    // Steering takes the rescaled value, but the step logic below works on the raw reading: a
    // stick at 40 steers by 0.2 without making a step.
    axis->value = deflection(reading);
    const float size = std::fabs(reading);
    const int side = reading < 0.f ? -1 : 1;
    // The latch stores the side, so a flick from +70 straight to -70 steps right and then left
    // without passing through the release. Between 35 and 60 the latch keeps its value.
    if (size >= stepThreshold && axis->latched != side) {
        axis->latched = side;
        const Direction direction = horizontal ? (side < 0 ? Direction::Left : Direction::Right)
                                               : (side < 0 ? Direction::Up : Direction::Down);
        out.push(moveOf(direction, false));
    } else if (!(size >= stepRelease)) {
        axis->latched = 0;
    }
    steerIfChanged(out);
}

sf::Vector2f InputTranslator::steering() const
{
    auto held = [this](Direction d) { return heldKeys[static_cast<std::size_t>(d)] ? 1.f : 0.f; };
    // Opposite keys cancel out, and all sources are added before the clamp: Right held with a
    // stick at -0.5 steers by 0.5, and with a stick at +1 it stays at 1.
    sf::Vector2f sum(held(Direction::Right) - held(Direction::Left), held(Direction::Down) - held(Direction::Up));
    for (const Pad& pad : pads) {
        sum.x += pad.stickX.value + pad.povX.value;
        sum.y += pad.stickY.value + pad.povY.value;
    }
    return {std::clamp(sum.x, -1.f, 1.f), std::clamp(sum.y, -1.f, 1.f)};
}

void InputTranslator::steerIfChanged(Intents& out)
{
    // An exact comparison is enough to drop key repeats and stick movement inside the dead zone,
    // which leave the sum as it was.
    const sf::Vector2f now = steering();
    if (now == lastSteering)
        return;
    lastSteering = now;
    PlayerIntent intent = intentOf(IntentKind::Steer);
    intent.steering = now;
    out.push(intent);
}
