#include "resources/library_messages.h"

#include <SFML/System/Err.hpp>

namespace {

std::mutex redirection;

} // namespace

LibraryMessages::LibraryMessages() : lock_(redirection), previous_(sf::err().rdbuf(&caught_)) {}

LibraryMessages::~LibraryMessages()
{
    sf::err().rdbuf(previous_);
}

std::string LibraryMessages::firstLine() const
{
    const std::string text = caught_.str();
    return text.substr(0, text.find('\n'));
}

std::string LibraryMessages::explain(const std::string& why) const
{
    const std::string said = firstLine();
    return said.empty() ? why : why + ": " + said;
}
