/*
 * Arranges items in lines across the scroll direction, section after section, each with an
 * optional header and footer. prepareLayout does all the measuring and stores finished attributes
 * per section plus the content size; the queries afterwards just read that cache. Setters store a
 * value and invalidate, so the cache catches up at the next prepare. The cross size used is
 * remembered to tell a resize that matters from plain scrolling.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"

namespace platform::ui {

std::shared_ptr<CollectionViewFlowLayout> CollectionViewFlowLayout::create() {
    return std::make_shared<CollectionViewFlowLayout>();
}

CollectionViewFlowLayout::CollectionViewFlowLayout() = default;
CollectionViewFlowLayout::~CollectionViewFlowLayout() = default;

void CollectionViewFlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(EdgeInsets insets) {
    sectionInset_ = insets;
    invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
    headerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
    footerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

// Rebuilds everything from scratch. The old results are cleared before the view check, so a layout
// without a collection view reports no elements and an empty content size.
void CollectionViewFlowLayout::prepareLayout() {
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view) return;
    const bool vertical = scrollDirection_ == CollectionViewScrollDirection::Vertical;
    const Size bounds = view->bounds().size;
    const double cross = vertical ? bounds.width : bounds.height;
    preparedCrossSize_ = cross;
    // Null when there is no delegate or it is not a flow layout delegate; the layout's own
    // settings then apply throughout.
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
    CollectionView& cv = *view;

    // Coordinates along the scroll axis (main) and across it (cross), turned into rectangles.
    auto rect = [vertical](double c, double m, double crossLength, double mainLength) {
        // Swapping the axes here lets the rest of the method handle both directions with one set
        // of formulas.
        return vertical ? Rect{c, m, crossLength, mainLength} : Rect{m, c, mainLength, crossLength};
    };
    auto mainOf = [vertical](Size s) { return vertical ? s.height : s.width; };
    auto crossOf = [vertical](Size s) { return vertical ? s.width : s.height; };

    double main = 0;
    std::size_t sectionCount = cv.numberOfSections();
    sections_.resize(sectionCount);
    for (std::size_t s = 0; s < sectionCount; ++s) {
        Section& section = sections_[s];
        EdgeInsets inset = flow ? flow->insetForSection(cv, *this, s).value_or(sectionInset_) : sectionInset_;
        double lineSpacing = flow ? flow->minimumLineSpacing(cv, *this, s).value_or(minimumLineSpacing_) : minimumLineSpacing_;
        double itemSpacing =
            flow ? flow->minimumInteritemSpacing(cv, *this, s).value_or(minimumInteritemSpacing_) : minimumInteritemSpacing_;
        Size headerSize = flow ? flow->referenceSizeForHeader(cv, *this, s).value_or(headerReferenceSize_) : headerReferenceSize_;
        Size footerSize = flow ? flow->referenceSizeForFooter(cv, *this, s).value_or(footerReferenceSize_) : footerReferenceSize_;
        double insetCrossStart = vertical ? inset.left : inset.top;
        double insetCrossEnd = vertical ? inset.right : inset.bottom;
        double insetMainStart = vertical ? inset.top : inset.left;
        double insetMainEnd = vertical ? inset.bottom : inset.right;

        double sectionStart = main;
        // A header without length along the scroll axis gets no attributes, so section.header
        // stays null and the queries skip it.
        if (mainOf(headerSize) > 0) {
            section.header = CollectionViewLayoutAttributes::forSupplementaryView(CollectionView::kElementKindSectionHeader,
                                                                                 IndexPath{s, 0});
            // Headers and footers span the full cross size; the section inset applies to the items
            // alone.
            section.header->setFrame(rect(0, main, cross, mainOf(headerSize)));
            main += mainOf(headerSize);
        }
        main += insetMainStart;
        // Clamped so that insets wider than the view leave zero room rather than a negative
        // length.
        double available = std::max(0.0, cross - insetCrossStart - insetCrossEnd);
        std::size_t count = cv.numberOfItems(s);
        section.items.resize(count);

        std::vector<std::pair<std::size_t, Size>> line;
        double lineLength = 0;
        bool firstLine = true;
        // Places the collected line and moves main past it. Spare room is spread between the items
        // so the line fills the available width: three 80-wide items in 300 leave 60, giving gaps
        // of 30. The last line is spread the same way, so two such items sit 140 apart.
        auto flush = [&] {
            if (line.empty()) return;
            if (!firstLine) main += lineSpacing;
            firstLine = false;
            double thickness = 0, total = 0;
            for (auto& [i, size] : line) {
                thickness = std::max(thickness, mainOf(size));
                total += crossOf(size);
            }
            double gap = line.size() > 1 ? (available - total) / static_cast<double>(line.size() - 1) : 0;
            // A lone item has no gaps to widen, so it is centred: 80 wide in 300 starts 110 after
            // the inset.
            double c = insetCrossStart + (line.size() == 1 ? (available - total) / 2 : 0);
            for (auto& [i, size] : line) {
                auto attributes = CollectionViewLayoutAttributes::forCell(IndexPath{s, i});
                // Items shorter than the line are centred in its thickness: beside one 50 high, a
                // 30 high item starts 10 lower.
                attributes->setFrame(rect(c, main + (thickness - mainOf(size)) / 2, crossOf(size), mainOf(size)));
                section.items[i] = attributes;
                c += crossOf(size) + gap;
            }
            main += thickness;
            line.clear();
            lineLength = 0;
        };
        for (std::size_t i = 0; i < count; ++i) {
            Size size = flow ? flow->sizeForItem(cv, *this, IndexPath{s, i}).value_or(itemSize_) : itemSize_;
            double needed = line.empty() ? crossOf(size) : lineLength + itemSpacing + crossOf(size);
            // Breaks the line using the minimum spacing. With 300 available, spacing 10 and
            // 80-wide items, the line grows 80, 170, 260; a fourth would need 350 and starts a new
            // one. The small tolerance keeps rounding errors from pushing out an item that fits
            // exactly. An item wider than the room still gets a line to itself, because an empty
            // line is never broken.
            if (!line.empty() && needed > available + 1e-9) {
                flush();
                needed = crossOf(size);
            }
            line.emplace_back(i, size);
            lineLength = needed;
        }
        // The last line has no following item to trigger its break. For an empty section this does
        // nothing, yet both main insets still count.
        flush();
        main += insetMainEnd;
        if (mainOf(footerSize) > 0) {
            section.footer = CollectionViewLayoutAttributes::forSupplementaryView(CollectionView::kElementKindSectionFooter,
                                                                                 IndexPath{s, 0});
            section.footer->setFrame(rect(0, main, cross, mainOf(footerSize)));
            main += mainOf(footerSize);
        }
        // Covers header, insets, items and footer, so it can serve as a quick rejection test in
        // rectangle queries.
        section.frame = rect(0, sectionStart, cross, main - sectionStart);
    }
    contentSize_ = vertical ? Size{cross, main} : Size{main, cross};
}

Size CollectionViewFlowLayout::collectionViewContentSize() const { return contentSize_; }

// Returns the stored attribute objects themselves, not copies, so changing one alters the prepared
// layout. Items are tested one by one only in sections whose frame meets the rectangle.
std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
    std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> found;
    for (const auto& section : sections_) {
        if (section.header && section.header->frame().intersects(rect)) found.push_back(section.header);
        if (section.frame.intersects(rect)) {
            for (const auto& item : section.items) {
                if (item && item->frame().intersects(rect)) found.push_back(item);
            }
        }
        if (section.footer && section.footer->frame().intersects(rect)) found.push_back(section.footer);
    }
    return found;
}

// Null for a section or item beyond what was last prepared.
std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    if (indexPath.section() >= sections_.size()) return nullptr;
    const auto& items = sections_[indexPath.section()].items;
    return indexPath.item() < items.size() ? items[indexPath.item()] : nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const IndexPath& indexPath) const {
    // The item part of the index path is ignored, since a section has at most one header and one
    // footer.
    if (indexPath.section() >= sections_.size()) return nullptr;
    const auto& section = sections_[indexPath.section()];
    if (kind == CollectionView::kElementKindSectionHeader) return section.header;
    if (kind == CollectionView::kElementKindSectionFooter) return section.footer;
    return nullptr;
}

// Scrolling moves the origin and keeps the cross size, so the layout stays valid. For vertical
// scrolling, going from 320x480 to 480x320 invalidates, while a change of height alone does not.
bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) {
    double cross = scrollDirection_ == CollectionViewScrollDirection::Vertical ? newBounds.width() : newBounds.height();
    return cross != preparedCrossSize_;
}

}  // namespace platform::ui
