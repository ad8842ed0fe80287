#pragma once

// Every key and pad control of the program, in one table: the input translator, the comfort
// keys, the close on Escape and the skip on S all read it, and --help is written from it.

#include "game/player_intent.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <string>
#include <vector>

enum class Action : int {
    Next,       // focus the next clickable thing
    Previous,   // focus the previous one
    Move,       // focus the nearest one that way; on the cat planet, move the pointer
    Activate,   // start; click the focused thing; go on in the cut scene
    Skip,       // give up the planet
    Start,      // start on the title; give up the planet while playing
    Quit,       // end the program
    Fullscreen, // switch fullscreen on or off
    Mute,       // sound off or on
    VolumeDown, // master volume a step down
    VolumeUp,   // master volume a step up
};

enum class Control : int { Key, PadButton, PadAxis };
// A key binding that asks for a modifier matches only with it held; Any matches with or without.
enum class Modifier : int { Any, Shift, Alt };

struct Binding {
    Control control;
    // The sf::Keyboard::Key, the pad's button number or the sf::Joystick::Axis.
    int code;
    Modifier modifier;
    Action action;
    // Move: which way a key goes; for an axis, Right for a horizontal one and Down for a vertical one.
    Direction direction;
    // As --help and the manual page name it; rows of one action with one name are listed once.
    const char* name;
};

// Pad buttons, in the common layout.
namespace padButtons {
inline constexpr int a = 0;
inline constexpr int leftShoulder = 4;
inline constexpr int rightShoulder = 5;
inline constexpr int back = 6;
inline constexpr int start = 7;
} // namespace padButtons

// Looked up top to bottom: a row with a modifier comes before the same key without one.
inline constexpr Binding bindings[] = {
    {Control::Key, sf::Keyboard::Tab, Modifier::Shift, Action::Previous, Direction::Right, "Shift+Tab"},
    {Control::Key, sf::Keyboard::Tab, Modifier::Any, Action::Next, Direction::Right, "Tab"},
    {Control::Key, sf::Keyboard::Left, Modifier::Any, Action::Move, Direction::Left, "arrows"},
    {Control::Key, sf::Keyboard::Right, Modifier::Any, Action::Move, Direction::Right, "arrows"},
    {Control::Key, sf::Keyboard::Up, Modifier::Any, Action::Move, Direction::Up, "arrows"},
    {Control::Key, sf::Keyboard::Down, Modifier::Any, Action::Move, Direction::Down, "arrows"},
    {Control::Key, sf::Keyboard::F11, Modifier::Any, Action::Fullscreen, Direction::Right, "F11"},
    {Control::Key, sf::Keyboard::Enter, Modifier::Alt, Action::Fullscreen, Direction::Right, "Alt+Enter"},
    {Control::Key, sf::Keyboard::Enter, Modifier::Any, Action::Activate, Direction::Right, "Enter"},
    {Control::Key, sf::Keyboard::Space, Modifier::Any, Action::Activate, Direction::Right, "Space"},
    {Control::Key, sf::Keyboard::S, Modifier::Any, Action::Skip, Direction::Right, "S"},
    {Control::Key, sf::Keyboard::Escape, Modifier::Any, Action::Quit, Direction::Right, "Escape"},
    {Control::Key, sf::Keyboard::M, Modifier::Any, Action::Mute, Direction::Right, "M"},
    {Control::Key, sf::Keyboard::Hyphen, Modifier::Any, Action::VolumeDown, Direction::Right, "-"},
    {Control::Key, sf::Keyboard::Subtract, Modifier::Any, Action::VolumeDown, Direction::Right, "keypad -"},
    {Control::Key, sf::Keyboard::Equal, Modifier::Any, Action::VolumeUp, Direction::Right, "+"},
    {Control::Key, sf::Keyboard::Add, Modifier::Any, Action::VolumeUp, Direction::Right, "keypad +"},
    {Control::PadAxis, sf::Joystick::X, Modifier::Any, Action::Move, Direction::Right, "pad stick"},
    {Control::PadAxis, sf::Joystick::Y, Modifier::Any, Action::Move, Direction::Down, "pad stick"},
    {Control::PadAxis, sf::Joystick::PovX, Modifier::Any, Action::Move, Direction::Right, "pad D-pad"},
    // SFML on Linux passes the D-pad's vertical axis on as the kernel gives it: down positive, like the stick.
    {Control::PadAxis, sf::Joystick::PovY, Modifier::Any, Action::Move, Direction::Down, "pad D-pad"},
    {Control::PadButton, padButtons::a, Modifier::Any, Action::Activate, Direction::Right, "pad A"},
    {Control::PadButton, padButtons::leftShoulder, Modifier::Any, Action::Previous, Direction::Right, "pad LB"},
    {Control::PadButton, padButtons::rightShoulder, Modifier::Any, Action::Next, Direction::Right, "pad RB"},
    {Control::PadButton, padButtons::start, Modifier::Any, Action::Start, Direction::Right, "pad Start"},
    {Control::PadButton, padButtons::back, Modifier::Any, Action::Quit, Direction::Right, "pad Back"},
};

// The binding of a pressed or released key (modifiers as the event has them), a pad button
// or a pad axis; null when it is bound to nothing.
[[nodiscard]] const Binding* bindingForKey(const sf::Event::KeyEvent& key);
[[nodiscard]] const Binding* bindingForPadButton(unsigned button);
[[nodiscard]] const Binding* bindingForPadAxis(sf::Joystick::Axis axis);
// The action of a key press event; none for anything else.
[[nodiscard]] const Binding* bindingForKeyPress(const sf::Event& event);

// One line of --help: every control bound to an action, and what the action does.
struct HelpRow {
    std::string controls;
    const char* does;
};
// What an action does, as --help says it.
[[nodiscard]] const char* whatItDoes(Action action);
inline constexpr const char* mouseHelp = "click the start button, then the things on each planet";
// In the order --help lists them: the mouse first, then one row per action.
[[nodiscard]] std::vector<HelpRow> helpRows();
