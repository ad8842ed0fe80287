#pragma once

// Whether there is a desktop to open a window on, and what happens when it goes away.

#include <memory>
#include <string>

// Held open while the game runs: on X, a display whose only client leaves may reset under
// the window's own connection.
class DisplayCheck final {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    [[nodiscard]] bool available() const;
    // The one line for a player without a desktop.
    [[nodiscard]] std::string problem() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

// From now on, losing the window or the display (on X, another client destroys the window
// or kills the connection) says so in one line on standard error and calls `leave` with
// status 1, instead of the system's own exit.
void onDisplayLost(void (*leave)(int status));
