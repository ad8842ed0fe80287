#include "app/input_translator.h"

#include <algorithm>
#include <cmath>

namespace {

// Stick readings below this (of 100) are the stick resting off-centre, not a push.
constexpr float deadZone = 25.f;
// A push counts as one step past this, and again only after coming back under the release.
constexpr float stepThreshold = 60.f;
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

int arrowIndex(sf::Keyboard::Key code)
{
    switch (code) {
    case sf::Keyboard::Left: return static_cast<int>(Direction::Left);
    case sf::Keyboard::Right: return static_cast<int>(Direction::Right);
    case sf::Keyboard::Up: return static_cast<int>(Direction::Up);
    case sf::Keyboard::Down: return static_cast<int>(Direction::Down);
    default: return -1;
    }
}

// -1..1 beyond the dead zone.
float deflection(float reading)
{
    const float size = std::fabs(reading);
    if (!(size > deadZone))
        return 0.f;
    const float past = std::min((size - deadZone) / (100.f - deadZone), 1.f);
    return reading < 0.f ? -past : past;
}

} // namespace

InputTranslator::Intents InputTranslator::translate(const sf::Event& event)
{
    Intents out;
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (event.key.code == sf::Keyboard::Tab)
            out.push(intentOf(event.key.shift ? IntentKind::Previous : IntentKind::Next));
        else if (event.key.code == sf::Keyboard::Return || event.key.code == sf::Keyboard::Space)
            out.push(intentOf(IntentKind::Activate));
        else
            keyDirection(event.key, true, out);
        break;
    case sf::Event::KeyReleased:
        keyDirection(event.key, false, out);
        break;
    case sf::Event::LostFocus:
        // The releases of keys held while the window loses focus never arrive.
        heldKeys = {};
        steerIfChanged(out);
        break;
    case sf::Event::JoystickButtonPressed:
        if (event.joystickButton.button == buttonA)
            out.push(intentOf(IntentKind::Activate));
        else if (event.joystickButton.button == buttonLeftShoulder)
            out.push(intentOf(IntentKind::Previous));
        else if (event.joystickButton.button == buttonRightShoulder)
            out.push(intentOf(IntentKind::Next));
        else if (event.joystickButton.button == buttonStart)
            out.push(intentOf(IntentKind::Skip));
        else if (event.joystickButton.button == buttonBack)
            out.push(intentOf(IntentKind::Quit));
        break;
    case sf::Event::JoystickMoved:
        padAxis(event.joystickMove, out);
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

void InputTranslator::keyDirection(const sf::Event::KeyEvent& key, bool pressed, Intents& out)
{
    const int index = arrowIndex(key.code);
    if (index < 0)
        return;
    bool& held = heldKeys[static_cast<std::size_t>(index)];
    if (pressed)
        out.push(moveOf(static_cast<Direction>(index), held));
    held = pressed;
    steerIfChanged(out);
}

void InputTranslator::padAxis(const sf::Event::JoystickMoveEvent& move, Intents& out)
{
    if (move.joystickId >= pads.size())
        return;
    Pad& pad = pads[move.joystickId];
    Axis* axis = nullptr;
    bool horizontal = true;
    const float reading = move.position;
    switch (move.axis) {
    case sf::Joystick::X: axis = &pad.stickX; break;
    case sf::Joystick::Y: axis = &pad.stickY; horizontal = false; break;
    case sf::Joystick::PovX: axis = &pad.povX; break;
    // SFML on Linux passes the D-pad's vertical axis on as the kernel gives it: down positive, like the stick.
    case sf::Joystick::PovY: axis = &pad.povY; horizontal = false; break;
    default: return;
    }
    axis->value = deflection(reading);
    const float size = std::fabs(reading);
    const int side = reading < 0.f ? -1 : 1;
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
    sf::Vector2f sum(held(Direction::Right) - held(Direction::Left), held(Direction::Down) - held(Direction::Up));
    for (const Pad& pad : pads) {
        sum.x += pad.stickX.value + pad.povX.value;
        sum.y += pad.stickY.value + pad.povY.value;
    }
    return {std::clamp(sum.x, -1.f, 1.f), std::clamp(sum.y, -1.f, 1.f)};
}

void InputTranslator::steerIfChanged(Intents& out)
{
    const sf::Vector2f now = steering();
    if (now == lastSteering)
        return;
    lastSteering = now;
    PlayerIntent intent = intentOf(IntentKind::Steer);
    intent.steering = now;
    out.push(intent);
}
