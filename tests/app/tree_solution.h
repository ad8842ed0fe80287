#pragma once

// What a player works out on the tree planet: the fruits to pick so every fruit ends green.

#include "levels/tree_planet.h"

#include <algorithm>
#include <optional>
#include <vector>

// The first set (in index order) whose flips leave every fruit green; none when no set does.
inline std::optional<std::vector<int>> treeSolution(const std::vector<Fruit>& fruits)
{
    const auto n = static_cast<unsigned>(fruits.size());
    for (unsigned set = 0; set < (1u << n); ++set) {
        std::vector<bool> green;
        for (const Fruit& fruit : fruits)
            green.push_back(fruit.green);
        for (unsigned i = 0; i < n; ++i) {
            if (!(set & (1u << i)))
                continue;
            green[i] = !green[i];
            for (int link : fruits[i].links)
                green[static_cast<std::size_t>(link)] = !green[static_cast<std::size_t>(link)];
        }
        if (std::all_of(green.begin(), green.end(), [](bool g) { return g; })) {
            std::vector<int> picks;
            for (unsigned i = 0; i < n; ++i)
                if (set & (1u << i))
                    picks.push_back(static_cast<int>(i));
            return picks;
        }
    }
    return std::nullopt;
}
