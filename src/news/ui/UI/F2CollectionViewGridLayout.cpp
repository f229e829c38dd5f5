/*
 * Lays items out in columns that fill downwards and then continue to the right, section after
 * section. `prepareLayout` takes the counts from the collection view and the sizes from its
 * delegate, and stores finished frames in `gridModel_`. The content size, the rectangle search and
 * the lookups by index path work from that model, so they reflect the last prepared pass. Without
 * a collection view the model is empty; without a grid delegate cells have zero size and sections
 * have no header.
 */
#include "src/news/ui/UI/F2CollectionViewGridLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "src/news/ui/UI/F2CollectionViewGridLayoutDelegate.h"

using platform::ui::CollectionView;
using platform::ui::CollectionViewLayoutAttributes;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<F2CollectionViewGridLayout> F2CollectionViewGridLayout::create() {
    return std::make_shared<F2CollectionViewGridLayout>();
}

F2CollectionViewGridLayout::F2CollectionViewGridLayout() { setup(); }

void F2CollectionViewGridLayout::setup() {
    contentInset_ = {};
    sectionSpacing_ = 5;
    columnSpacing_ = 5;
    rowSpacing_ = 0;
}

// Looked up on each call instead of being stored, so a changed delegate is picked up by the next
// pass. None when the collection view's delegate is not a grid delegate.
std::shared_ptr<F2CollectionViewGridLayoutDelegate> F2CollectionViewGridLayout::delegate() const {
    auto view = collectionView();
    return view ? std::dynamic_pointer_cast<F2CollectionViewGridLayoutDelegate>(view->delegate()) : nullptr;
}

// The header method is optional for a delegate, so support is asked first. A height of 0 means no
// header, and the columns then start at the section's top.
double F2CollectionViewGridLayout::headerHeightForSectionAtIndex(std::size_t section) {
    auto view = collectionView();
    auto grid = delegate();
    if (!view || !grid || !grid->respondsToHeightForSectionHeader()) return 0;
    return grid->heightForSectionHeaderAtIndex(*view, *this, section);
}

double F2CollectionViewGridLayout::boundsHeight() const {
    auto view = collectionView();
    return view ? view->bounds().height() : 0;
}

// Example with zero insets, a height of 100, a header of 20 and three cells of 50 by 40: the first
// two end at 60 and 100, the third would end at 140 and so opens a column at x 55 (0 + 50 + 5).
// The section is 105 wide and the next one starts at 110.
void F2CollectionViewGridLayout::prepareLayout() {
    CollectionViewLayout::prepareLayout();
    auto view = collectionView();
    auto grid = delegate();
    // No view means no sections, which is why the loop can use `view` without a check.
    const std::size_t sections = view ? view->numberOfSections() : 0;
    const double height = boundsHeight();
    const double bottomLimit = height - contentInset_.bottom;
    const double y0 = contentInset_.top;
    double x = contentInset_.left;
    std::vector<F2GridLayoutModelSection> model;
    model.reserve(sections);
    for (std::size_t s = 0; s < sections; ++s) {
        F2GridLayoutModelSection section;
        section.frame = Rect(x, y0, 0, 0);
        const double sx = x;
        const double h = headerHeightForSectionAtIndex(s);
        const std::size_t items = view->numberOfItems(s);
        const double columnTop = y0 + h;
        F2GridLayoutModelColumn column;
        double w = 0;
        double lastBottom = columnTop;
        if (items >= 1) {
            double y = columnTop;
            column.rows.reserve(items);
            // Reads `x`, `w` and `lastBottom` as they stand, so it must run before they move on to
            // the next column. Assigning a fresh column also resets the location and length, which
            // a move would leave behind.
            auto closeColumn = [&] {
                column.length = column.rows.size();
                column.frame = Rect(x, columnTop, w, lastBottom - columnTop);
                section.columns.push_back(std::move(column));
                column = F2GridLayoutModelColumn{};
            };
            for (std::size_t i = 0; i < items; ++i) {
                const IndexPath path = IndexPath::forItem(i, s);
                const Size size = grid ? grid->sizeOfCellAtIndexPath(*view, *this, path) : Size{};
                // The spacing goes above every item, the first of a column included; the restart
                // at a new column adds it too, so that first rows line up.
                y += rowSpacing_;
                // Strict: an item ending exactly at the bottom stays; a column always takes its first item.
                if (y + size.height > bottomLimit && !column.rows.empty()) {
                    closeColumn();
                    x = x + w + columnSpacing_;
                    y = columnTop + rowSpacing_;
                    w = 0;
                    // The section index of the column's first item; lookups subtract it to get the
                    // row.
                    column.location = i;
                }
                auto attributes = CollectionViewLayoutAttributes::forCell(path);
                attributes->setFrame(Rect(x, y, size.width, size.height));
                column.rows.push_back(std::move(attributes));
                y += size.height;
                lastBottom = y;
                w = std::max(w, size.width);
            }
            closeColumn();
        } else {
            column.frame = Rect(x, columnTop, 0, 0);
            section.columns.push_back(std::move(column));
        }
        // `x` is now the left edge of the last column, so the width runs from the first column to
        // the end of the last, with the spacing between them.
        const double width = x + w - sx;
        if (items >= 1) section.frame = Rect(sx, y0, width, lastBottom - y0);
        // A section without width leaves `x` alone: it makes no gap, and the next section starts
        // at the same place.
        if (width > 0) x = x + w + sectionSpacing_;
        // The header spans all the section's columns, so it can be made only now that the width is
        // known. A section without width gets none, whatever its header height.
        if (h > 0 && width > 0) {
            auto header = CollectionViewLayoutAttributes::forSupplementaryView(CollectionView::kElementKindSectionHeader,
                                                                               IndexPath::forItem(0, s));
            header->setFrame(Rect(sx, y0, width, h));
            section.headerLayoutAttributes = std::move(header);
        }
        model.push_back(std::move(section));
    }
    // Replaced in one step at the end, so a delegate that queries the layout while sizes are being
    // asked still sees the previous model.
    gridModel_ = std::move(model);
}

