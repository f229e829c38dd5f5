/*
 * Keeps a frame's cells in the order added and offers them to accessibility in reverse.
 */
#include "src/datagrid/gridview/F2GridFrame.h"

#include <algorithm>

#include "src/datagrid/gridview/F2GridViewCell.h"

void F2GridFrame::addCell(const std::shared_ptr<F2GridViewCell>& cell) {
    if (cell) cells_.push_back(cell);
}

void F2GridFrame::removeCell(const std::shared_ptr<F2GridViewCell>& cell) {
    auto it = std::find(cells_.begin(), cells_.end(), cell);
    if (it == cells_.end()) return;
    cells_.erase(it);
    // Cleared only if the cell still points here, so a cell already given to another row or column
    // keeps its newer link.
    if (isLinkedTo(*cell)) unlink(*cell);
}

F2AccessibilityItem F2GridFrame::accessibilityElementAtIndex(std::size_t index) {
    if (index >= cells_.size()) return {};
    // With three cells, index 0 gives cells_[2]; indexOfAccessibilityElement uses the same
    // mirroring, and the two must stay inverse.
    auto& cell = cells_[cells_.size() - 1 - index];
    cell->setAccessibilityContainerNode(this);
    return F2AccessibilityItem{cell, nullptr};
}

std::optional<std::size_t> F2GridFrame::indexOfAccessibilityElement(const F2AccessibilityItem& element) const {
    if (!element.view || element.node) return std::nullopt;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == element.view) return cells_.size() - 1 - i;
    }
    return std::nullopt;
}

std::string F2GridFrame::accessibilityIdentifier() const {
    if (cells_.empty()) return {};
    return cells_.back()->accessibilityValue();
}
