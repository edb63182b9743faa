/*
 * Stateless helpers for dealing, checking and picturing a board; the only thing they change is the
 * random generator passed in.
 */
#include "games/puzzles/sliding_puzzle/sliding_rules.h"

namespace puzzles::sliding_puzzle {

std::vector<int> RandomOrder(engine::Random& random, int count) {
    std::vector<int> remaining;
    for (int i = 0; i < count; ++i) remaining.push_back(i);
    std::vector<int> order;
    while (!remaining.empty()) {
        // Range leaves out its upper bound, so `pick` is a valid index.
        const int pick = random.Range(0, static_cast<int>(remaining.size()));
        order.push_back(remaining[static_cast<size_t>(pick)]);
        remaining.erase(remaining.begin() + pick);
    }
    return order;
}

// For {3, 1, 0, 2} the pairs 3–1 and 3–2 count and the gap is skipped: 2 inversions, an even deal.
int Inversions(const std::vector<int>& numbersByCell) {
    int count = 0;
    for (size_t i = 0; i < numbersByCell.size(); ++i) {
        if (numbersByCell[i] == 0) continue;
        for (size_t j = i + 1; j < numbersByCell.size(); ++j) {
            if (numbersByCell[j] != 0 && numbersByCell[i] > numbersByCell[j]) ++count;
        }
    }
    return count;
}

bool EvenInversions(const std::vector<int>& numbersByCell) { return Inversions(numbersByCell) % 2 == 0; }

engine::Rect SliceOf(int width, int height, int n, int row, int column) {
    const int w = width / n, h = height / n;
    // Row 0 is the top row while y grows upwards: with height 1000 and n = 3, h is 333 and row 0
    // starts at y = 666.
    return {static_cast<float>(w * column), static_cast<float>(h * (n - 1 - row)), static_cast<float>(w),
            static_cast<float>(h)};
}

}  // namespace puzzles::sliding_puzzle
