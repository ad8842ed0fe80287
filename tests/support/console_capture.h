#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Swaps a standard stream's buffer for a string buffer while alive.
class ConsoleCapture final {
public:
    explicit ConsoleCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(captured_.rdbuf())) {}
    ~ConsoleCapture() { stream_.rdbuf(saved_); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    [[nodiscard]] std::string text() const { return captured_.str(); }
    void clear() { captured_.str(std::string()); }

private:
    std::ostream& stream_;
    std::ostringstream captured_;
    std::streambuf* saved_;
};
