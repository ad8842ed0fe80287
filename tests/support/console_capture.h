#pragma once

#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

// Swaps a standard stream's buffer for a string buffer while alive. The real standard streams
// take writes from several threads at once (the loader and the frame both print), so the
// capture locks every write as they do.
class ConsoleCapture final {
public:
    explicit ConsoleCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(&captured_)) {}
    ~ConsoleCapture() { stream_.rdbuf(saved_); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    [[nodiscard]] std::string text() const { return captured_.text(); }
    void clear() { captured_.clear(); }

private:
    // Unbuffered, so every character goes through the locked calls below.
    class LockedStringBuffer final : public std::streambuf {
    public:
        [[nodiscard]] std::string text() const
        {
            std::lock_guard<std::mutex> lock(mutex_);
            return text_;
        }
        void clear()
        {
            std::lock_guard<std::mutex> lock(mutex_);
            text_.clear();
        }

    protected:
        int_type overflow(int_type c) override
        {
            if (traits_type::eq_int_type(c, traits_type::eof()))
                return traits_type::not_eof(c);
            std::lock_guard<std::mutex> lock(mutex_);
            text_.push_back(traits_type::to_char_type(c));
            return c;
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            std::lock_guard<std::mutex> lock(mutex_);
            text_.append(s, static_cast<std::size_t>(n));
            return n;
        }

    private:
        mutable std::mutex mutex_;
        std::string text_;
    };

    std::ostream& stream_;
    LockedStringBuffer captured_;
    std::streambuf* saved_;
};
