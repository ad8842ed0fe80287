/*
 * Checks how a HotspotList answers point and id lookups, and that the aim point it gives for a
 * spot hits that spot and no other. The plain tests use hand-picked rectangles, including ones at
 * the int limits and more spots than the list holds. The parameterised test builds a list from a
 * layout and compares aimPoint with a brute-force pixel search through contains, so it does not
 * depend on how the point is chosen.
 */
#include "levels/hotspot.h"

#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Whether the point lies in spot `index` and in no other spot of the list.
bool ownedBy(const HotspotList& spots, std::size_t index, sf::Vector2i p)
{
    if (!spots[index].contains(p))
        return false;
    for (std::size_t other = 0; other < spots.size(); ++other) {
        if (other != index && spots[other].contains(p))
            return false;
    }
    return true;
}

} // namespace

TEST(HotspotList, AtFindsTheFirstSpotUnderThePointHalfOpenAndFindLooksUpIds)
{
    HotspotList spots;
    spots.add(7, {10, 10, 20, 20});
    // The first spot spans 10 to 29 and this one 20 to 39 on both axes, so they share 20 to 29;
    // the ids differ from the indices so that a mix-up would show.
    spots.add(3, {20, 20, 20, 20});
    EXPECT_EQ(spots.at({25, 25})->id, 7) << "overlap: the first listed wins";
    EXPECT_EQ(spots.at({30, 30})->id, 3) << "right and bottom edges are outside the first";
    EXPECT_EQ(spots.at({10, 10})->id, 7);
    EXPECT_EQ(spots.at({9, 10}), nullptr);
    EXPECT_EQ(spots.at({40, 20}), nullptr);
    EXPECT_EQ(spots.find(3), &spots[1]);
    EXPECT_EQ(spots.find(4), nullptr);
    EXPECT_EQ(spots[1].centre(), sf::Vector2f(30.f, 30.f));
}

TEST(HotspotList, RectanglesAtTheIntLimitsDoNotWrapIntoHits)
{
    HotspotList spots;
    // Left plus width passes INT_MAX here, yet a point 4 to the right of the left edge still lies
    // within the width of 10.
    spots.add(0, {INT_MAX - 5, INT_MAX - 5, 10, 10});
    spots.add(1, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(spots.at({INT_MAX - 1, INT_MAX - 1})->id, 0);
    EXPECT_EQ(spots.at({INT_MIN + 3, INT_MIN + 3})->id, 1);
    EXPECT_EQ(spots.at({0, 0}), nullptr) << "INT_MIN + INT_MAX is -1, so 0 is past the far edge";
    EXPECT_EQ(spots.at({INT_MIN, 0}), nullptr);
}

TEST(HotspotList, AnywhereTakesEveryPointAndExtrasBeyondTheCapacityAreDropped)
{
    HotspotList spots;
    spots.addAnywhere(0);
    EXPECT_EQ(spots.at({-5000, 123456})->id, 0);
    // With the catch-all spot this offers 40 spots whose ids follow the order of adding, so the
    // kept ids end at capacity - 1.
    for (int i = 1; i < 40; ++i)
        spots.add(i, {i, i, 1, 1});
    EXPECT_EQ(spots.size(), HotspotList::capacity);
    EXPECT_EQ(spots.find(static_cast<int>(HotspotList::capacity)), nullptr);
}

struct AimCase {
    const char* name;
    std::vector<sf::IntRect> rects;
};

// What a failure message shows of a case, instead of its raw bytes.
void PrintTo(const AimCase& c, std::ostream* os)
{
    *os << c.name << ":";
    for (const sf::IntRect& r : c.rects)
        *os << " " << ::testing::PrintToString(r);
}

class AimPoints : public ::testing::TestWithParam<AimCase> {};

// Whether the 3 x 3 pixels around p are all spot `index`'s alone.
bool ownedAround(const HotspotList& spots, std::size_t index, sf::Vector2i p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!ownedBy(spots, index, {p.x + dx, p.y + dy}))
                return false;
        }
    }
    return true;
}

// Every spot's aim point is a point only that spot owns, with a pixel to spare when the
// spot has such a point, and the centre itself when the centre is free.
TEST_P(AimPoints, AimAtAPointOnlyThatSpotOwns)
{
    HotspotList spots;
    for (std::size_t i = 0; i < GetParam().rects.size(); ++i)
        spots.add(static_cast<int>(i), GetParam().rects[i]);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const sf::IntRect& r = spots[i].area;
        const sf::Vector2i aim = spots.aimPoint(i);
        ASSERT_TRUE(ownedBy(spots, i, aim)) << "spot " << i << " aims at " << aim.x << "," << aim.y;
        bool roomy = false;
        // Searches the spot for one pixel with a free 3 x 3 block. In onlyAThinStripLeft, spot 1
        // covers rows -5 to 38, which leaves spot 0 just row 39, so no spare pixel is demanded of
        // it.
        for (int y = r.top; y < r.top + r.height && !roomy; ++y) {
            for (int x = r.left; x < r.left + r.width && !roomy; ++x)
                roomy = ownedAround(spots, i, {x, y});
        }
        if (roomy) {
            EXPECT_TRUE(ownedAround(spots, i, aim)) << "spot " << i << ": no pixel to spare";
        }
        const sf::Vector2i centre(r.left + r.width / 2, r.top + r.height / 2);
        if (ownedAround(spots, i, centre)) {
            EXPECT_EQ(aim, centre) << "spot " << i;
        }
    }
}

// GoogleTest puts these names into the test names, where spaces and punctuation are not allowed.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AimPoints,
    ::testing::Values(AimCase{"apart", {{0, 0, 10, 10}, {50, 50, 30, 20}}},
                      AimCase{"centresCoveredByEachOther", {{15, 15, 30, 10}, {0, 0, 40, 40}}},
                      AimCase{"onlyAThinStripLeft", {{0, 0, 40, 40}, {0, -5, 40, 44}}},
                      AimCase{"crossing", {{0, 20, 60, 20}, {20, 0, 20, 60}, {0, 0, 10, 10}}},
                      AimCase{"onePixel", {{5, 5, 1, 1}}}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return info.param.name; });
