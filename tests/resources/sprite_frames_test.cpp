/*
 * Pins down how the JSON description of a sprite sheet becomes a map from names to rectangles, and
 * which entries are left out on the way. parseDescription turns text into a picojson value or an
 * error line, collectFrames adds the usable entries of that value to a FrameMap, and
 * keepFramesInside removes from a map the frames that do not fit a picture. framesOf joins the
 * first two steps for tests that care only about the resulting map. Skipped frames are reported
 * through a callback with a name and a reason, and error texts are compared word for word, so a
 * change of wording shows up here.
 */
#include "resources/asset_limits.h"
#include "resources/sprite_frames.h"
#include "support/sfml_printers.h"

#include <picojson.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FrameMap framesOf(const std::string& json)
{
    picojson::value description;
    std::string error;
    // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
    // return void. After a failed parse the test goes on with whatever description holds.
    EXPECT_TRUE(parseDescription(json, description, error)) << json << ": " << error;
    FrameMap frames;
    collectFrames(description, frames);
    return frames;
}

// Numbers are passed as text and pasted in unquoted, so a case controls their exact spelling, such
// as 1e2 or 2147483647.99. The name is not escaped and must not contain quotes or backslashes.
std::string frameWith(const std::string& name, const std::string& x, const std::string& y = "0",
                      const std::string& w = "1", const std::string& h = "1")
{
    return R"({"frames": {")" + name + R"(": {"frame": {"x": )" + x + R"(, "y": )" + y + R"(, "w": )" + w
        + R"(, "h": )" + h + "}}}}";
}

TEST(CollectFrames, NumbersAreTruncatedTowardZeroWithinThe32BitRange)
{
    // The range applies to the truncated number: 2147483647.99 still becomes 2147483647, while
    // 2147483648 is refused in the next test. The lowest int is written as a subtraction because
    // C++ reads -2147483648 as a minus before 2147483648, which does not fit an int.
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
        // The same text goes into all four members, so each of them is put through the conversion.
        // Negative widths and heights are kept at this stage; keepFramesInside is what drops them.
        const FrameMap frames = framesOf(frameWith("f", c.x, c.x, c.x, c.x));
        ASSERT_EQ(frames.size(), 1u) << c.x;
        EXPECT_EQ(frames.at("f"), sf::IntRect(c.expected, c.expected, c.expected, c.expected)) << c.x;
    }
}

TEST(CollectFrames, MalformedFrameEntriesAreSkippedAndTheRestKept)
{
    const std::string good = R"("good.png": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}})";
    // Each entry is wrong in one way: not an object, no frame object, a missing member, a member
    // that is not a number, or a number out of range. Text such as "1" and the value true are not
    // converted to numbers.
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
        // picojson keeps object members sorted by name, so "bad" is met before "good.png".
        // Collecting that stopped at the first bad entry would lose the good one.
        const FrameMap frames = framesOf(R"({"frames": {)" + bad + ", " + good + "}}");
        EXPECT_EQ(frames.count("bad"), 0u) << bad;
        // Fatal, since at() on the next line would throw if the name were missing.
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
    // The entry already holds its own copy of rect, so the NaN put into rect afterwards does not
    // reach the good frame.
    frameList["good"] = picojson::value(entry);
    // picojson refuses to hold a NaN, so smuggle one in through the stored double.
    rect["w"] = picojson::value(0.0);
    // get returns a reference to the stored number, which avoids the check in the constructor. A
    // NaN compares false with everything, so a test for "below the minimum or above the maximum"
    // would not catch it.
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
    // All of these are valid JSON, so the parse check in framesOf passes and the empty result is
    // collectFrames' doing. The name "frames" must match in case and stand at the top level.
    for (const std::string json : {R"([{"frames": {}}])", R"("frames")", "42", "null",
                                   R"({"frames": [{"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}]})",
                                   R"({"Frames": {"a": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}}})",
                                   R"({"meta": {"frames": {"a": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}}}})"})
        EXPECT_TRUE(framesOf(json).empty()) << json;
}

