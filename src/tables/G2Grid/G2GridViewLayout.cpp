/*
 * Computes the frames and stacking order of cells, column headers and section headers, and answers
 * the collection view's queries from the stored results. A full pass asks the delegate for
 * everything and builds columns, headers and sections in that order, as each step needs the one
 * before. A pass caused by scrolling rebuilds only the column headers and shifts the pinned
 * elements from their initial positions. Around an animated update, the results of the latest and
 * the previous full pass supply the start and end positions of rows that come and go.
 */
#include "src/tables/G2Grid/G2GridViewLayout.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>

#include "platform/ui/CollectionView.h"
#include "src/tables/G2Grid/G2GridTrace.h"
#include "src/tables/G2Grid/G2GridViewLayoutAttributes.h"
#include "src/tables/G2Grid/G2GridViewLayoutDelegate.h"

using platform::ui::CollectionViewUpdateItem;
using platform::ui::IndexPath;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

const char* const G2GridViewSectionHeaderViewKind = "G2GridViewSectionHeaderViewKind";
const char* const G2GridViewColumnHeaderViewKind = "G2GridViewColumnHeaderViewKind";

namespace {

// Higher values lie in front. Cells being inserted or deleted get values below those of resting
// cells, so moving rows pass behind the rows that stay. Within each group pinned columns lie above
// plain ones, and headers lie above all cells, so content scrolls beneath them.
constexpr int kZInsertedPlain = 10;
constexpr int kZInsertedSticky = 20;
constexpr int kZCell = 30;
constexpr int kZStickyCell = 40;
constexpr int kZSectionHeader = 60;
constexpr int kZHeaderCell = 70;
constexpr int kZStickyHeaderCell = 80;
// Rectangle queries are cached until the next full pass; scrolling asks a new rectangle at every
// step, so the caches are emptied once they hold this many answers.
constexpr std::size_t kRectCacheLimit = 64;

std::string pointString(Point p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{%g, %g}", p.x, p.y);
    return buffer;
}

void traceAttributes(const char* prefix, const IndexPath& indexPath, const platform::ui::CollectionViewLayoutAttributes& a) {
    // Checked first so that no strings are built for each queried item while tracing is off.
    if (!G2GridTrace::enabled()) return;
    G2GridTrace::write(std::string(prefix) + indexPath.description() + ": " + pointString(a.frame().origin) + " " +
                       std::to_string(static_cast<unsigned>(a.zIndex())));
}

bool intersects(const Rect& a, const Rect& b) { return a.intersects(b); }

// The cells' attributes of one section and pass, made in one allocation. Each cell's shared
// pointer shares the block's ownership, so the block goes with the last of them. A full pass of a
// large grid made tens of thousands of attributes one allocation each and freed the pass before
// last's as many: that churn was half the pass's instructions, and the heap's top, given back to the
// system and faulted in again at the next pass, made the pass's time swing with the machine's load.
class CellAttributesBlock {
public:
    explicit CellAttributesBlock(std::size_t capacity)
        : items_(static_cast<G2GridViewLayoutAttributes*>(::operator new(capacity * sizeof(G2GridViewLayoutAttributes)))),
          capacity_(capacity) {}
    ~CellAttributesBlock() {
        while (size_ > 0) items_[--size_].~G2GridViewLayoutAttributes();
        ::operator delete(items_);
    }
    CellAttributesBlock(const CellAttributesBlock&) = delete;
    CellAttributesBlock& operator=(const CellAttributesBlock&) = delete;

