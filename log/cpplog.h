#pragma once

// A small logging facility: a LogMessage collects level, source position and text,
// and when the statement ends hands the finished line to a logger.
//
//   LOG(Info, logger) << "entering play state";
//   CHECK(createdRenderTexture, logger) << "Couldn't create render texture!";
//
// `level` is a bare level name (Trace .. Fatal); `logger` is a cpplog::BaseLogger*.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <ostream>
#include <streambuf>

namespace cpplog {

// Any other value is a valid LogLevel too and prints as "OTHER".
enum LogLevel : std::int32_t {
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warn = 3,
    Error = 4,
    Fatal = 5,
};

// Where log records read the wall time, so a test can pin it; returns the clock it replaces.
using WallClock = std::time_t (*)();
WallClock setWallClock(WallClock clock);

// The printed name of a level: "TRACE" .. "FATAL", "OTHER" for anything else.
[[nodiscard]] const char* levelName(LogLevel level);

// The part of a source path after its last "/", or failing that its last "\\".
[[nodiscard]] const char* fileNameOf(const char* sourcePath);

// A stream buffer over a fixed character array that never grows: text beyond the
// capacity is dropped, and room is always kept for a closing line break and NUL.
class FixedTextBuffer final : public std::streambuf {
public:
    FixedTextBuffer(char* text, std::size_t capacity);
    FixedTextBuffer(const FixedTextBuffer&) = delete;
    FixedTextBuffer& operator=(const FixedTextBuffer&) = delete;

    // Ends the text with a line break unless it already has one, then a NUL.
    void finishLine();
    [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(pptr() - pbase()); }

private:
    char* text_;
    std::size_t capacity_;
};

// An output stream writing into a LogData's text.
class LogStream final : public std::ostream {
public:
    LogStream(char* text, std::size_t capacity);
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    void finishLine() { buffer_.finishLine(); }

private:
    FixedTextBuffer buffer_;
};

// The record of one log line, handed to a logger when the line is finished.
struct LogData {
    static constexpr std::size_t textCapacity = 20000;

    explicit LogData(LogLevel logLevel);
    virtual ~LogData() = default;
    LogData(const LogData&) = delete;
    LogData& operator=(const LogData&) = delete;

    LogStream stream;
    LogLevel level;
    std::uint32_t line = 0;
    const char* sourcePath = "";
    const char* sourceFile = "";
    std::int64_t timeStamp = 0;
    std::tm utcTime = {};
    char text[textCapacity] = {};
};

class BaseLogger {
public:
    BaseLogger() = default;
    BaseLogger(const BaseLogger&) = delete;
    BaseLogger& operator=(const BaseLogger&) = delete;

    // Takes a finished record; true lets the message delete it, false means the logger kept it.
    virtual bool emit(LogData* data) = 0;
    virtual ~BaseLogger() = default;
};

// Writes each finished line to a stream it does not own, flushing after every line.
class OstreamLogger final : public BaseLogger {
public:
    explicit OstreamLogger(std::ostream& stream) : stream_(&stream) {}
    bool emit(LogData* data) override;

private:
    std::ostream* stream_;
};

// One log line: started at construction, finished and emitted at destruction.
class LogMessage {
public:
    LogMessage(const char* sourcePath, std::uint32_t line, LogLevel level, BaseLogger* logger);
    virtual ~LogMessage();
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;

    std::ostream& getStream() { return data_->stream; }

private:
    void flush();

    BaseLogger* logger_;
    LogData* data_;
    bool flushed_ = false;
    bool deleteData_ = false;
};

// Lets CHECK be one expression: `&` binds looser than `<<`, so the whole stream chain
// is the right operand and is skipped when the condition holds.
struct Voidify {
    void operator&(std::ostream&) {}
};

} // namespace cpplog

#define LOG(level, logger) \
    ::cpplog::LogMessage(__FILE__, static_cast<std::uint32_t>(__LINE__), ::cpplog::level, (logger)).getStream()

#define CHECK(condition, logger) \
    (condition) ? (void)0 : ::cpplog::Voidify() & LOG(Fatal, logger) << "Check failed: " #condition ": "
