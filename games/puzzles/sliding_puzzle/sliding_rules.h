// The arithmetic of the sliding puzzle, apart from any scene: random deals, the parity rule
// that keeps a deal solvable, and the slices of a level's picture.
#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"

namespace puzzles::sliding_puzzle {

// A random order of 0 … count − 1, drawn by taking a uniformly random remaining value each time.
std::vector<int> RandomOrder(engine::Random& random, int count);

// Pairs in which a larger tile number comes before a smaller one; `numbersByCell` lists the
// number on each cell in cell order, 0 for the gap (which counts for nothing).
int Inversions(const std::vector<int>& numbersByCell);
// With the gap in its home corner a board is solvable exactly when its inversions are even.
bool EvenInversions(const std::vector<int>& numbersByCell);

// The part of a `width` × `height` picture that the tile of home cell (row, column) shows on an
// n × n board, in whole pixels from the picture's bottom left: slices are width ÷ n by
// height ÷ n (integer division), so up to n − 1 columns and rows at the right and top are unused.
engine::Rect SliceOf(int width, int height, int n, int row, int column);

}  // namespace puzzles::sliding_puzzle