    // A cell's attributes, as `G2GridViewLayoutAttributes::forCell` makes them; at most `capacity`.
    static G2GridViewLayout::Attributes add(const std::shared_ptr<CellAttributesBlock>& block, const IndexPath& indexPath) {
        // Constructs in place in the next free slot. The capacity is not checked here: the caller
        // must not add more than it reserved. The storage never moves, so pointers handed out
        // earlier stay valid.
        G2GridViewLayoutAttributes* made = new (block->items_ + block->size_)
            G2GridViewLayoutAttributes(platform::ui::CollectionElementCategory::Cell, std::string(), indexPath);
        // Counted only after the constructor has succeeded, so the destructor never touches a slot
        // that holds no object.
        ++block->size_;
        // The aliasing constructor: the pointer leads to one element but shares ownership of the
        // block. Holding a single cell's attributes therefore keeps the whole section's block in
        // memory.
        return G2GridViewLayout::Attributes(block, made);
    }
    std::size_t capacity() const { return capacity_; }
    std::size_t size() const { return size_; }

private:
    // Plain operator new guarantees only this default alignment; a type with a stricter one would
    // need the aligned form for both allocation and release.
    static_assert(alignof(G2GridViewLayoutAttributes) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    G2GridViewLayoutAttributes* items_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

}  // namespace

std::shared_ptr<G2GridViewLayout> G2GridViewLayout::create() { return std::make_shared<G2GridViewLayout>(); }

G2GridViewLayout::G2GridViewLayout() = default;
G2GridViewLayout::~G2GridViewLayout() = default;

Point G2GridViewLayout::contentOffset() const {
    auto view = collectionView();
    return view ? view->contentOffset() : Point{0, 0};
}

bool G2GridViewLayout::isStickyColumn(std::size_t column) const {
    // An index past the last column counts as not pinned, so a header span that runs beyond the
    // columns does not scroll along as a pinned one.
    return column < columns_.size() && columns_[column].isSticky;
}

std::string G2GridViewLayout::rectKey(const Rect& r) {
    char buffer[128];
    // Seventeen significant digits reproduce a double exactly, so rectangles that differ by a tiny
    // fraction get different keys. The longest possible result, four numbers of 24 characters plus
    // punctuation, fits the buffer.
    std::snprintf(buffer, sizeof buffer, "{{%.17g, %.17g}, {%.17g, %.17g}}", r.x(), r.y(), r.width(), r.height());
    return buffer;
}

bool G2GridViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) {
    (void)newBounds;
    // Marks the coming pass as a light one. The mark lasts only if `invalidateLayout` is not
    // called before `prepareLayout`, because that call clears it and so asks for a full pass.
    invalidatedBecauseOfBoundsChange_ = true;
    return true;
}

void G2GridViewLayout::invalidateLayout() {
    CollectionViewLayout::invalidateLayout();
    invalidatedBecauseOfBoundsChange_ = false;
}

void G2GridViewLayout::prepareLayout() {
    CollectionViewLayout::prepareLayout();
    auto d = delegate();
    auto view = collectionView();
    const bool full = !invalidatedBecauseOfBoundsChange_;
    if (full && d && view) {
        // Deleted items are looked up by their old paths, so the outgoing frames are kept for one
        // more full pass. The clear below matters because a moved-from vector has no guaranteed
        // content.
        previousIndexedCellsAttributes_ = std::move(indexedCellsAttributes_);
        indexedCellsAttributes_.clear();
        numberOfColumns_ = d->numberOfColumnsForLayout(*view);
        numberOfStickyColumns_ = d->numberOfStickyColumnsForLayout(*view);
        stickyColumnHeaders_ = d->columnHeadersStickyForLayout(*view);
        stickySectionHeaders_ = d->sectionHeadersStickyForLayout(*view);
        calculateColumnsPositions();
    }
    // Runs on light passes too, since header frames include the scroll offset. On a full pass it
    // must follow the columns, whose widths it adds up, and precede the sections, which start
    // below the total header height.
    calculateHeadersPositions();
    if (full) {
        previousSectionHeadersAttributes_ = std::move(sectionHeadersAttributes_);
        sectionHeadersAttributes_.clear();
        calculateSectionsPositions();
    }
    // Both updates start from the initial positions and not from the current frames, so repeated
    // scrolling does not add up offsets. They come after the sections because a full pass replaces
    // the lists they walk.
    updateStickySectionHeadersPositions();
    updateStickyCellsPositions();
    if (full) {
        // The cached answers point to attributes of the replaced pass and would bring back old
        // frames.
        sectionContentAttributesForRect_.clear();
        sectionHeadersAttributesForRect_.clear();
    }
    invalidatedBecauseOfBoundsChange_ = false;
}

void G2GridViewLayout::calculateColumnsPositions() {
    auto d = delegate();
    auto view = collectionView();
    std::vector<G2GridViewColumn> columns;
    double x = 0;
    for (std::uint32_t c = 0; c < numberOfColumns_ && d && view; ++c) {
        G2GridViewColumn column;
        column.width = d->widthForColumn(*view, *this, c);
        // Each column starts where the previous one ends: widths 100, 80 and 120 give offsets 0,
        // 100 and 180 and a content width of 300.
        column.xOffset = x;
        column.isSticky = c < numberOfStickyColumns_;
        x += column.width;
        columns.push_back(column);
    }
    contentWidth_ = x;
    columns_ = std::move(columns);
}

void G2GridViewLayout::calculateHeadersPositions() {
    auto d = delegate();
    auto view = collectionView();
    Point offset = contentOffset();
    double y = 0;
    std::size_t g = 0;
    std::vector<std::vector<Attributes>> headers;
    std::map<IndexPath, IndexPath> mapping;
    std::uint32_t rows = d && view ? d->numberOfGridHeaderRowsForLayout(*view) : 0;
    for (std::uint32_t r = 0; r < rows; ++r) {
        double h = d->heightOfGridHeaderRow(*view, *this, r);
        std::vector<Attributes> row;
        std::uint32_t cells = d->numberOfColumnsInHeaderRow(*view, *this, r);
        std::size_t c = 0;
        double x = 0;
        for (std::uint32_t k = 0; k < cells; ++k) {
            // Column headers are numbered through all header rows within section 0, and the
            // mapping leads back to header row and cell. With two cells in row 0, the first cell
            // of row 1 has the key {0, 2} and maps to {1, 0}.
            IndexPath key{0, g};
            mapping[key] = IndexPath{r, k};
            std::uint32_t s = d->spansNumberOfColumnsForCellIndex(*view, *this, k, r);
            double w = 0;
            bool allSticky = true;
            // Adds up the widths of the s columns under this cell; columns beyond the last add
            // nothing. The cell is pinned only if every column it covers is pinned, so one that
            // also covers a scrolling column scrolls away with it.
            for (std::size_t i = c; i < c + s; ++i) {
                if (i < columns_.size()) w += columns_[i].width;
                if (!isStickyColumn(i)) allSticky = false;
            }
            auto a = G2GridViewLayoutAttributes::forSupplementaryView(G2GridViewColumnHeaderViewKind, key);
            a->setZIndex(kZHeaderCell);
            Rect frame{x, y, w, h};
            // Stored before the offset is applied, so it holds the place the cell has in the
            // unscrolled grid.
            a->setInitialPosition(frame);
            x += w;
            c += s;
            if (allSticky && offset.x > 0) {
                frame.origin.x += offset.x;
                a->setZIndex(kZStickyHeaderCell);
            }
            if (stickyColumnHeaders_ && offset.y > 0) frame.origin.y += offset.y;
            a->setFrame(frame);
            row.push_back(std::move(a));
            ++g;
        }
        headers.push_back(std::move(row));
        y += h;
    }
    totalHeightOfGridHeaders_ = y;
    headersAttributes_ = std::move(headers);
    headersIndexPathsMapping_ = std::move(mapping);
}

void G2GridViewLayout::calculateSectionsPositions() {
    auto d = delegate();
    auto view = collectionView();
    double y = totalHeightOfGridHeaders_;
    std::vector<Attributes> sectionHeaders;
    std::vector<Attributes> sticky;
    std::vector<G2GridViewSection> sections;
    const std::size_t sectionCount = view ? view->numberOfSections() : 0;
    const std::size_t n = numberOfColumns_;
    for (std::size_t s = 0; s < sectionCount && d; ++s) {
        // The slot is added even when the section has no header, so that the index in this list
        // remains the section number; readers have to test for null.
        sectionHeaders.push_back(nullptr);
        displaySectionHeaders_ = d->displaySectionHeaders();
        if (displaySectionHeaders_) {
            if (auto size = d->sizeForSectionHeaderInSection(*view, *this, static_cast<std::uint32_t>(s))) {
                auto a = G2GridViewLayoutAttributes::forSupplementaryView(G2GridViewSectionHeaderViewKind, IndexPath{s, 0});
                a->setZIndex(kZSectionHeader);
                Rect frame{0, y, size->width, size->height};
                a->setFrame(frame);
                a->setInitialPosition(frame);
                sectionHeaders.back() = std::move(a);
                y += size->height;
            }
        }
        G2GridViewSection section;
        // Taken after the header has been added to y, so the section's bounds cover its rows and
        // not its header.
        const double sectionTop = y;
        double sectionHeight = 0;
        double rowTop = y;
        double rowHeight = 0;
        const std::size_t items = view->numberOfItems(s);
        section.cells.reserve(items);
        // One slot per item, which is exactly how many the loop below adds. Without columns no
        // cells are made, and the block is empty.
        const auto block = std::make_shared<CellAttributesBlock>(n > 0 ? items : 0);
        for (std::size_t i = 0; i < items && n > 0; ++i) {
            const std::size_t c = i % n;
            const std::size_t v = i / n;
            // The first item of a row fixes top and height for the whole row, so the delegate is
            // asked once per row. With two columns, a section top of 40 and rows 60 high, item 3
            // is column 1 of row 1 and lies at y = 100.
            if (c == 0) {
                if (v > 0) rowTop += rowHeight;
                rowHeight = d->heightForRow(*view, *this, IndexPath{v}, static_cast<std::uint32_t>(s));
                sectionHeight += rowHeight;
                section.rowTops.push_back(rowTop);
                section.rowHeights.push_back(rowHeight);
            }
            auto a = CellAttributesBlock::add(block, IndexPath{s, i});
            const G2GridViewColumn& column = columns_[c];
            Rect frame{column.xOffset, rowTop, column.width, rowHeight};
            a->setFrame(frame);
            a->setInitialPosition(frame);
            a->setZIndex(kZCell);
            if (column.isSticky) {
                a->setZIndex(kZStickyCell);
                // The same object goes into both lists, so moving a pinned cell through this one
                // also changes what item queries return.
                sticky.push_back(a);
            }
            section.cells.push_back(std::move(a));
        }
        section.bounds = Rect{0, sectionTop, contentWidth_, sectionHeight};
        sections.push_back(std::move(section));
        y += sectionHeight;
    }
    contentHeight_ = y;
    sectionHeadersAttributes_ = std::move(sectionHeaders);
    stickyCellsAttributes_ = std::move(sticky);
    indexedCellsAttributes_ = std::move(sections);
}

void G2GridViewLayout::updateStickySectionHeadersPositions() {
    Point offset = contentOffset();
    for (auto& a : sectionHeadersAttributes_) {
        if (!a) continue;
        Rect frame = a->initialPosition();
        if (offset.x > 0) {
            frame.origin.x = offset.x;
            // Once the shifted header would reach past the content's right edge, it is narrowed to
            // end there. With a content width of 500, a header 300 wide and an offset of 250, the
            // width becomes 250.
            if (offset.x > contentWidth_ - frame.width()) frame.size.width = contentWidth_ - offset.x;
        }
        if (stickySectionHeaders_ && offset.y > 0) {
            // Pinned section headers stop below pinned column headers. With 40 points of column
            // headers and an offset of 100 the line is at y = 140: a header whose place is 90
            // moves down to it, one at 200 stays.
            double top = offset.y + (stickyColumnHeaders_ ? totalHeightOfGridHeaders_ : 0);
            if (frame.y() < top) frame.origin.y = top;
        }
        a->setFrame(frame);
    }
}

void G2GridViewLayout::updateStickyCellsPositions() {
    Point offset = contentOffset();
    for (auto& a : stickyCellsAttributes_) {
        Rect frame = a->initialPosition();
        if (offset.x > 0) {
            // Shifting by the offset keeps the cell at a constant place in the visible area. At
            // zero or negative offsets it rests at its initial position, so it follows the content
            // when that is pulled to the right.
            frame.origin.x += offset.x;
            a->setZIndex(kZStickyCell);
        }
        a->setFrame(frame);
    }
}

std::vector<G2GridViewLayout::BaseAttributes> G2GridViewLayout::layoutAttributesForElementsInRect(const Rect& rect) const {
    std::vector<BaseAttributes> answer;
    const std::string key = rectKey(rect);
    auto cached = sectionContentAttributesForRect_.find(key);
    if (cached != sectionContentAttributesForRect_.end()) {
        answer.assign(cached->second.begin(), cached->second.end());
    } else {
        std::vector<Attributes> found;
        const std::size_t n = numberOfColumns_;
        for (const auto& section : indexedCellsAttributes_) {
            if (!intersects(section.bounds, rect) || n == 0) continue;
            // Rows are stacked downwards and pinning never moves a cell vertically, so only the
            // rows between the rectangle's top and bottom can hold cells that meet it.
            auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), rect.y());
            // The search finds the first row that starts below the rectangle's top, so the row
            // before it may still reach into the rectangle. With tops 0, 60 and 120 and a
            // rectangle from y = 70, it finds row 2 and the scan starts at row 1.
            std::size_t row = first == section.rowTops.begin() ? 0 : static_cast<std::size_t>(first - section.rowTops.begin()) - 1;
            for (; row < section.rowTops.size() && section.rowTops[row] < rect.maxY(); ++row) {
                // The last row may hold fewer than n cells, so the end is limited to the cells
                // that exist.
                const std::size_t end = std::min(section.cells.size(), (row + 1) * n);
                for (std::size_t i = row * n; i < end; ++i) {
                    if (intersects(section.cells[i]->frame(), rect)) found.push_back(section.cells[i]);
                }
            }
        }
        answer.assign(found.begin(), found.end());
        if (sectionContentAttributesForRect_.size() >= kRectCacheLimit) sectionContentAttributesForRect_.clear();
        sectionContentAttributesForRect_.emplace(key, std::move(found));
    }
    // Column headers are not cached, because every pass, scrolling included, makes new attribute
    // objects for them.
    for (const auto& row : headersAttributes_) {
        for (const auto& a : row) {
            if (intersects(a->frame(), rect)) answer.push_back(a);
        }
    }
    auto headers = sectionHeadersAttributesForRect_.find(key);
    if (headers == sectionHeadersAttributesForRect_.end()) {
        std::vector<Attributes> found;
        for (const auto& a : sectionHeadersAttributes_) {
            if (a && intersects(a->frame(), rect)) found.push_back(a);
        }
        if (sectionHeadersAttributesForRect_.size() >= kRectCacheLimit) sectionHeadersAttributesForRect_.clear();
        headers = sectionHeadersAttributesForRect_.emplace(key, std::move(found)).first;
    }
    answer.insert(answer.end(), headers->second.begin(), headers->second.end());
    return answer;
}

