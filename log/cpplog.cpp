/*
 * Builds one log line per LogMessage in a fixed character array and passes it to a logger. The
 * constructor stamps the record with position and time and writes the prefix, callers stream their
 * text after it, and the destructor closes the line and calls emit, whose answer decides who
 * deletes the record. The clock is one atomic pointer shared by the whole process.
 */
#include "log/cpplog.h"

#include "platform/utc_time.h"

#include <atomic>
#include <cstring>
#include <iomanip>

namespace cpplog {

namespace {

std::time_t systemTime()
{
    return std::time(nullptr);
}

std::atomic<WallClock> wallClock{&systemTime};

} // namespace

WallClock setWallClock(WallClock clock)
{
    // A null clock puts the system clock back, so the stored pointer is never null and LogMessage
    // can call it unchecked.
    return wallClock.exchange(clock ? clock : &systemTime);
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case Trace: return "TRACE";
    case Debug: return "DEBUG";
    case Info: return "INFO";
    case Warn: return "WARN";
    case Error: return "ERROR";
    case Fatal: return "FATAL";
    }
    return "OTHER";
}

const char* fileNameOf(const char* sourcePath)
{
    if (const char* slash = std::strrchr(sourcePath, '/'))
        return slash + 1;
    if (const char* backslash = std::strrchr(sourcePath, '\\'))
        return backslash + 1;
    return sourcePath;
}

FixedTextBuffer::FixedTextBuffer(char* text, std::size_t capacity) : text_(text), capacity_(capacity)
{
    // The last two places are kept for the closing line break and the NUL.
    setp(text_, text_ + (capacity_ - 2));
}

void FixedTextBuffer::finishLine()
{
    // Text stops at capacity - 2: with 20000 places, at most 19998 characters, so both writes
    // below fit.
    char* end = pptr();
    if (end == text_ || end[-1] != '\n')
        *end++ = '\n';
    *end = '\0';
}

LogStream::LogStream(char* text, std::size_t capacity) : std::ostream(nullptr), buffer_(text, capacity)
{
    // The base is built before buffer_, so it starts with a null buffer and badbit set; rdbuf
    // attaches the buffer and clears that state.
    rdbuf(&buffer_);
}

LogData::LogData(LogLevel logLevel) : stream(text, textCapacity), level(logLevel) {}

bool OstreamLogger::emit(LogData* data)
{
    *stream_ << data->text << std::flush;
    return true;
}

LogMessage::LogMessage(const char* sourcePath, std::uint32_t line, LogLevel level, BaseLogger* logger)
    : logger_(logger), data_(new LogData(level))
{
    data_->sourcePath = sourcePath ? sourcePath : "";
    data_->sourceFile = fileNameOf(data_->sourcePath);
    data_->line = line;
    const std::time_t now = wallClock.load()();
    data_->timeStamp = static_cast<std::int64_t>(now);
    data_->utcTime = utcTime(now);

    std::ostream& out = data_->stream;
    out << std::setfill(' ') << std::left << std::dec << std::setw(5) << levelName(level) << " - "
        << data_->sourceFile << "(" << line << "): ";
}

LogMessage::~LogMessage()
{
    flush();
    if (deleteData_)
        delete data_;
}

void LogMessage::flush()
{
    if (flushed_)
        return;
    data_->stream.finishLine();
    // Without a logger nobody can take the record, so it stays ours to delete.
    deleteData_ = logger_ ? logger_->emit(data_) : true;
    flushed_ = true;
}

} // namespace cpplog
