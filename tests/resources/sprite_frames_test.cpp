#include "resources/sprite_frames.h"
#include "support/sfml_printers.h"

#include <picojson.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

FrameMap framesOf(const std::string& json)
{
    std::istringstream in(json);
    picojson::value description;
    std::string error;
    EXPECT_TRUE(parseDescription(in, description, error)) << json << ": " << error;
    FrameMap frames;
    collectFrames(description, frames);
    return frames;
}

std::string frameWith(const std::string& name, const std::string& x, const std::string& y = "0",
                      const std::string& w = "1", const std::string& h = "1")
{
    return R"({"frames": {")" + name + R"(": {"frame": {"x": )" + x + R"(, "y": )" + y + R"(, "w": )" + w
        + R"(, "h": )" + h + "}}}}";
}

TEST(CollectFrames, NumbersAreTruncatedTowardZeroWithinThe32BitRange)
{
    const struct {
        std::string x;
        int expected;
    } cases[] = {
        {"12.9", 12},
        {"-3.7", -3},
        {"-0.9", 0},
        {"2147483647", 2147483647},
        {"2147483647.99", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483648.9", -2147483647 - 1},
        {"1e2", 100},
    };
    for (const auto& c : cases) {
        const FrameMap frames = framesOf(frameWith("f", c.x, c.x, c.x, c.x));
        ASSERT_EQ(frames.size(), 1u) << c.x;
        EXPECT_EQ(frames.at("f"), sf::IntRect(c.expected, c.expected, c.expected, c.expected)) << c.x;
    }
}

TEST(CollectFrames, MalformedFrameEntriesAreSkippedAndTheRestKept)
{
    const std::string good = R"("good.png": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}})";
    const std::vector<std::string> badEntries = {
        R"("bad": 7)",
        R"("bad": [1, 2, 3, 4])",
        R"("bad": {"rect": {"x": 1, "y": 2, "w": 3, "h": 4}})",
        R"("bad": {"frame": [1, 2, 3, 4]})",
        R"("bad": {"frame": {"x": 1, "y": 2, "w": 3}})",
        R"("bad": {"frame": {"y": 2, "w": 3, "h": 4}})",
        R"("bad": {"frame": {"x": "1", "y": 2, "w": 3, "h": 4}})",
        R"("bad": {"frame": {"x": 1, "y": true, "w": 3, "h": 4}})",
        R"("bad": {"frame": {"x": 1, "y": 2, "w": null, "h": 4}})",
        R"("bad": {"frame": {"x": 1, "y": 2, "w": 3, "h": 2147483648}})",
        R"("bad": {"frame": {"x": -2147483649, "y": 2, "w": 3, "h": 4}})",
        R"("bad": {"frame": {"x": 1, "y": 1e300, "w": 3, "h": 4}})",
    };
    for (const auto& bad : badEntries) {
        const FrameMap frames = framesOf(R"({"frames": {)" + bad + ", " + good + "}}");
        EXPECT_EQ(frames.count("bad"), 0u) << bad;
        ASSERT_EQ(frames.count("good.png"), 1u) << bad;
        EXPECT_EQ(frames.at("good.png"), sf::IntRect(1, 2, 3, 4)) << bad;
    }
}

TEST(CollectFrames, NaNIsSkipped)
{
    picojson::object rect;
    rect["x"] = picojson::value(1.0);
    rect["y"] = picojson::value(2.0);
    rect["w"] = picojson::value(3.0);
    rect["h"] = picojson::value(4.0);
    picojson::object entry;
    entry["frame"] = picojson::value(rect);
    picojson::object frameList;
    frameList["good"] = picojson::value(entry);
    // picojson refuses to hold a NaN, so smuggle one in through the stored double.
    rect["w"] = picojson::value(0.0);
    rect["w"].get<double>() = std::numeric_limits<double>::quiet_NaN();
    picojson::object nanEntry;
    nanEntry["frame"] = picojson::value(rect);
    frameList["nan"] = picojson::value(nanEntry);
    picojson::object top;
    top["frames"] = picojson::value(frameList);

    FrameMap frames;
    collectFrames(picojson::value(top), frames);
    EXPECT_EQ(frames.count("nan"), 0u);
    EXPECT_EQ(frames.count("good"), 1u);
}

TEST(CollectFrames, OnlyATopLevelObjectWithAFramesObjectCollectsAnything)
{
    for (const std::string json : {R"([{"frames": {}}])", R"("frames")", "42", "null",
                                   R"({"frames": [{"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}]})",
                                   R"({"Frames": {"a": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}}})",
                                   R"({"meta": {"frames": {"a": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}}}})"})
        EXPECT_TRUE(framesOf(json).empty()) << json;
}