G2GridViewLayout::BaseAttributes G2GridViewLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    const std::size_t s = indexPath.section();
    const std::size_t i = indexPath.item();
    if (s >= indexedCellsAttributes_.size() || i >= indexedCellsAttributes_[s].cells.size()) return nullptr;
    const auto& a = indexedCellsAttributes_[s].cells[i];
    traceAttributes("ATTRIBUTES:                ", indexPath, *a);
    return a;
}

G2GridViewLayout::BaseAttributes G2GridViewLayout::layoutAttributesForSupplementaryView(const std::string& kind,
                                                                                       const IndexPath& indexPath) const {
    if (kind == G2GridViewColumnHeaderViewKind) {
        // The path is a running header number, so it has to go through the mapping to reach the
        // row and cell that index the nested list.
        auto it = headersIndexPathsMapping_.find(indexPath);
        if (it == headersIndexPathsMapping_.end()) return nullptr;
        const std::size_t row = it->second.section();
        const std::size_t cell = it->second.item();
        if (row >= headersAttributes_.size() || cell >= headersAttributes_[row].size()) return nullptr;
        return headersAttributes_[row][cell];
    }
    if (kind == G2GridViewSectionHeaderViewKind) {
        const std::size_t s = indexPath.section();
        return s < sectionHeadersAttributes_.size() ? sectionHeadersAttributes_[s] : nullptr;
    }
    return nullptr;
}

