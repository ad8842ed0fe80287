#pragma once

// SFML writes its complaints about a file to sf::err() without naming the file. While one of
// these lives, what SFML writes from this thread is caught instead, so the caller can report it
// on one line of its own that names the file; other threads' messages go on as before.

#include <string>

class LibraryMessages final {
public:
    LibraryMessages();
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    // The first line SFML wrote, without its line break and made printable; empty if it wrote nothing.
    [[nodiscard]] std::string firstLine() const;
    // Everything SFML wrote, as it wrote it.
    [[nodiscard]] const std::string& caught() const { return caught_; }
    // `why`, followed by what SFML said when it said anything: "why: SFML's words".
    [[nodiscard]] std::string explain(const std::string& why) const;

private:
    std::string caught_;
    std::string* previous_;
};