TEST(CollectFrames, OtherMembersAreIgnoredAndNamesKeptVerbatim)
{
    const FrameMap frames = framesOf(R"({
        "meta": {"app": "x", "size": {"w": 1024, "h": 1024}},
        "frames": {
            "gaia-eye1-open.png": {"frame": {"x": 5, "y": 6, "w": 7, "h": 8, "extra": "yes"},
                                   "rotated": false, "trimmed": true, "sourceSize": {"w": 9, "h": 9}},
            "Gaia-Eye1-Open.png": {"frame": {"h": 4, "w": 3, "y": 2, "x": 1}},
            "": {"frame": {"x": 0, "y": 0, "w": 2, "h": 2}}
        }})");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames.at("gaia-eye1-open.png"), sf::IntRect(5, 6, 7, 8));
    EXPECT_EQ(frames.at("Gaia-Eye1-Open.png"), sf::IntRect(1, 2, 3, 4));
    EXPECT_EQ(frames.at(""), sf::IntRect(0, 0, 2, 2));
}

TEST(CollectFrames, FillsTheGivenMapOnTopOfWhatItHolds)
{
    FrameMap frames;
    frames["kept"] = sf::IntRect(9, 9, 9, 9);
    frames["a"] = sf::IntRect(0, 0, 0, 0);
    std::istringstream in(frameWith("a", "3"));
    picojson::value description;
    std::string error;
    ASSERT_TRUE(parseDescription(in, description, error));
    collectFrames(description, frames);
    EXPECT_EQ(frames.at("a"), sf::IntRect(3, 0, 1, 1));
    EXPECT_EQ(frames.at("kept"), sf::IntRect(9, 9, 9, 9));
}

TEST(ParseDescription, ReportsTheParsersErrorTextInsteadOfThrowing)
{
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {"{\"frames\": }", "syntax error at line 1 near: }"},
        {"{\n\n  \"a\": tru }", "syntax error at line 3 near:  }"},
        {"", "syntax error at line 1 near: "},
        {"{\"frames\": {\"a\": 1,}", "syntax error at line 1 near: }"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.json);
        picojson::value description;
        std::string error;
        EXPECT_FALSE(parseDescription(in, description, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(ParseDescription, NumbersBeyondADoubleReadAsNullInsteadOfThrowing)
{
    for (const char* json : {"[1e400]", "[-1e400]", "[123456789e999999]"}) {
        std::istringstream in(json);
        picojson::value description;
        std::string error;
        ASSERT_TRUE(parseDescription(in, description, error)) << json << ": " << error;
        ASSERT_TRUE(description.is<picojson::array>()) << json;
        EXPECT_TRUE(description.get<picojson::array>().at(0).is<picojson::null>()) << json;
    }
    const FrameMap frames = framesOf(R"({"frames": {"big": {"frame": {"x": 1e999, "y": 0, "w": 1, "h": 1}},
                                                    "ok": {"frame": {"x": 1, "y": 0, "w": 1, "h": 1}}}})");
    EXPECT_EQ(frames.count("big"), 0u);
    EXPECT_EQ(frames.count("ok"), 1u);
}

TEST(ParseDescription, ObjectsCountTowardsTheNestingLimit)
{
    std::string nested;
    for (int i = 0; i < 100; ++i)
        nested += "{\"a\":";
    nested += "1" + std::string(100, '}');
    std::istringstream fits(nested);
    picojson::value description;
    std::string error;
    EXPECT_TRUE(parseDescription(fits, description, error)) << error;

    std::istringstream tooDeep("{\"a\":" + nested + "}");
    EXPECT_FALSE(parseDescription(tooDeep, description, error));
    EXPECT_EQ(error.rfind("syntax error at line 1 near: ", 0), 0u) << error;

    std::istringstream deepArrays(std::string(101, '[') + std::string(101, ']'));
    EXPECT_FALSE(parseDescription(deepArrays, description, error));
}

} // namespace
