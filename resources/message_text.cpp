#include "resources/message_text.h"

#include <ostream>

namespace {

// Longest piece of a file quoted in a message, so a one-line file cannot flood the console.
constexpr std::size_t excerptLength = 60;

} // namespace

std::string excerpt(std::string_view text)
{
    std::string shown;
    for (const char c : text.substr(0, excerptLength))
        shown.push_back(static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c);
    if (text.size() > excerptLength)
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