void G2GridViewLayout::prepareForCollectionViewUpdates(const std::vector<CollectionViewUpdateItem>& updateItems) {
    G2GridTrace::write("-[G2GridViewLayout prepareForCollectionViewUpdates:]");
    CollectionViewLayout::prepareForCollectionViewUpdates(updateItems);
    // The maps exist only between this call and `finalizeCollectionViewUpdates`; a null pointer
    // tells the item queries below to go to the base class. Inserted paths are looked up in the
    // latest full pass and deleted ones in the pass before, so a full pass for the new data must
    // come first.
    indexPathsToBeInserted_ = std::make_unique<std::map<IndexPath, Attributes>>();
    indexPathsToBeDeleted_ = std::make_unique<std::map<IndexPath, Attributes>>();
    // A value of -1 means that no insert has been seen yet.
    double minTop = -1;
    double maxBottom = -1;
    // Unset until the first delete: its value (a row's top less its height) may be negative.
    std::optional<double> firstDeleteTop;
    // At least 1, so that the modulo below is defined for a grid without columns.
    const std::size_t n = std::max<std::size_t>(numberOfColumns_, 1);
    auto zFor = [&](std::size_t item) { return isStickyColumn(item % n) ? kZInsertedSticky : kZInsertedPlain; };
    for (const auto& update : updateItems) {
        if (update.isSectionOperation()) continue;
        if (update.updateAction == CollectionViewUpdateItem::Action::Insert && update.indexPathAfterUpdate) {
            const IndexPath& p = *update.indexPathAfterUpdate;
            if (p.section() >= indexedCellsAttributes_.size() || p.item() >= indexedCellsAttributes_[p.section()].cells.size()) continue;
            Rect frame = indexedCellsAttributes_[p.section()].cells[p.item()]->frame();
            minTop = minTop < 0 ? frame.y() : std::min(minTop, frame.y());
            maxBottom = maxBottom < 0 ? frame.maxY() : std::max(maxBottom, frame.maxY());
            // A new object rather than the stored one, because the frame is about to be moved and
            // the stored attributes must go on describing the resting place.
            auto a = G2GridViewLayoutAttributes::forCell(p);
            a->setFrame(frame);
            a->setInitialPosition(frame);
            a->setZIndex(zFor(p.item()));
            (*indexPathsToBeInserted_)[p] = std::move(a);
        } else if (update.updateAction == CollectionViewUpdateItem::Action::Delete && update.indexPathBeforeUpdate) {
            const IndexPath& p = *update.indexPathBeforeUpdate;
            if (p.section() >= previousIndexedCellsAttributes_.size() ||
                p.item() >= previousIndexedCellsAttributes_[p.section()].cells.size()) {
                continue;
            }
            Rect frame = previousIndexedCellsAttributes_[p.section()].cells[p.item()]->frame();
            // The first delete item sets a common target one row height above itself, and all
            // deleted cells end there. If it was at y = 100 and 60 high, the target is 40, and
            // rows below it fold up onto the same line.
            if (!firstDeleteTop) firstDeleteTop = frame.y() - frame.height();
            frame.origin.y = *firstDeleteTop;
            auto a = G2GridViewLayoutAttributes::forCell(p);
            a->setFrame(frame);
            a->setInitialPosition(frame);
            a->setZIndex(zFor(p.item()));
            (*indexPathsToBeDeleted_)[p] = std::move(a);
        }
    }
    // Inserted cells start higher by the height of the whole inserted span, so they slide down as
    // one piece with their spacing kept. Rows at 160 and 220, each 60 high, span 120 and start at
    // 40 and 100.
    if (minTop >= 0) {
        const double block = maxBottom - minTop;
        for (auto& [path, a] : *indexPathsToBeInserted_) {
            Rect frame = a->frame();
            frame.origin.y -= block;
            a->setFrame(frame);
        }
    }
}