TEST(CollectFrames, OtherMembersAreIgnoredAndNamesKeptVerbatim)
{
    // Names that differ only in case stay two frames, and the empty name is a name like any other.
    // The order of x, y, w and h makes no difference, and "rotated" and "trimmed" leave the
    // rectangle as it is.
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
    picojson::value description;
    std::string error;
    ASSERT_TRUE(parseDescription(frameWith("a", "3"), description, error));
    collectFrames(description, frames);
    // The new entry replaces the whole rectangle: x is 3, and the other values are frameWith's
    // defaults of 0, 1 and 1.
    EXPECT_EQ(frames.at("a"), sf::IntRect(3, 0, 1, 1));
    EXPECT_EQ(frames.at("kept"), sf::IntRect(9, 9, 9, 9));
}

TEST(ParseDescription, ReportsTheParsersErrorTextInsteadOfThrowing)
{
    // The quoted text begins where the parser stopped and runs to the end of that line. After
    // "tru" that is a space and a brace, hence the two spaces in the second message; for empty
    // input nothing follows "near: ".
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
        picojson::value description;
        std::string error;
        EXPECT_FALSE(parseDescription(c.json, description, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(ParseDescription, NumbersBeyondADoubleReadAsNullInsteadOfThrowing)
{
    // The largest double is about 1.8e308, so these read as infinity, which picojson refuses to
    // hold by throwing. The array itself must survive with a null in that place.
    for (const char* json : {"[1e400]", "[-1e400]", "[123456789e999999]"}) {
        picojson::value description;
        std::string error;
        ASSERT_TRUE(parseDescription(json, description, error)) << json << ": " << error;
        ASSERT_TRUE(description.is<picojson::array>()) << json;
        EXPECT_TRUE(description.get<picojson::array>().at(0).is<picojson::null>()) << json;
    }
    // The null left by 1e999 is not a number, so the usual rule skips that frame alone.
    const FrameMap frames = framesOf(R"({"frames": {"big": {"frame": {"x": 1e999, "y": 0, "w": 1, "h": 1}},
                                                    "ok": {"frame": {"x": 1, "y": 0, "w": 1, "h": 1}}}})");
    EXPECT_EQ(frames.count("big"), 0u);
    EXPECT_EQ(frames.count("ok"), 1u);
}

TEST(ParseDescription, ObjectsAndArraysBothCountTowardsTheNestingLimit)
{
    // A depth of 2 gives {"a":{"a":1}}. Only the braces count as levels, not the number inside.
    const auto nestedObjects = [](int depth) {
        std::string nested;
        for (int i = 0; i < depth; ++i)
            nested += "{\"a\":";
        return nested + "1" + std::string(static_cast<std::size_t>(depth), '}');
    };
    picojson::value description;
    std::string error;
    // Exactly at the limit is still accepted; the cases below start one level deeper.
    EXPECT_TRUE(parseDescription(nestedObjects(maxSheetNesting), description, error)) << error;

    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {nestedObjects(maxSheetNesting + 1), "nested deeper than 32 levels at line 1"},
        {std::string(maxSheetNesting + 1, '[') + std::string(maxSheetNesting + 1, ']'),
         "nested deeper than 32 levels at line 1"},
        {"{\"a\":\n[" + std::string(200000, '['), "nested deeper than 32 levels at line 2"},
    };
    for (const auto& c : cases) {
        // Prints only the start of the text, as one case is 200000 characters long.
        EXPECT_FALSE(parseDescription(c.json, description, error)) << c.json.substr(0, 40);
        EXPECT_EQ(error, c.error);
    }
}

// A one-line file of megabytes must not become a console line of megabytes.
TEST(ParseDescription, QuotesAtMostSixtyCharactersOfTheLineAndNoControlCharacters)
{
    picojson::value description;
    std::string error;
    EXPECT_FALSE(parseDescription("{\"frames\": x" + std::string(5000000, 'y') + "\n}", description, error));
    // The x and 59 of the y make up the sixty characters; the dots come on top of them.
    EXPECT_EQ(error, "syntax error at line 1 near: x" + std::string(59, 'y') + "...");
    EXPECT_FALSE(parseDescription("[1,\n 2,, \x1b[31mred\t\r]", description, error));
    // The escape character, the tab and the carriage return each become a question mark, so a
    // damaged file cannot send colour codes to the console. The printable rest of the code stays.
    EXPECT_EQ(error, "syntax error at line 2 near: , ?[31mred??]");
}

