#pragma once

// The only frames whose drawing may touch their frame's edge, and which edges. Everything
// else must keep a transparent border, so a sprite is never sliced flat by its own frame.
// The tests read this same table.

#include <array>
#include <cstring>

namespace assetgen {

enum FrameEdge : unsigned { EdgeLeft = 1u, EdgeRight = 2u, EdgeTop = 4u, EdgeBottom = 8u };

struct MeantCut {
    const char* frame; // the frame name the game looks up
    unsigned edges;    // FrameEdge bits that may hold paint
    const char* why;
};

// An entry is { frame, edges, reason }.
inline constexpr std::array<MeantCut, 2> kMeantCuts{{
    {"cat-crown.png", EdgeBottom, "the cat's ear tips rise above the face's frame; the face goes on where it stops"},
    {"cat-planet.png", EdgeTop, "the cat's face frame carries on from its crown frame, drawn just above it"},
}};

// The edges `frame` may paint on; 0 for every frame not in the table.
inline unsigned meantCutEdges(const char* frame)
{
    for (const MeantCut& cut : kMeantCuts)
        if (std::strcmp(cut.frame, frame) == 0)
            return cut.edges;
    return 0u;
}

} // namespace assetgen
