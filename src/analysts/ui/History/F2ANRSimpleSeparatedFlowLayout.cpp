/*
 * Adds divider lines to a plain flow layout. The base class places the cells; for each cell in the
 * requested area that has a neighbour to its right, a decoration is added whose frame is derived
 * from that cell's.
 */
#include "src/analysts/ui/History/F2ANRSimpleSeparatedFlowLayout.h"

#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "src/analysts/ui/History/SimpleDividerDecorator.h"

namespace ui = platform::ui;

std::shared_ptr<F2ANRSimpleSeparatedFlowLayout> F2ANRSimpleSeparatedFlowLayout::create() {
    return std::make_shared<F2ANRSimpleSeparatedFlowLayout>();
}

void F2ANRSimpleSeparatedFlowLayout::prepareLayout() {
    ui::CollectionViewFlowLayout::prepareLayout();
    // The kind must be registered before attributes naming it are used, so it is done as part of
    // preparing.
    registerDecorationView(SimpleDividerDecorator::kKind,
                           [](const std::string&) { return SimpleDividerDecorator::initWithFrame(ui::Rect{}); });
}

std::vector<std::shared_ptr<ui::CollectionViewLayoutAttributes>> F2ANRSimpleSeparatedFlowLayout::layoutAttributesForElementsInRect(
    const ui::Rect& rect) const {
    const auto flow = ui::CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    auto all = flow;
    for (const auto& attributes : flow) {
        // Only cells get dividers, not other elements the flow layout may return.
        if (attributes->representedElementCategory() != ui::CollectionElementCategory::Cell) continue;
        if (isIndexPathLastInLine(attributes->indexPath())) continue;
        if (auto divider = layoutAttributesForDecorationView(SimpleDividerDecorator::kKind, attributes->indexPath()))
            all.push_back(divider);
    }
    return all;
}

std::shared_ptr<ui::CollectionViewLayoutAttributes> F2ANRSimpleSeparatedFlowLayout::layoutAttributesForDecorationView(
    const std::string& kind, const ui::IndexPath& indexPath) const {
    const auto item = layoutAttributesForItem(indexPath);
    if (!item) return nullptr;
    const ui::Rect f = item->frame();
    auto divider = ui::CollectionViewLayoutAttributes::forDecorationView(kind, indexPath);
    // The line starts where the cell ends: a cell from 5 to 105 has its divider from 105 to 106.
    divider->setFrame(ui::Rect{f.maxX(), f.minY(), 1, f.height()});
    return divider;
}

// Compares tops, which works while the cells of a line share one height. With two 20 high cells to
// a line and a top inset of 5, item 1 is at 5 and item 2 at 25, so item 1 is last. The final item
// has no next one, and its top of 25 differs from 0.
bool F2ANRSimpleSeparatedFlowLayout::isIndexPathLastInLine(const ui::IndexPath& indexPath) const {
    const auto item = layoutAttributesForItem(indexPath);
    const auto next = layoutAttributesForItem(ui::IndexPath::forItem(indexPath.item() + 1, indexPath.section()));
    const double top = item ? item->frame().minY() : 0;
    const double nextTop = next ? next->frame().minY() : 0;
    return top != nextTop;
}
