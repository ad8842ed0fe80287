/*
 * Checks the table of key and pad bindings from three sides: the help text built from it, the
 * order of its rows, and the lookups that turn a key, button or axis into a row. The table is
 * searched in order, so both its contents and its sequence matter.
 */
#include "app/command_line.h"
#include "app/key_bindings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

sf::Event::KeyEvent key(sf::Keyboard::Key code, bool shift = false, bool alt = false)
{
    sf::Event::KeyEvent event{};
    event.code = code;
    event.shift = shift;
    event.alt = alt;
    return event;
}

// Whether a help row's controls ("Tab, pad RB") name this one control.
bool names(const std::string& controls, const std::string& control)
{
    // Commas are added at both ends so that whole entries match, first and last included. Asking
    // for "Tab" in "Shift+Tab" finds nothing, because a plus and not a space stands before it.
    return (", " + controls + ",").find(" " + control + ",") != std::string::npos;
}

TEST(KeyBindings, HelpListsEveryBoundControlOnceOnTheLineOfWhatItDoes)
{
    const std::string help = usageText("lumivor");
    for (const Binding& binding : bindings) {
        SCOPED_TRACE(binding.name);
        int rowsNaming = 0;
        for (const HelpRow& row : helpRows()) {
            if (!names(row.controls, binding.name))
                continue;
            ++rowsNaming;
            EXPECT_STREQ(row.does, whatItDoes(binding.action));
            // The leading newline and the trailing spaces tie the match to a whole controls
            // column, not to a piece of another row.
            const std::size_t line = help.find("\n  " + row.controls + "  ");
            ASSERT_NE(line, std::string::npos);
            // The match starts on the newline before the row, so the search for the row's end
            // begins one further on. A missing description gives npos, which fails the comparison.
            EXPECT_LT(help.find(row.does, line), help.find('\n', line + 1));
        }
        EXPECT_EQ(rowsNaming, 1);
    }
}

// The expected count takes VolumeUp as the last action, numbered from zero; an action added after
// it needs this bound moved. Empty controls would mean an action with no binding.
TEST(KeyBindings, EveryActionIsBoundAndHasItsOwnHelpRow)
{
    const std::vector<HelpRow> rows = helpRows();
    // The mouse, then one row for each action.
    ASSERT_EQ(rows.size(), 1u + static_cast<std::size_t>(Action::VolumeUp) + 1u);
    for (const HelpRow& row : rows)
        EXPECT_FALSE(row.controls.empty()) << row.does;
}

// A row that an earlier one always matches first would never be reached.
TEST(KeyBindings, NoRowIsShadowedByAnEarlierOne)
{
    const Binding* end = std::end(bindings);
    // Compares each row with those before it. An earlier row that accepts any modifier hides later
    // ones for the same key, so Shift+Tab must come before such a Tab row.
    for (const Binding* later = std::begin(bindings); later != end; ++later)
        for (const Binding* earlier = std::begin(bindings); earlier != later; ++earlier)
            EXPECT_FALSE(earlier->control == later->control && earlier->code == later->code
                         && (earlier->modifier == Modifier::Any || earlier->modifier == later->modifier))
                << later->name << " is shadowed by " << earlier->name;
}

TEST(KeyBindings, KeysFindTheirRowWithTheModifiersTheyAskFor)
{
    const struct {
        sf::Event::KeyEvent key;
        const char* bound; // null: bound to nothing
    } cases[] = {
        {key(sf::Keyboard::Tab), "Tab"},
        {key(sf::Keyboard::Tab, true), "Shift+Tab"},
        {key(sf::Keyboard::Enter), "Enter"},
        {key(sf::Keyboard::Enter, true), "Enter"},
        {key(sf::Keyboard::Enter, false, true), "Alt+Enter"},
        {key(sf::Keyboard::Escape), "Escape"},
        {key(sf::Keyboard::S, true), "S"},
        {key(sf::Keyboard::Subtract), "keypad -"},
        {key(sf::Keyboard::Q), nullptr},
        {key(sf::Keyboard::Tab, false, true), "Tab"},
    };
    for (const auto& c : cases) {
        const Binding* found = bindingForKey(c.key);
        if (c.bound == nullptr) {
            // The name is read only when the check fails, and then the pointer is not null.
            EXPECT_EQ(found, nullptr) << found->name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.bound;
        EXPECT_STREQ(found->name, c.bound);
    }
    EXPECT_STREQ(bindingForPadButton(padButtons::start)->name, "pad Start");
    EXPECT_EQ(bindingForPadButton(11), nullptr);
    EXPECT_STREQ(bindingForPadAxis(sf::Joystick::PovY)->name, "pad D-pad");
    EXPECT_EQ(bindingForPadAxis(sf::Joystick::Z), nullptr);
}

} // namespace
