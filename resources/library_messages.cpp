#include "resources/library_messages.h"

#include "resources/message_text.h"

#include <SFML/System/Err.hpp>

#include <streambuf>

namespace {

// Where this thread's SFML messages go while a LibraryMessages lives on it.
thread_local std::string* caughtHere = nullptr;

// Put in front of sf::err()'s own buffer once: unbuffered, so each write is routed by the
// thread making it, to that thread's catch or on to SFML's stream.
class RoutingBuffer final : public std::streambuf {
public:
    explicit RoutingBuffer(std::streambuf* onward) : onward_(onward) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (caughtHere) {
            caughtHere->push_back(traits_type::to_char_type(c));
            return c;
        }
        return onward_ ? onward_->sputc(traits_type::to_char_type(c)) : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        if (caughtHere) {
            caughtHere->append(text, static_cast<std::size_t>(count));
            return count;
        }
        return onward_ ? onward_->sputn(text, count) : count;
    }
    int sync() override { return caughtHere || !onward_ ? 0 : onward_->pubsync(); }

private:
    std::streambuf* onward_;
};

void routeOnce()
{
    // Lives as long as the program: SFML may write to its stream until the very end.
    static RoutingBuffer* const routing = [] {
        auto* buffer = new RoutingBuffer(sf::err().rdbuf());
        sf::err().rdbuf(buffer);
        return buffer;
    }();
    (void)routing;
}

} // namespace

LibraryMessages::LibraryMessages() : previous_(caughtHere)
{
    routeOnce();
    caughtHere = &caught_;
}

LibraryMessages::~LibraryMessages()
{
    caughtHere = previous_;
}

std::string LibraryMessages::firstLine() const
{
    // SFML may quote what it was given (a GL driver's or a file's own words).
    return printable(caught_.substr(0, caught_.find('\n')));
}

std::string LibraryMessages::explain(const std::string& why) const
{
    const std::string said = firstLine();
    return said.empty() ? why : why + ": " + said;
}
