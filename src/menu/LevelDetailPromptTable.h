#pragma once
// What the level detail prompt shows for each level 1 to 120: the premium ingredients it offers (in slot
// order, repeats allowed), how the level is judged and by what number, and the coin goal. It is the
// prompt's own table: at a few levels (26, 44, 104, 118, 120) the level itself plays with other figures,
// which the kitchen reads from the level table when it opens.
#include <array>
#include <span>

namespace level_prompt {

enum class Panel { Customers, Time, CustomersLost };

struct Row {
    std::array<int, 5> ids;
    int offered;  // how many of ids are offered
    Panel panel;
    int number;  // customers, seconds or customers that may be lost
    int goal;
    std::span<const int> Offered() const { return {ids.data(), static_cast<std::size_t>(offered)}; }
};

inline constexpr int kRows = 120;
// The row of a level; null outside 1 to 120.
const Row* RowOf(int level);

}  // namespace level_prompt
