/*
 * Builds SFML window events by hand, so tests can feed input without a window or devices. Each
 * public function goes through ofType for the event type, then fills the part of the event that
 * belongs to that type, if it has one. SFML keeps those parts in one union, so the type and the
 * filled part must match. Nothing is kept between calls.
 */
#include "support/events.h"

namespace {

sf::Event ofType(sf::Event::EventType type)
{
    sf::Event event{};
    event.type = type;
    return event;
}

// Sets the key and shift only; a test that needs another modifier must set it on the returned
// event.
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key, bool shift)
{
    sf::Event event = ofType(type);
    event.key.code = key;
    event.key.shift = shift;
    return event;
}

sf::Event buttonEvent(sf::Event::EventType type, int x, int y, sf::Mouse::Button button)
{
    sf::Event event = ofType(type);
    event.mouseButton.button = button;
    event.mouseButton.x = x;
    event.mouseButton.y = y;
    return event;
}

} // namespace

sf::Event keyPress(sf::Keyboard::Key key, bool shift)
{
    return keyEvent(sf::Event::KeyPressed, key, shift);
}

sf::Event keyRelease(sf::Keyboard::Key key, bool shift)
{
    return keyEvent(sf::Event::KeyReleased, key, shift);
}

sf::Event mousePress(int x, int y, sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonPressed, x, y, button);
}

sf::Event mouseRelease(int x, int y, sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonReleased, x, y, button);
}

sf::Event mouseMove(int x, int y)
{
    sf::Event event = ofType(sf::Event::MouseMoved);
    event.mouseMove = {x, y};
    return event;
}

sf::Event closed()
{
    return ofType(sf::Event::Closed);
}

sf::Event focus(bool gained)
{
    return ofType(gained ? sf::Event::GainedFocus : sf::Event::LostFocus);
}

sf::Event padButton(unsigned pad, unsigned button, bool pressed)
{
    sf::Event event = ofType(pressed ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased);
    event.joystickButton = {pad, button};
    return event;
}

sf::Event padAxis(unsigned pad, sf::Joystick::Axis axis, float position)
{
    sf::Event event = ofType(sf::Event::JoystickMoved);
    event.joystickMove = {pad, axis, position};
    return event;
}

sf::Event padPlugged(unsigned pad, bool connected)
{
    // Plugging in and unplugging share the joystickConnect part, so only the type tells them
    // apart.
    sf::Event event = ofType(connected ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected);
    event.joystickConnect.joystickId = pad;
    return event;
}