void G2GridViewLayout::finalizeCollectionViewUpdates() {
    G2GridTrace::write("-[G2GridViewLayout finalizeCollectionViewUpdates]");
    CollectionViewLayout::finalizeCollectionViewUpdates();
    // From here on the item queries fall back to the base class, so positions of this update
    // cannot leak into a later one.
    indexPathsToBeInserted_.reset();
    indexPathsToBeDeleted_.reset();
}

G2GridViewLayout::BaseAttributes G2GridViewLayout::initialLayoutAttributesForAppearingItem(const IndexPath& indexPath) {
    if (indexPathsToBeInserted_) {
        auto it = indexPathsToBeInserted_->find(indexPath);
        if (it != indexPathsToBeInserted_->end()) {
            traceAttributes("INITIAL ATTRIBUTES STORED: ", indexPath, *it->second);
            return it->second;
        }
    }
    auto a = CollectionViewLayout::initialLayoutAttributesForAppearingItem(indexPath);
    if (a) traceAttributes("INITIAL ATTRIBUTES SUPER:  ", indexPath, *a);
    return a;
}

G2GridViewLayout::BaseAttributes G2GridViewLayout::finalLayoutAttributesForDisappearingItem(const IndexPath& indexPath) {
    if (indexPathsToBeDeleted_) {
        auto it = indexPathsToBeDeleted_->find(indexPath);
        if (it != indexPathsToBeDeleted_->end()) {
            traceAttributes("FINAL ATTRIBUTES STORED:   ", indexPath, *it->second);
            return it->second;
        }
    }
    auto a = CollectionViewLayout::finalLayoutAttributesForDisappearingItem(indexPath);
    if (a) traceAttributes("FINAL ATTRIBUTES SUPER:    ", indexPath, *a);
    return a;
}

