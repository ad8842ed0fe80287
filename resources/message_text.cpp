#include "resources/message_text.h"

#include <ostream>

namespace {

// Longest piece of a file quoted in a message, so a one-line file cannot flood the console.
constexpr std::size_t excerptLength = 60;

// The length of the well-formed UTF-8 character `text` starts with (its code point in `code`),
// or 0 when it starts with a byte that begins none: a stray continuation, an overlong form,
// a surrogate, a value past U+10FFFF or a character cut short.
std::size_t characterLength(std::string_view text, char32_t& code)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    char32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, lowest = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, lowest = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// C0, DEL and C1: the codes a terminal acts on instead of showing.
bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

// Appends the printable form of `text` to `shown` while it stays within `room` bytes;
// returns how many bytes of `text` that took.
std::size_t appendPrintable(std::string_view text, std::size_t room, std::string& shown)
{
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        const std::size_t length = characterLength(text.substr(at), code);
        const bool kept = length > 0 && !isControl(code);
        const std::size_t width = kept ? length : 1;
        if (shown.size() + width > room)
            break;
        if (kept)
            shown.append(text.substr(at, length));
        else
            shown.push_back('?');
        // A control is one '?', a stray byte another.
        at += length > 0 ? length : 1;
    }
    return at;
}

} // namespace

std::string printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    appendPrintable(text, text.size(), shown);
    return shown;
}

std::string excerpt(std::string_view text)
{
    std::string shown;
    if (appendPrintable(text, excerptLength, shown) < text.size())
        shown += "...";
    return shown;
}

MessageBudget::MessageBudget(std::ostream& out, int lines) : out_(out), left_(lines) {}

void MessageBudget::say(const std::string& line)
{
    if (left_ <= 0) {
        ++heldBack_;
        return;
    }
    --left_;
    out_ << line << "\n";
}

void MessageBudget::sayHeldBack(const std::string& prefix, const std::string& what)
{
    if (heldBack_ > 0)
        out_ << prefix << "... and " << heldBack_ << " more " << what << "\n";
}
