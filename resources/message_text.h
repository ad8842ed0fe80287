#pragma once

// What the program says about a damaged file stays short: quoted pieces of it are cut and
// made printable, and one file gives at most a few lines, however much is wrong with it.

#include <iosfwd>
#include <string>
#include <string_view>

// `text` as it may reach a terminal: valid UTF-8 kept, and each control character (ESC, line
// breaks, DEL, the C1 codes) and each byte that is not part of valid UTF-8 shown as '?', so a
// message stays on its own line and no terminal escape from outside is ever echoed.
[[nodiscard]] std::string printable(std::string_view text);
// printable(text) cut to at most sixty bytes, never inside a character, and "..." when cut.
[[nodiscard]] std::string excerpt(std::string_view text);

// The lines about one file: the first `lines` are written as they come, the rest only counted.
class MessageBudget final {
public:
    MessageBudget(std::ostream& out, int lines);
    MessageBudget(const MessageBudget&) = delete;
    MessageBudget& operator=(const MessageBudget&) = delete;

    // Writes `line` and a line break while the budget lasts.
    void say(const std::string& line);
    // One line "<prefix>... and N more <what>" when any were held back.
    void sayHeldBack(const std::string& prefix, const std::string& what);
    [[nodiscard]] long heldBack() const { return heldBack_; }

private:
    std::ostream& out_;
    int left_;
    long heldBack_ = 0;
};