G2GridViewLayout::BaseAttributes G2GridViewLayout::initialLayoutAttributesForAppearingSupplementaryElement(
    const std::string& kind, const IndexPath& indexPath) {
    const std::size_t s = indexPath.section();
    // A header appearing in an update starts where the same section number had its header in the
    // previous full pass. Sections that are new or had no header take the base class's answer.
    if (kind == G2GridViewSectionHeaderViewKind && s < previousSectionHeadersAttributes_.size() &&
        previousSectionHeadersAttributes_[s]) {
        return previousSectionHeadersAttributes_[s];
    }
    return CollectionViewLayout::initialLayoutAttributesForAppearingSupplementaryElement(kind, indexPath);
}

G2GridViewLayout::BaseAttributes G2GridViewLayout::finalLayoutAttributesForDisappearingSupplementaryElement(
    const std::string& kind, const IndexPath& indexPath) {
    const std::size_t s = indexPath.section();
    // The disappearing header heads for the place the section's header has in the latest pass, the
    // counterpart of the start position above, so old and new header meet at the same end
    // position.
    if (kind == G2GridViewSectionHeaderViewKind && s < sectionHeadersAttributes_.size() && sectionHeadersAttributes_[s]) {
        return sectionHeadersAttributes_[s];
    }
    return CollectionViewLayout::finalLayoutAttributesForDisappearingSupplementaryElement(kind, indexPath);
}
