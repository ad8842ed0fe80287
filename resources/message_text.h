#pragma once

// What the program says about a damaged file stays short: quoted pieces of it are cut and
// made printable, and one file gives at most a few lines, however much is wrong with it.

#include <iosfwd>
#include <string>
#include <string_view>

// At most sixty characters of `text` for a message, control characters shown as '?'
// (so a message stays on its own line and no terminal escape is ever echoed) and "..." when cut.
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
