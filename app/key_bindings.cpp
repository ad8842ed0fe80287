/*
 * Answers lookups in the bindings table and builds the help rows from it. Each lookup scans from
 * the top and returns a pointer to the first matching row, or null, so row order decides between
 * overlapping rows. The rows are constants, so those pointers stay valid for the whole run.
 * helpRows() joins the same table to the action descriptions, so a control added to the table
 * shows up in the help too.
 */
#include "app/key_bindings.h"


namespace {

// What each action does, as --help says it; in the order --help lists them.
const struct {
    Action action;
    const char* does;
} actionHelp[] = {
    {Action::Next, "focus the next clickable thing"},
    {Action::Previous, "focus the previous clickable thing"},
    {Action::Move, "move the focus ring that way; on the cat planet, move the pointer"},
    {Action::Activate, "start; click the thing in the focus ring; go on in the cut scene"},
    {Action::Skip, "skip the planet you are on"},
    {Action::Start, "start; skip the planet you are on"},
    {Action::Fullscreen, "fullscreen on or off"},
    {Action::Mute, "sound off or on"},
    {Action::VolumeDown, "master volume a tenth down"},
    {Action::VolumeUp, "master volume a tenth up"},
    {Action::Quit, "quit (so does the window's close button)"},
};

bool modifierHeld(Modifier modifier, const sf::Event::KeyEvent& key)
{
    switch (modifier) {
    case Modifier::Any: return true;
    case Modifier::Shift: return key.shift;
    case Modifier::Alt: return key.alt;
    }
    return false;
}

} // namespace

const char* whatItDoes(Action action)
{
    for (const auto& help : actionHelp)
        if (help.action == action)
            return help.does;
    return "";
}

const Binding* bindingForKey(const sf::Event::KeyEvent& key)
{
    // Shift+Tab stops at the Shift row and gives Previous; a plain Tab fails there and goes on to
    // the Any row, giving Next. With the two rows swapped, the Any row would catch both.
    for (const Binding& binding : bindings)
        if (binding.control == Control::Key && binding.code == key.code && modifierHeld(binding.modifier, key))
            return &binding;
    return nullptr;
}

const Binding* bindingForKeyPress(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed ? bindingForKey(event.key) : nullptr;
}

const Binding* bindingForPadButton(unsigned button)
{
    for (const Binding& binding : bindings)
        if (binding.control == Control::PadButton && binding.code == static_cast<int>(button))
            return &binding;
    return nullptr;
}

const Binding* bindingForPadAxis(sf::Joystick::Axis axis)
{
    for (const Binding& binding : bindings)
        if (binding.control == Control::PadAxis && binding.code == axis)
            return &binding;
    return nullptr;
}

std::vector<HelpRow> helpRows()
{
    std::vector<HelpRow> rows{{"mouse", mouseHelp}};
    for (const auto& help : actionHelp) {
        HelpRow row{"", help.does};
        const char* last = "";
        for (const Binding& binding : bindings) {
            // The stick's and the D-pad's two axes are one control each.
            if (binding.action != help.action || std::string(binding.name) == last)
                continue;
            row.controls += (row.controls.empty() ? "" : ", ") + std::string(binding.name);
            last = binding.name;
        }
        rows.push_back(row);
    }
    return rows;
}
