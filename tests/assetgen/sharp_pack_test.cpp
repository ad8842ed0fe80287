// The sharp pack in assets/2x is the 1x pack drawn at twice the size: the same files, every
// picture and frame at exactly twice its size and coordinates, and the same picture when
// shrunk back, so the game can swap one for the other without anything moving.
#include "generated_pack.h"

#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

using namespace packtest;

namespace {

std::filesystem::path sharpDir() { return packDir() / "2x"; }

// Premultiplied RGBA, so see-through pixels of any colour compare as equal.
std::array<double, 4> premultiplied(const sf::Color c)
{
    const double a = c.a / 255.0;
    return {c.r * a, c.g * a, c.b * a, static_cast<double>(c.a)};
}

struct Likeness {
    double meanDifference = 0;  // per channel over the whole picture, 0..255
    double worstBlock = 0;      // largest difference of a block's mean colour, 0..255
};

// Compares `sharp` shrunk by 2 x 2 averaging with `plain`, over blocks of 8 x 8 plain pixels:
// a small shift of an edge averages out in a block, a part drawn at the wrong size does not.
Likeness likeness(const sf::Image& plain, const sf::Image& sharp)
{
    constexpr unsigned kBlock = 8;
    const sf::Vector2u size = plain.getSize();
    Likeness result;
    double total = 0;
    for (unsigned by = 0; by < size.y; by += kBlock)
        for (unsigned bx = 0; bx < size.x; bx += kBlock) {
            std::array<double, 4> plainSum{}, sharpSum{};
            unsigned count = 0;
            for (unsigned y = by; y < std::min(by + kBlock, size.y); ++y)
                for (unsigned x = bx; x < std::min(bx + kBlock, size.x); ++x) {
                    const auto p = premultiplied(plain.getPixel(x, y));
                    std::array<double, 4> s{};
                    for (unsigned dy = 0; dy < 2; ++dy)
                        for (unsigned dx = 0; dx < 2; ++dx) {
                            const auto q = premultiplied(sharp.getPixel(2 * x + dx, 2 * y + dy));
                            for (int ch = 0; ch < 4; ++ch)
                                s[ch] += q[ch] / 4;
                        }
                    for (int ch = 0; ch < 4; ++ch) {
                        plainSum[ch] += p[ch];
                        sharpSum[ch] += s[ch];
                        total += std::abs(p[ch] - s[ch]);
                    }
                    ++count;
                }
            for (int ch = 0; ch < 4; ++ch)
                result.worstBlock = std::max(result.worstBlock, std::abs(plainSum[ch] - sharpSum[ch]) / count);
        }
    result.meanDifference = total / (4.0 * size.x * size.y);
    return result;
}

} // namespace

TEST(SharpPack, HoldsExactlyThePicturesAndSheetsOfThePlainPack)
{
    std::set<std::string> expected(kImages.begin(), kImages.end());
    expected.insert(kSheets.begin(), kSheets.end());
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(sharpDir()))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected) << "sounds and the desktop icons are made once, every picture twice";
}

TEST(SharpPack, EveryPictureIsTwiceTheSizeAndTheSamePicture)
{
    for (const std::string& name : kImages) {
        SCOPED_TRACE(name);
        const sf::Image plain = readImage(packDir() / name);
        const sf::Image sharp = readImage(sharpDir() / name);
        ASSERT_GT(plain.getSize().x, 0u);
        ASSERT_EQ(sharp.getSize(), plain.getSize() * 2u);
        const Likeness like = likeness(plain, sharp);
        // Measured on the pack: means under 1.1, blocks under 10; a glow or a frame drawn at
        // the wrong size moves whole blocks by tens.
        EXPECT_LT(like.meanDifference, 2.0);
        EXPECT_LT(like.worstBlock, 16.0);
    }
}

TEST(SharpPack, EverySheetFrameSitsAtTwiceItsCoordinates)
{
    for (const std::string& name : kSheets) {
        SCOPED_TRACE(name);
        std::string error;
        const picojson::value plain = readJson(packDir() / name, error);
        ASSERT_TRUE(error.empty()) << error;
        const picojson::value sharp = readJson(sharpDir() / name, error);
        ASSERT_TRUE(error.empty()) << error;
        const auto plainFrames = framesOf(plain);
        const auto sharpFrames = framesOf(sharp);
        ASSERT_FALSE(plainFrames.empty());
        ASSERT_EQ(sharpFrames.size(), plainFrames.size());
        for (const auto& [frame, rect] : plainFrames) {
            const auto twin = sharpFrames.find(frame);
            ASSERT_NE(twin, sharpFrames.end()) << frame;
            EXPECT_EQ(twin->second, sf::IntRect(rect.left * 2, rect.top * 2, rect.width * 2, rect.height * 2)) << frame;
        }
        const picojson::value& size = sharp.get("meta").get("size");
        EXPECT_EQ(size.get("w").get<double>(), 2 * plain.get("meta").get("size").get("w").get<double>());
        EXPECT_EQ(size.get("h").get<double>(), 2 * plain.get("meta").get("size").get("h").get<double>());
    }
}