TEST(Excerpt, KeepsShortTextAndCutsLongText)
{
    EXPECT_EQ(excerpt("gaia-eye1-open.png"), "gaia-eye1-open.png");
    EXPECT_EQ(excerpt(std::string(60, 'a')), std::string(60, 'a'));
    // The limit covers the text without the dots, so 61 characters come out as 63.
    EXPECT_EQ(excerpt(std::string(61, 'a')), std::string(60, 'a') + "...");
    EXPECT_EQ(excerpt("two\nlines"), "two?lines");
}

TEST(CollectFrames, TellsWhichEntriesItSkipsAndWhy)
{
    picojson::value description;
    std::string error;
    ASSERT_TRUE(parseDescription(R"({"frames": {"number": 7, "no-frame": {"rect": {}},
        "bad-x": {"frame": {"x": "1", "y": 2, "w": 3, "h": 4}},
        "good": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}}})", description, error));
    std::vector<std::string> told;
    FrameMap frames;
    collectFrames(description, frames,
                  [&told](const std::string& name, const std::string& why) { told.push_back(name + ": " + why); });
    // The reports come in order of name and not in the order of the text, because picojson sorts
    // object members. The good frame is not reported.
    EXPECT_EQ(told, (std::vector<std::string>{"bad-x: needs x, y, w and h as numbers within 32 bits",
                                              "no-frame: has no \"frame\" object", "number: is not an object"}));
    EXPECT_EQ(frames.size(), 1u);
}

TEST(KeepFramesInside, DropsEmptyNegativeAndOutsideFramesAndKeepsTheEdges)
{
    // Rectangles are left, top, width and height. 99 + 1 and 49 + 1 just reach the edges and are
    // kept, while 91 + 10 = 101 is one too far. In 32 bits 2147483647 + 2147483647 would wrap to
    // -2 and seem to lie inside. The frame at 5 with width -3 would end at 2, so its sign needs a
    // check of its own.
    const struct {
        sf::IntRect rect;
        const char* why; // empty: kept
    } cases[] = {
        {{0, 0, 100, 50}, ""},
        {{99, 49, 1, 1}, ""},
        {{0, 0, 0, 10}, "(0, 0, 0, 10) is empty or negative"},
        {{5, 5, -3, 4}, "(5, 5, -3, 4) is empty or negative"},
        {{-1, 0, 10, 10}, "(-1, 0, 10, 10) is not inside the 100x50 picture"},
        {{0, -5, 10, 10}, "(0, -5, 10, 10) is not inside the 100x50 picture"},
        {{91, 0, 10, 10}, "(91, 0, 10, 10) is not inside the 100x50 picture"},
        {{0, 41, 10, 10}, "(0, 41, 10, 10) is not inside the 100x50 picture"},
        // Corners beyond the 32-bit range must not wrap around into the picture.
        {{2147483647, 0, 2147483647, 10}, "(2147483647, 0, 2147483647, 10) is not inside the 100x50 picture"},
        {{10, 10, 2147483647, 2147483647}, "(10, 10, 2147483647, 2147483647) is not inside the 100x50 picture"},
    };
    for (const auto& c : cases) {
        // The second frame lies inside the picture in every case and shows that dropping one entry
        // leaves its neighbour alone.
        FrameMap frames{{"f", c.rect}, {"other", sf::IntRect(1, 1, 2, 2)}};
        std::string told;
        keepFramesInside(frames, {100, 50}, [&told](const std::string& name, const std::string& why) {
            told += name + ": " + why + "\n";
        });
        // The first character of an empty string is zero, so this reads as "a reason is given: the
        // frame must be gone".
        EXPECT_EQ(frames.count("f"), *c.why ? 0u : 1u) << ::testing::PrintToString(c.rect);
        EXPECT_EQ(told, *c.why ? std::string("f: ") + c.why + "\n" : std::string()) << ::testing::PrintToString(c.rect);
        EXPECT_EQ(frames.count("other"), 1u);
    }
}

} // namespace
