/*
 * Runs the logging macros and LogMessage against in-memory loggers and compares the exact text
 * that comes out. Most tests print through an OstreamLogger into a string stream, while those that
 * inspect the record itself hand it to a logger that holds on to it. A line is delivered when its
 * message object is destroyed, normally at the end of the logging statement, so the checks follow
 * on later lines. Expected line numbers come from __LINE__ plus a fixed distance, so moving a
 * logging statement away from its __LINE__ breaks the test.
 */
#include "log/cpplog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LevelCase {
    std::int32_t value;
    const char* head;
};

class LogLineTest : public ::testing::Test {
protected:
    // Declared before streamLogger, which is built from it; members are initialised in declaration
    // order.
    std::ostringstream out;
    cpplog::OstreamLogger streamLogger{out};
    cpplog::BaseLogger* logger = &streamLogger;
};

// Keeps every record it is given, so a test can look at it after the message is gone.
class KeepingLogger final : public cpplog::BaseLogger {
public:
    bool emit(cpplog::LogData* data) override
    {
        // The unique_ptr owns the record from here on, so the test relies on false telling the
        // message not to delete it. A second record would free the first.
        kept.reset(data);
        return false;
    }
    std::unique_ptr<cpplog::LogData> kept;
};

// The file name is fixed, so renaming this source file breaks the callers. `head` must already be
// five columns wide and `text` must bring its own line break: ("INFO ", 7, "a\n") gives "INFO  -
// cpplog_test.cpp(7): a\n".
std::string expectedLine(const char* head, int line, const std::string& text)
{
    return std::string(head) + " - cpplog_test.cpp(" + std::to_string(line) + "): " + text;
}

TEST_F(LogLineTest, HeadHasLevelNameInFiveColumnsFileLineAndText)
{
    const LevelCase cases[] = {
        {0, "TRACE"}, {1, "DEBUG"}, {2, "INFO "}, {3, "WARN "},  {4, "ERROR"},
        {5, "FATAL"}, {6, "OTHER"}, {7, "OTHER"}, {-1, "OTHER"}, {1000000, "OTHER"},
    };
    for (const auto& c : cases) {
        // Each comparison covers the whole stream, so the previous case's line has to go first.
        out.str("");
        const int line = __LINE__ + 1;
        cpplog::LogMessage(__FILE__, line, static_cast<cpplog::LogLevel>(c.value), logger).getStream() << "Started Logger";
        EXPECT_EQ(out.str(), expectedLine(c.head, line, "Started Logger\n")) << "level " << c.value;
    }
}

TEST_F(LogLineTest, LogMacroNamesLevelBareAndUsesTheStatementsLine)
{
    const int line = __LINE__ + 1;
    LOG(Info, logger) << "entering play state";
    EXPECT_EQ(out.str(), expectedLine("INFO ", line, "entering play state\n"));

    out.str("");
    const int warnLine = __LINE__ + 1;
    LOG(Warn, logger) << "a" << 'b' << std::string("c");
    EXPECT_EQ(out.str(), expectedLine("WARN ", warnLine, "abc\n"));
}

TEST_F(LogLineTest, NumbersAfterTheHeadAreDecimalAndUnpadded)
{
    const int line = __LINE__ + 1;
    LOG(Debug, logger) << 42 << "|" << 7u << "|" << -3;
    EXPECT_EQ(out.str(), expectedLine("DEBUG", line, "42|7|-3\n"));
}

