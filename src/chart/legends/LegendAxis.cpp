/*
 * Keeps the legend's cells in order and places them in a grid of equal columns along the top axis.
 * Columns measures the cells, and both the height query and Layout derive their rows from it, so
 * the two must keep the same rounding. Removing a cell or setting a different view lays the grid
 * out again. Adding a cell does not, so Layout or DoLayout has to follow before the new cell gets
 * its place.
 */
#include "src/chart/legends/LegendAxis.h"

#include <algorithm>
#include <cmath>

#include "src/chart/legends/LegendCell.h"

namespace Kestrolan::Mobile::UI {

void Legend::AddCell(const std::shared_ptr<LegendCell>& cell) {
    if (cell) AddCell(cell->GetName(), cell);
}

void Legend::AddCell(const std::string& name, const std::shared_ptr<LegendCell>& cell) {
    if (!cell) return;
    legendFont_ = cell->GetFontMetrics();
    cells_.emplace_back(name, cell);
    // Orders each run of neighbouring sorted cells by name; an unsorted cell stays put and splits
    // the runs. Sorted C and A, unsorted X, sorted B end up as A, C, X, B. The sort is stable, so
    // equal names keep their order of insertion.
    std::size_t i = 0;
    while (i < cells_.size()) {
        if (!cells_[i].second->IsSorted()) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < cells_.size() && cells_[j].second->IsSorted()) ++j;
        std::stable_sort(cells_.begin() + static_cast<std::ptrdiff_t>(i), cells_.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        i = j;
    }
}

void Legend::RemoveCell(const std::string& name) {
    // Names may repeat, so this can drop several cells.
    std::erase_if(cells_, [&](const auto& p) { return p.first == name; });
}

LegendAxis::LegendAxis(std::shared_ptr<FontMetrics> font, int colour) : Axis(Top, std::move(font), colour) {}

void LegendAxis::Render(Renderer& renderer) {
    for (auto& [name, cell] : cells_) cell->Render(renderer);
}

void LegendAxis::SetView(const Rectangle& view) {
    if (view == view_) return;
    view_ = view;
    Layout();
}

float LegendAxis::GetPreferredHeight() { return font_ ? font_->GetTotalHeight() : 0; }

int LegendAxis::Columns(float width) {
    float widest = -1;
    for (auto& [name, cell] : cells_) {
        cell->CalculatePreferredWidth();
        widest = std::max(widest, cell->GetPreferredWidth());
    }
    // A cell with an empty series can still report -1 after measuring, which must not become the
    // divisor.
    if (!(widest > 0)) return 1;
    // A width of 320 and a widest cell of 100 give 3 columns.
    const float columns = std::floor(width / widest);
    if (!(columns >= 1) || !std::isfinite(columns)) return 1;
    return static_cast<int>(columns);
}

float LegendAxis::GetPreferredHeightForWidth(float width) {
    const int columns = Columns(width);
    const auto n = static_cast<int>(cells_.size());
    // Rounds up: 7 cells in 3 columns need 3 rows. With no cells this is 0, and the maximum below
    // still asks for one line.
    const int rows = (n + columns - 1) / columns;
    const float total = font_ ? font_->GetTotalHeight() : 0;
    return std::max(static_cast<float>(rows) * total, GetPreferredHeight());
}

void LegendAxis::SelectA(int index) {
    for (auto& [name, cell] : cells_) cell->Select(index);
}

void LegendAxis::Unselect() {
    Axis::Unselect();
    for (auto& [name, cell] : cells_) cell->Unselect();
}

void LegendAxis::AddCell(const std::shared_ptr<LegendCell>& cell) { Legend::AddCell(cell); }
void LegendAxis::AddCell(const std::string& name, const std::shared_ptr<LegendCell>& cell) {
    Legend::AddCell(name, cell);
}
void LegendAxis::RemoveCell(const std::string& name) {
    Legend::RemoveCell(name);
    Layout();
}

void LegendAxis::Layout() {
    // This return also keeps `rows` from being 0 in the division below.
    if (cells_.empty()) return;
    const float W = view_.Width();
    const int columns = Columns(W);
    const auto n = static_cast<int>(cells_.size());
    const int rows = (n + columns - 1) / columns;
    const float cw = W / static_cast<float>(columns);
    const float ch = view_.Height() / static_cast<float>(rows);
    int c = 0, r = 0;
    for (auto& [name, cell] : cells_) {
        const float x = view_.left + cw * static_cast<float>(c), y = view_.top + ch * static_cast<float>(r);
        cell->SetView(Rectangle(x, y, x + cw, y + ch));
        if (c + 1 >= columns) {
            c = 0;
            ++r;
        } else {
            ++c;
        }
    }
}

}  // namespace Kestrolan::Mobile::UI