// The height is that of the view, so the content grows sideways only. The last section's right
// edge gives the width because sections never move back to the left.
Size F2CollectionViewGridLayout::collectionViewContentSize() const {
    const double width = gridModel_.empty() ? contentInset_.right : gridModel_.back().frame.maxX() + contentInset_.right;
    return {width, boundsHeight()};
}

std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> F2CollectionViewGridLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
    std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> result;
    // Sections stand left to right, so those that end before the rectangle are skipped at once.
    auto first = std::partition_point(gridModel_.begin(), gridModel_.end(),
                                      [&](const F2GridLayoutModelSection& section) { return section.frame.maxX() <= rect.minX(); });
    for (auto it = first; it != gridModel_.end(); ++it) {
        const auto& section = *it;
        // Later sections start at the same `x` or further right, so none of them can meet the
        // rectangle either.
        if (section.frame.minX() >= rect.maxX() && !section.frame.isEmpty()) break;
        if (!section.frame.intersects(rect)) continue;
        if (section.headerLayoutAttributes) result.push_back(section.headerLayoutAttributes);
        for (const auto& column : section.columns) {
            if (!column.frame.intersects(rect)) continue;
            for (const auto& row : column.rows)
                if (row->frame().intersects(rect)) result.push_back(row);
        }
    }
    return result;
}

// None for a path without an item, a section outside the model, or an item that no column holds.
std::shared_ptr<CollectionViewLayoutAttributes> F2CollectionViewGridLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    if (indexPath.length() < 2 || indexPath.section() >= gridModel_.size()) return nullptr;
    const auto* column = gridModel_[indexPath.section()].columnOfItem(indexPath.item());
    // With columns that start at items 0 and 2, item 3 is row 3 - 2 = 1 of the second column.
    return column ? column->rows[indexPath.item() - column->location] : nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> F2CollectionViewGridLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const IndexPath& indexPath) const {
    if (kind != CollectionView::kElementKindSectionHeader || indexPath.length() < 1 || indexPath.section() >= gridModel_.size())
        return nullptr;
    // May be none, for a section that got no header.
    return gridModel_[indexPath.section()].headerLayoutAttributes;
}

bool F2CollectionViewGridLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) {
    auto view = collectionView();
    return view && newBounds.width() != view->bounds().width();
}

// Tells whether the item ends its own column, not whether it stands in the grid's lowest row. With
// columns of two items and one item, both item 1 (1 - 0 = 2 - 1) and item 2 (2 - 2 = 1 - 1) count
// as last.
bool F2CollectionViewGridLayout::itemAtIndexPathIsInLastRow(const IndexPath& indexPath) const {
    if (indexPath.length() < 2 || indexPath.section() >= gridModel_.size()) return false;
    const auto* column = gridModel_[indexPath.section()].columnOfItem(indexPath.item());
    return column && indexPath.item() - column->location == column->length - 1;
}
