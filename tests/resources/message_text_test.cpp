// What reaches the terminal from outside: valid UTF-8 as it is, everything a terminal would act
// on or cannot show as '?', and a quoted piece cut short between two characters.
#include "resources/message_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Printable, KeepsValidUtf8AndShowsControlsAndStrayBytesAsQuestionMarks)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain ascii ~!", "plain ascii ~!"},
        {"Zo\xc3\xab \xe2\x80\xa6 \xf0\x9f\x8c\x8d", "Zo\xc3\xab \xe2\x80\xa6 \xf0\x9f\x8c\x8d"},
        // A terminal's own codes: ESC (a colour, a title, a clear screen), BEL, line breaks, DEL.
        {"\x1b[31mred\x1b[0m", "?[31mred?[0m"},
        {"\x1b]0;title\x07", "?]0;title?"},
        {"one\ntwo\rthree\tfour\x7f", "one?two?three?four?"},
        {std::string("nul\0here", 8), "nul?here"},
        // C1 controls written as UTF-8 (CSI is U+009B) are one '?' each.
        {"\xc2\x9b""31m \xc2\x85", "?31m ?"},
        // Not UTF-8: Latin-1, a stray continuation, overlong forms, a surrogate, past U+10FFFF, bytes never used.
        {"caf\xe9", "caf?"},
        {"\x80x", "?x"},
        {"\xc0\xaf \xe0\x80\xaf", "?? ???"},
        {"\xed\xa0\x80", "???"},
        {"\xf4\x90\x80\x80", "????"},
        {"\xfe\xff", "??"},
        // A character cut short by the end of the text, or by another character.
        {"ab\xe2\x82", "ab??"},
        {"\xe2\x82\xc3\xa9", "??\xc3\xa9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(c.text), c.shown) << c.text;
}

TEST(Excerpt, CutsAtSixtyBytesBetweenTwoCharactersAndMarksTheCut)
{
    // Twenty-nine two-byte letters fill 58 bytes; the thirtieth would end past the sixtieth byte.
    const std::string letters = [] {
        std::string text = "a";
        for (int i = 0; i < 40; ++i)
            text += "\xc3\xab";
        return text;
    }();
    const std::string shown = excerpt(letters);
    EXPECT_EQ(shown, letters.substr(0, 59) + "...");
    EXPECT_EQ(printable(shown), shown) << "no character is split";

    // What is shown counts, not what was there: each stray byte is one byte of '?'.
    EXPECT_EQ(excerpt(std::string(70, '\xff')), std::string(60, '?') + "...");
    EXPECT_EQ(excerpt(std::string(59, 'x') + "\xe2\x80\xa6"), std::string(59, 'x') + "...");
    EXPECT_EQ(excerpt(std::string(57, 'x') + "\xe2\x80\xa6"), std::string(57, 'x') + "\xe2\x80\xa6");
}
