#pragma once

// A file opened for reading through the system: only a regular file opens, and opening
// never blocks, so a directory, FIFO, pipe, device or dangling link never reaches a decoder.

#include <cstddef>
#include <cstdint>
#include <string>

class ReadableFile final {
public:
    ReadableFile() = default;
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // `path` is UTF-8. False when it is missing or not a regular file; `failure` then says
    // which: "is a directory", "is not a regular file" or the system's own words.
    [[nodiscard]] bool open(const std::string& path, std::string& failure);
    void close();
    [[nodiscard]] bool isOpen() const { return handle_ != closed; }
    // The size when it was opened.
    [[nodiscard]] std::int64_t size() const { return size_; }

    // Up to `size` bytes from `offset`, without moving any shared position: the count read,
    // 0 at the end, -1 on an error with `failure` saying what it was.
    [[nodiscard]] std::int64_t readAt(std::int64_t offset, void* data, std::size_t size, std::string& failure);

private:
    static constexpr std::intptr_t closed = -1;
    // A descriptor on POSIX, a HANDLE on Windows.
    std::intptr_t handle_ = closed;
    std::int64_t size_ = 0;
};