TEST_F(LogLineTest, LineBreakIsAddedOnlyWhenMissing)
{
    LOG(Info, logger) << "already ends\n";
    LOG(Info, logger);
    LOG(Info, logger) << "two\n\n";
    const std::string text = out.str();
    // All three records share one stream, so a head directly after a single break shows that no
    // second break was added.
    EXPECT_EQ(text.find("already ends\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("already ends\nINFO "), std::string::npos) << text;
    // A message with no text is the head and one line break.
    EXPECT_NE(text.find("): \nINFO "), std::string::npos) << text;
    // "two\n\n" is five characters; a third break would make the last five "o\n\n\n" with its
    // neighbour and fail the comparison.
    EXPECT_EQ(text.compare(text.size() - 5, 5, "two\n\n"), 0) << text;
}

TEST(LogSourceFile, FileNameIsAfterLastSlashElseLastBackslashElseWhole)
{
    // A forward slash wins even when backslashes come after it, so "game/sub\\dir\\game.cpp" keeps
    // "sub\\dir\\game.cpp". A path that ends in a slash leaves an empty name, and the line starts
    // "ERROR - (3)".
    const struct {
        const char* path;
        const char* file;
    } cases[] = {
        {"/home/dev/lumivor/game/game.cpp", "game.cpp"},
        {"game/sub\\dir\\game.cpp", "sub\\dir\\game.cpp"},
        {"C:\\lumivor\\game\\game.cpp", "game.cpp"},
        {"game.cpp", "game.cpp"},
        {"trailing/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        cpplog::OstreamLogger logger(out);
        cpplog::LogMessage(c.path, 3, cpplog::Error, &logger).getStream() << "x";
        EXPECT_EQ(out.str(), std::string("ERROR - ") + c.file + "(3): x\n") << c.path;
    }
}

TEST_F(LogLineTest, CheckThatHoldsWritesNothingAndEvaluatesNothing)
{
    int evaluated = 0;
    auto sideEffect = [&evaluated] {
        ++evaluated;
        return "text";
    };
    const bool createdRenderTexture = true;
    // The count stays 0 only if CHECK skips the streamed operands altogether, not just their
    // output, so callers can't put needed work in them.
    CHECK(createdRenderTexture, logger) << sideEffect();
    EXPECT_EQ(evaluated, 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(LogLineTest, FailedCheckWritesFatalLineWithConditionTextAndCarriesOn)
{
    const bool createdRenderTexture = false;
    int after = 0;
    const int line = __LINE__ + 1;
    CHECK(createdRenderTexture, logger) << "Couldn't create render texture!";
    ++after;
    // The condition appears as it is spelled in the source, then a colon and a space, then the
    // streamed text. A failed check logs at FATAL yet execution goes on, which `after` shows.
    EXPECT_EQ(out.str(), expectedLine("FATAL", line, "Check failed: createdRenderTexture: Couldn't create render texture!\n"));
    EXPECT_EQ(after, 1);

    out.str("");
    const bool success = false;
    CHECK(success, logger) << " Couldn't load bass.ogg";
    EXPECT_NE(out.str().find("): Check failed: success:  Couldn't load bass.ogg\n"), std::string::npos) << out.str();

    out.str("");
    const int a = 1;
    CHECK(a == 2 && a > 0, logger) << "compound";
    EXPECT_NE(out.str().find("Check failed: a == 2 && a > 0: compound\n"), std::string::npos) << out.str();
}

TEST_F(LogLineTest, CheckIsOneStatementInsideAnUnbracedIfElse)
{
    const bool ok = false;
    bool elseTaken = false;
    // If CHECK expanded to a bare `if`, the else below would bind to it; with ok false the whole
    // inner statement would then be skipped and elseTaken would stay false.
    if (ok)
        CHECK(ok, logger) << "not reached";
    else
        elseTaken = true;
    EXPECT_TRUE(elseTaken);
    EXPECT_EQ(out.str(), "");
}

TEST(LogRecord, OverlongTextIsCutAndStaysTerminated)
{
    KeepingLogger keeper;
    const std::string longText(30000, 'x');
    LOG(Info, &keeper) << longText << "tail";
    ASSERT_NE(keeper.kept, nullptr);
    const cpplog::LogData& data = *keeper.kept;
    // The bounded search returns the full buffer size when there is no NUL, so the assertion below
    // fails before anything reads past the end.
    const std::size_t length = strnlen(data.text, sizeof(data.text));
    ASSERT_LT(length, sizeof(data.text)) << "no NUL inside the buffer";
    EXPECT_GT(length, 19000u);
    // The break is present even though the text was cut, so room for it has to be kept back from
    // the text.
    EXPECT_EQ(data.text[length - 1], '\n');
    EXPECT_EQ(std::string(data.text).find("tail"), std::string::npos);
    EXPECT_EQ(std::string(data.text).compare(0, 9, "INFO  - c"), 0);

    // Text that exactly fills the room still gets its line break and NUL.
    KeepingLogger exact;
    {
        // A named message lives until the closing brace, so the inner block is what delivers the
        // record before it is examined.
        cpplog::LogMessage message("f", 1, cpplog::Info, &exact);
        const std::string head = "INFO  - f(1): ";
        // The head is 14 characters, so head and filler together take textCapacity - 2, leaving
        // one place for the break and one for the NUL.
        message.getStream() << std::string(cpplog::LogData::textCapacity - 2 - head.size(), 'y');
    }
    ASSERT_NE(exact.kept, nullptr);
    EXPECT_EQ(strnlen(exact.kept->text, sizeof(exact.kept->text)), cpplog::LogData::textCapacity - 1);
    EXPECT_EQ(exact.kept->text[cpplog::LogData::textCapacity - 2], '\n');
}

// A known instant: Tuesday 14 November 2023, 22:13:20 UTC.
std::time_t knownInstant()
{
    return 1700000000;
}

// Pins the log's wall clock and the process's time zone for one test.
class PinnedTime final {
public:
    explicit PinnedTime(const char* zone) : previousClock_(cpplog::setWallClock(&knownInstant))
    {
        // Copied into a string before setenv runs, since changing the variable may invalidate the
        // pointer from getenv.
        if (const char* tz = std::getenv("TZ")) {
            hadZone_ = true;
            previousZone_ = tz;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; local time conversions may otherwise keep using the
        // old zone.
        tzset();
    }
    ~PinnedTime()
    {
        cpplog::setWallClock(previousClock_);
        // A variable that was unset is removed again rather than set to an empty string, which is
        // a different state.
        if (hadZone_)
            setenv("TZ", previousZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    PinnedTime(const PinnedTime&) = delete;
    PinnedTime& operator=(const PinnedTime&) = delete;

private:
    cpplog::WallClock previousClock_;
    bool hadZone_ = false;
    std::string previousZone_;
};

// In a POSIX TZ string a negative offset lies east of UTC, so local time here is 03:58:20 on the
// 15th. A record filled from local time would fail on the day, hour and minute.
TEST(LogRecord, RecordCarriesPositionLevelAndTheUtcTimeWhateverTheLocalZone)
{
    // Five hours and three quarters east of Greenwich the local date is already the 15th.
    PinnedTime pinned("XYZ-5:45");
    KeepingLogger keeper;
    cpplog::LogMessage("src/game/game.cpp", 99, cpplog::Warn, &keeper).getStream() << "t";
    ASSERT_NE(keeper.kept, nullptr);
    const cpplog::LogData& data = *keeper.kept;
    EXPECT_EQ(data.level, cpplog::Warn);
    EXPECT_EQ(data.line, 99u);
    EXPECT_STREQ(data.sourcePath, "src/game/game.cpp");
    EXPECT_STREQ(data.sourceFile, "game.cpp");
    EXPECT_EQ(data.timeStamp, 1700000000);
    const std::tm& utc = data.utcTime;
    // tm_year counts from 1900 and tm_mon from 0, so 123 and 10 are November 2023. tm_yday also
    // starts at 0: 304 days up to the end of October plus 14 makes day 318, stored as 317.
    EXPECT_EQ(utc.tm_year, 123);
    EXPECT_EQ(utc.tm_mon, 10);
    EXPECT_EQ(utc.tm_mday, 14);
    EXPECT_EQ(utc.tm_yday, 317);
    EXPECT_EQ(utc.tm_wday, 2);
    EXPECT_EQ(utc.tm_hour, 22);
    EXPECT_EQ(utc.tm_min, 13);
    EXPECT_EQ(utc.tm_sec, 20);
    EXPECT_STREQ(data.text, "WARN  - game.cpp(99): t\n");
}

// A stream buffer that remembers the text it held each time it was flushed.
class FlushRecorder final : public std::streambuf {
public:
    std::string text;
    std::vector<std::string> atFlush;

protected:
    // No put area is set up, so single characters arrive here one at a time. not_eof keeps the
    // result from being read as a failure.
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override
    {
        // A copy of everything so far, so later snapshots contain the earlier lines too.
        atFlush.push_back(text);
        return 0;
    }
};

TEST(LogRecord, StreamLoggerFlushesEveryLineAndDropsTextOnAFailedStream)
{
    FlushRecorder recorder;
    std::ostream out(&recorder);
    cpplog::OstreamLogger logger(out);
    const int line = __LINE__ + 1;
    LOG(Info, &logger) << "one";
    // Exactly one flush, and an assertion because the next line indexes the snapshot.
    ASSERT_EQ(recorder.atFlush.size(), 1u) << "flushed once the line was written";
    EXPECT_EQ(recorder.atFlush[0], expectedLine("INFO ", line, "one\n"));
    LOG(Warn, &logger) << "two";
    ASSERT_EQ(recorder.atFlush.size(), 2u);
    // The second LOG stands three lines below the first, hence line + 3.
    EXPECT_EQ(recorder.atFlush[1], expectedLine("INFO ", line, "one\n") + expectedLine("WARN ", line + 3, "two\n"));

    // With badbit set, output operations on the stream fail before they reach the buffer, so
    // recorder.text must still equal the second snapshot.
    out.setstate(std::ios::badbit);
    LOG(Info, &logger) << "three";
    out.clear();
    EXPECT_EQ(recorder.text, recorder.atFlush[1]) << "nothing reaches a failed stream";
}

} // namespace
