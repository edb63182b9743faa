/*
 * Places children in rows of equal cells, after resizing the container when it has to fit its
 * rows. The same filtered child list gives both the count and the cells, and the same column rule
 * serves the height and the positions, so the two agree. The height can also be asked for on its
 * own, which lets a scroll view learn it without arranging the grid.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// A child that is inactive, going away or without a UiRect takes no cell, so later ones close the
// gap.
std::vector<UiRect*> LaidOutChildren(const Object& o) {
    std::vector<UiRect*> found;
    for (Object* child : o.Children()) {
        if (!child->ActiveSelf() || child->IsGoingAway()) continue;
        if (UiRect* r = child->GetComponent<UiRect>()) found.push_back(r);
    }
    return found;
}

}  // namespace

int GridLayout::ActiveChildCount() const { return static_cast<int>(LaidOutChildren(GetObject()).size()); }

int GridLayout::ColumnsFor(int count, float width) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    const float step = cellSize.x + spacing.x;
    // Guards the division below; all the children then share one row.
    if (step <= 0.0f) return std::max(1, count);
    // n cells have n - 1 gaps, so one spacing is added: width 320, cells of 100 and spacing 10
    // give 330 / 110 = 3.
    const float available = width - static_cast<float>(padding.left + padding.right) + spacing.x;
    // The small allowance keeps n cells computed to fill the width exactly at n columns.
    return std::max(1, static_cast<int>(std::floor(available / step + 1e-3f)));
}

std::optional<float> GridLayout::FittedHeight(float width) const {
    if (!fitHeight) return std::nullopt;
    const int n = ActiveChildCount();
    const int cols = ColumnsFor(n, width);
    const int rows = (n + cols - 1) / cols;
    const float content = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return static_cast<float>(padding.top + padding.bottom) + content;
}

void GridLayout::Arrange(UiRect& self) {
    const std::vector<UiRect*> cells = LaidOutChildren(GetObject());
    const int n = static_cast<int>(cells.size());
    const glm::vec2 size = self.Size();
    // Adds the difference because sizeDelta need not equal the height when anchors stretch. It
    // comes before the empty return, so an empty grid still shrinks to its padding.
    if (auto h = FittedHeight(size.x)) self.sizeDelta.y += *h - size.y;
    const float height = fitHeight ? FittedHeight(size.x).value_or(size.y) : size.y;
    if (n == 0) return;

    const int cols = ColumnsFor(n, size.x);
    const int rows = (n + cols - 1) / cols;
    // A single short row is aligned by the cells it has, not by the columns that would fit.
    const int usedCols = std::min(cols, n);
    const glm::vec2 block(usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    const glm::vec2 free(size.x - static_cast<float>(padding.left + padding.right) - block.x,
                         height - static_cast<float>(padding.top + padding.bottom) - block.y);
    const glm::vec2 offset = free * AlignmentFractions(childAlignment);

    for (int i = 0; i < n; ++i) {
        UiRect& cell = *cells[static_cast<size_t>(i)];
        const int col = i % cols, row = i / cols;
        // Measured from the top-left corner, so y is negative going down. With cells of 100,
        // spacing 10, centred pivots and no padding or offset, child 4 of a 3-column grid lands at
        // (160, -160).
        cell.anchorMin = cell.anchorMax = {0.0f, 1.0f};
        cell.sizeDelta = cellSize;
        cell.anchoredPosition = {
            static_cast<float>(padding.left) + offset.x + col * (cellSize.x + spacing.x) + cellSize.x * cell.pivot.x,
            -(static_cast<float>(padding.top) + offset.y + row * (cellSize.y + spacing.y) +
              cellSize.y * (1.0f - cell.pivot.y))};
    }
}

}  // namespace engine
