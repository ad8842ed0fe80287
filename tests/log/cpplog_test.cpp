#include "log/cpplog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct LevelCase {
    std::int32_t value;
    const char* head;
};

class LogLineTest : public ::testing::Test {
protected:
    std::ostringstream out;
    cpplog::OstreamLogger streamLogger{out};
    cpplog::BaseLogger* logger = &streamLogger;
};

// Keeps every record it is given, so a test can look at it after the message is gone.
class KeepingLogger final : public cpplog::BaseLogger {
public:
    bool emit(cpplog::LogData* data) override
    {
        kept.reset(data);
        return false;
    }
    std::unique_ptr<cpplog::LogData> kept;
};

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
    EXPECT_EQ(text.find("already ends\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("already ends\nINFO "), std::string::npos) << text;
    // A message with no text is the head and one line break.
    EXPECT_NE(text.find("): \nINFO "), std::string::npos) << text;
    EXPECT_EQ(text.compare(text.size() - 5, 5, "two\n\n"), 0) << text;
}

TEST(LogSourceFile, FileNameIsAfterLastSlashElseLastBackslashElseWhole)
{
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
    const std::size_t length = strnlen(data.text, sizeof(data.text));
    ASSERT_LT(length, sizeof(data.text)) << "no NUL inside the buffer";
    EXPECT_GT(length, 19000u);
    EXPECT_EQ(data.text[length - 1], '\n');
    EXPECT_EQ(std::string(data.text).find("tail"), std::string::npos);
    EXPECT_EQ(std::string(data.text).compare(0, 9, "INFO  - c"), 0);

    // Text that exactly fills the room still gets its line break and NUL.
    KeepingLogger exact;
    {
        cpplog::LogMessage message("f", 1, cpplog::Info, &exact);
        const std::string head = "INFO  - f(1): ";
        message.getStream() << std::string(cpplog::LogData::textCapacity - 2 - head.size(), 'y');
    }
    ASSERT_NE(exact.kept, nullptr);
    EXPECT_EQ(strnlen(exact.kept->text, sizeof(exact.kept->text)), cpplog::LogData::textCapacity - 1);
    EXPECT_EQ(exact.kept->text[cpplog::LogData::textCapacity - 2], '\n');
}

TEST(LogRecord, RecordCarriesPositionLevelAndUtcTime)
{
    KeepingLogger keeper;
    const std::time_t before = std::time(nullptr);
    cpplog::LogMessage("src/game/game.cpp", 99, cpplog::Warn, &keeper).getStream() << "t";
    const std::time_t after = std::time(nullptr);
    ASSERT_NE(keeper.kept, nullptr);
    const cpplog::LogData& data = *keeper.kept;
    EXPECT_EQ(data.level, cpplog::Warn);
    EXPECT_EQ(data.line, 99u);
    EXPECT_STREQ(data.sourcePath, "src/game/game.cpp");
    EXPECT_STREQ(data.sourceFile, "game.cpp");
    EXPECT_GE(data.timeStamp, before);
    EXPECT_LE(data.timeStamp, after);
    std::tm expected{};
    const std::time_t stamp = static_cast<std::time_t>(data.timeStamp);
    gmtime_r(&stamp, &expected);
    EXPECT_EQ(data.utcTime.tm_year, expected.tm_year);
    EXPECT_EQ(data.utcTime.tm_yday, expected.tm_yday);
    EXPECT_EQ(data.utcTime.tm_hour, expected.tm_hour);
    EXPECT_EQ(data.utcTime.tm_sec, expected.tm_sec);
    EXPECT_STREQ(data.text, "WARN  - game.cpp(99): t\n");
}

TEST(LogRecord, StreamLoggerFlushesEveryLineAndDropsTextOnAFailedStream)
{
    std::ostringstream out;
    cpplog::OstreamLogger logger(out);
    const int line = __LINE__ + 1;
    LOG(Info, &logger) << "one";
    EXPECT_EQ(out.str(), expectedLine("INFO ", line, "one\n"));

    out.setstate(std::ios::badbit);
    LOG(Info, &logger) << "two";
    out.clear();
    EXPECT_EQ(out.str(), expectedLine("INFO ", line, "one\n"));
}

} // namespace
