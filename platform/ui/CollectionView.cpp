/*
 * Shows the elements a layout places in the visible bounds, taking cells and supplementary views
 * from a data source and decoration views from the layout. A pass runs through
 * `updateVisibleViews`: prepare the layout, retire views no longer wanted into reuse pools, then
 * place or obtain the rest. Item counts are loaded on demand and cached in `counts_`, and they
 * decide which index paths exist. Batch updates are collected first, then resolved against old and
 * new counts so that selection and visible views move to their new paths. Touches end in
 * `tapItem`, which consults the delegate.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/UpdateBatch.h"

namespace platform::ui {

namespace {

// The prefix keeps categories apart: identifier "a" gives "c/a" for a cell and "s/header/a" for a
// supplementary view of kind "header". Decoration views are pooled by kind alone. `enqueue` and
// the dequeue paths must build the same key, or a stored view is not found again.
std::string collectionPoolKey(int category, const std::string& kind, const std::string& identifier) {
    switch (static_cast<CollectionElementCategory>(category)) {
        case CollectionElementCategory::Cell: return "c/" + identifier;
        case CollectionElementCategory::SupplementaryView: return "s/" + kind + "/" + identifier;
        case CollectionElementCategory::DecorationView: return "d/" + kind;
    }
    // Reached for a number that matches none of the enumerators.
    return identifier;
}

// Translates by name, so the two enumerations need not share their numbering.
CollectionViewUpdateItem::Action collectionUpdateAction(UpdateBatch::Action action) {
    switch (action) {
        case UpdateBatch::Action::Insert: return CollectionViewUpdateItem::Action::Insert;
        case UpdateBatch::Action::Delete: return CollectionViewUpdateItem::Action::Delete;
        case UpdateBatch::Action::Reload: return CollectionViewUpdateItem::Action::Reload;
        case UpdateBatch::Action::Move: return CollectionViewUpdateItem::Action::Move;
    }
    return CollectionViewUpdateItem::Action::None;
}

}  // namespace

// The layout is attached after `make_shared`, since no shared pointer owns the view while its
// constructor runs and the layout's back reference is weak.
std::shared_ptr<CollectionView> CollectionView::create(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout) {
    auto view = std::make_shared<CollectionView>(frame, std::move(layout));
    view->attachLayout();
    return view;
}

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
    // Rejecting null here lets methods such as `prepareLayoutIfNeeded` use `layout_` without a
    // check.
    if (!layout_) throw std::invalid_argument("a collection view needs a layout");
}

CollectionView::~CollectionView() = default;

void CollectionView::attachLayout() {
    // Without an owning shared pointer there is nothing to refer to yet; `prepareLayoutIfNeeded`
    // tries again, so a view built without `create` is attached at its first layout.
    if (!layout_ || weak_from_this().expired()) return;
    // A layout that already refers to a living collection view is left with it.
    if (layout_->collectionView_.expired()) layout_->collectionView_ = sharedAs<CollectionView>();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool) {
    if (!layout || layout == layout_) return;
    // The old layout lets go of this view, so it can be attached to another one.
    layout_->collectionView_.reset();
    layout_ = std::move(layout);
    // `attachLayout` takes a layout that refers to no living view, so any earlier link is cut
    // first. This makes an explicit assignment win over a previous owner.
    layout_->collectionView_.reset();
    attachLayout();
    // What the layout prepared before may belong to another view, so it has to prepare again for
    // this one.
    layout_->valid_ = false;
    setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // The counts are not asked for here; the next call that reaches `ensureLoaded` asks the new
    // data source.
    loaded_ = false;
    if (layout_) layout_->valid_ = false;
    setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    // The base class gets its own pointer, as a scroll view delegate, and the typed one is kept
    // for item callbacks. The copy must come before the move on the next line.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
    collectionDelegate_ = std::move(delegate);
    if (layout_) layout_->valid_ = false;
    setNeedsLayout();
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind the items; `updateVisibleViews` inserts new views directly above it.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Reuse.

void CollectionView::registerCellClass(const std::string& reuseIdentifier, CellFactory factory) {
    // Registering an identifier again replaces the factory, but views already in the pool stay
    // there and are handed out first.
    cellFactories_[reuseIdentifier] = std::move(factory);
}

void CollectionView::registerSupplementaryViewClass(const std::string& kind, const std::string& reuseIdentifier,
                                                    SupplementaryFactory factory) {
    supplementaryFactories_[{kind, reuseIdentifier}] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                        const IndexPath& indexPath) {
    // A pooled cell is preferred, the one queued last first, and leaves the pool on being handed
    // out. Just a cell that became visible is put back later, by `enqueue`. The 0 has to equal the
    // number of the cell category, because `enqueue` builds its key from that.
    auto& pool = pools_[collectionPoolKey(0, {}, reuseIdentifier)];
    if (!pool.empty()) {
        auto cell = std::static_pointer_cast<CollectionViewCell>(pool.back());
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = cellFactories_.find(reuseIdentifier);
    // An empty factory counts as no registration. The error appears when the pool has run dry, not
    // at registration.
    if (it == cellFactories_.end() || !it->second) {
        throw std::logic_error("could not dequeue a cell with identifier " + reuseIdentifier + " for " +
                               indexPath.description() + " - a cell class must be registered for the identifier");
    }
    auto cell = it->second(reuseIdentifier);
    if (!cell) throw std::logic_error("the cell factory for " + reuseIdentifier + " made no cell");
    // `enqueue` finds the pool by this identifier and does not keep a cell whose identifier is
    // empty.
    cell->setReuseIdentifier(reuseIdentifier);
    cell->contentView();
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                                         const std::string& reuseIdentifier,
                                                                                         const IndexPath& indexPath) {
    // Works as for cells, with the kind as part of the key: a header and a footer sharing an
    // identifier do not mix. The 1 has to equal the number of the supplementary category.
    auto& pool = pools_[collectionPoolKey(1, kind, reuseIdentifier)];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    // Both parts must match a registration; the same identifier under another kind is not found.
    auto it = supplementaryFactories_.find({kind, reuseIdentifier});
    if (it == supplementaryFactories_.end() || !it->second) {
        throw std::logic_error("could not dequeue a view of kind " + kind + " with identifier " + reuseIdentifier +
                               " for " + indexPath.description() + " - a class must be registered for the kind and identifier");
    }
    auto view = it->second(reuseIdentifier);
    if (!view) throw std::logic_error("the factory for " + kind + " " + reuseIdentifier + " made no view");
    view->setReuseIdentifier(reuseIdentifier);
    return view;
}

// Data.

std::vector<std::size_t> CollectionView::askCounts() {
    // Position is section and value is item count: two sections of three and no items give {3, 0}.
    // Without a data source the list is empty, which means no sections.
    std::vector<std::size_t> counts;
    auto ds = dataSource();
    if (!ds) return counts;
    std::size_t n = ds->numberOfSections(*this);
    counts.reserve(n);
    for (std::size_t s = 0; s < n; ++s) counts.push_back(ds->numberOfItems(*this, s));
    return counts;
}

void CollectionView::ensureLoaded() {
    if (loaded_) return;
    // Set before asking, so a data source that queries this view from its callbacks does not start
    // another load. Such a nested query sees the counts held until then.
    loaded_ = true;
    counts_ = askCounts();
    // A layout prepared from other counts could place items that no longer exist.
    if (layout_) layout_->valid_ = false;
}

void CollectionView::reloadData() {
    // Delegate callbacks below may release the last outside reference, so the view holds itself
    // until the end. `lock` gives null, not an exception, when no shared pointer owns it.
    auto keep = weak_from_this().lock();
    // The map is emptied before the delegate hears anything, so callbacks do not find retiring
    // views in it and cannot disturb the loop. The `clear` gives the moved-from map a definite
    // state.
    auto visible = std::move(visible_);
    visible_.clear();
    for (auto& [key, element] : visible) enqueue(key, element, true);
    selected_.clear();
    // Forgetting the touch makes a later `touchesEnded` return early, so a press begun on old data
    // does not select an item of the new.
    itemTouch_.reset();
    touchedItem_.reset();
    loaded_ = false;
    counts_.clear();
    if (layout_) layout_->valid_ = false;
    setNeedsLayout();
}

std::size_t CollectionView::numberOfSections() {
    ensureLoaded();
    return counts_.size();
}

std::size_t CollectionView::numberOfItems(std::size_t section) {
    ensureLoaded();
    // A section out of range counts as empty.
    return section < counts_.size() ? counts_[section] : 0;
}

bool CollectionView::itemExists(const IndexPath& indexPath) const {
    // Reads the cached counts without loading them, so callers run `ensureLoaded` or
    // `prepareLayoutIfNeeded` first. With counts {3, 0}, item 2 of section 0 exists, while item 3
    // of section 0 and item 0 of section 1 do not. A path with fewer than two indexes names no
    // item.
    return indexPath.length() >= 2 && indexPath.section() < counts_.size() && indexPath.item() < counts_[indexPath.section()];
}

// Layout.

void CollectionView::prepareLayoutIfNeeded() {
    // The layout must know its view, and the counts must be loaded, before `prepareLayout` runs.
    attachLayout();
    ensureLoaded();
    Size size = bounds().size;
    // Catches a size change that left the layout valid; the layout itself decides whether the new
    // size matters.
    if (layout_->valid_ && size != preparedSize_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) {
        layout_->valid_ = false;
    }
    if (layout_->valid_) return;
    // A layout prepared again for another size is told so around the pass; the content offset
    // it sets then (a paging layout keeping its page in view) is what the pass shows.
    const bool resized = preparedSize_.width >= 0 && size != preparedSize_;
    // Joins the present scroll position with the former size, as the size is what changed since
    // the last preparation.
    const Rect oldBounds(bounds().origin, preparedSize_);
    if (resized) layout_->prepareForAnimatedBoundsChange(oldBounds);
    // Marked valid before the layout does its work: a query made from inside `prepareLayout`
    // returns early instead of recursing, and an invalidation made there is not overwritten
    // afterwards.
    layout_->valid_ = true;
    preparedSize_ = size;
    layout_->prepareLayout();
    // The content size is known once the layout has prepared, and is set before
    // `finalizeAnimatedBoundsChange` so that an offset chosen there is set against the new size.
    setContentSize(layout_->collectionViewContentSize());
    if (resized) layout_->finalizeAnimatedBoundsChange();
}

void CollectionView::setBounds(const Rect& bounds) {
    // Scrolling changes the bounds origin, so a layout that depends on the position can ask for a
    // new pass at each step. It is asked before the base class stores the new bounds, and can
    // still compare them with the old.
    if (layout_ && layout_->valid_ && bounds != View::bounds() && layout_->shouldInvalidateLayoutForBoundsChange(bounds)) {
        layout_->valid_ = false;
    }
    ScrollView::setBounds(bounds);
}

void CollectionView::setFrame(const Rect& frame) {
    // A frame change keeps the scroll position and alters at most the size. Going from 320 × 480
    // to 480 × 320 asks the layout about the new size at the same origin; merely moving the view
    // does not ask.
    const Rect newBounds(bounds().origin, frame.size);
    if (layout_ && layout_->valid_ && newBounds.size != bounds().size && layout_->shouldInvalidateLayoutForBoundsChange(newBounds)) {
        layout_->valid_ = false;
    }
    ScrollView::setFrame(frame);
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (backgroundView_) {
        // The bounds origin is the scroll position, so following it keeps the background still
        // while the content moves. Scrolled down by 200, the background starts at y 200.
        backgroundView_->setFrame(bounds());
        sendSubviewToBack(backgroundView_.get());
    }
    updateVisibleViews();
}

void CollectionView::applyAttributes(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes) {
    // A view placed before may still carry a transform, and a frame is only meaningful on an
    // untransformed view. So the transform is cleared, the frame set, and the new transform put on
    // last.
    view.setTransform(AffineTransform::identity());
    view.setFrame(attributes.frame());
    if (!attributes.transform().isIdentity()) view.setTransform(attributes.transform());
    view.setAlpha(attributes.alpha());
    view.setHidden(attributes.isHidden());
    view.layer()->setZPosition(attributes.zIndex());
    // Comes after the common properties, so a subclass's override sees the view placed and can
    // adjust it.
    view.applyLayoutAttributes(attributes);
}

void CollectionView::enqueue(const ElementKey& key, ElementView& element, bool tellDelegate) {
    // Holds the view through the removal and the delegate's callback. The delegate is told before
    // the view enters the pool, so the callback cannot be handed the same view by a dequeue.
    // Decoration views leave without a delegate call.
    auto view = element.view;
    view->removeFromSuperview();
    if (tellDelegate) {
        if (auto dl = delegate()) {
            if (element.category == static_cast<int>(CollectionElementCategory::Cell)) {
                dl->didEndDisplayingCell(*this, static_cast<CollectionViewCell&>(*view), key.second);
            } else if (element.category == static_cast<int>(CollectionElementCategory::SupplementaryView)) {
                dl->didEndDisplayingSupplementaryView(*this, *view, key.first, key.second);
            }
        }
    }
    // A view other than a decoration needs an identifier to be found again; without one it is
    // dropped here.
    bool decoration = element.category == static_cast<int>(CollectionElementCategory::DecorationView);
    if (decoration || !view->reuseIdentifier().empty()) {
        pools_[collectionPoolKey(element.category, key.first, view->reuseIdentifier())].push_back(view);
    }
}

void CollectionView::updateVisibleViews() {
    // Callbacks made during a pass may call `visibleCells` or `cellForItem`, which come back here.
    // The flag makes them read the views placed so far instead of starting a nested pass.
    if (updatingViews_ || !layout_) return;
    auto self = sharedAs<CollectionView>();
    updatingViews_ = true;
    // Clears the flag on each way out, including the exception for a missing cell; otherwise later
    // passes would do nothing. It is declared after `self`, so it is destroyed first, while the
    // view still lives.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updatingViews_};
    prepareLayoutIfNeeded();

    std::map<ElementKey, std::shared_ptr<CollectionViewLayoutAttributes>> wanted;
    for (auto& attributes : layout_->layoutAttributesForElementsInRect(bounds())) {
        if (!attributes) continue;
        auto category = attributes->representedElementCategory();
        // A layout may return attributes for items beyond the counts; the data source must not be
        // asked for those.
        if (category == CollectionElementCategory::Cell && !itemExists(attributes->indexPath())) continue;
        // Cells use the empty kind in their key. Lookups such as `cellForItem` and the sorting in
        // `applyBatch` rely on this.
        std::string kind = category == CollectionElementCategory::Cell ? std::string() : attributes->representedElementKind();
        // Decoration kinds live apart from supplementary kinds of the same name.
        if (category == CollectionElementCategory::DecorationView) kind = "\x01" + kind;
        // If the layout returns an element twice, the first attributes stand, because `emplace`
        // does not replace.
        wanted.emplace(ElementKey{kind, attributes->indexPath()}, attributes);
    }
    // Views are retired before new ones are obtained, so a cell scrolled out at one edge can serve
    // an item coming in at the other within the same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        // Copies are taken because erasing destroys the entry. It is gone before `enqueue` calls
        // the delegate, which therefore no longer finds the view as visible.
        auto key = it->first;
        auto element = it->second;
        it = visible_.erase(it);
        enqueue(key, element, true);
    }
    auto ds = dataSource();
    auto dl = delegate();
    for (auto& [key, attributes] : wanted) {
        auto found = visible_.find(key);
        // An element already shown is placed anew without asking the data source, so changed
        // content needs a reload to appear.
        if (found != visible_.end()) {
            found->second.zIndex = attributes->zIndex();
            applyAttributes(*found->second.view, *attributes);
            continue;
        }
        ElementView element;
        element.category = static_cast<int>(attributes->representedElementCategory());
        element.zIndex = attributes->zIndex();
        switch (attributes->representedElementCategory()) {
            case CollectionElementCategory::Cell: {
                auto cell = ds ? ds->cellForItem(*this, key.second) : nullptr;
                if (!cell) {
                    throw std::logic_error("collection view failed to obtain a cell from its data source for index path " +
                                           key.second.description());
                }
                cell->contentView();
                // Selection is kept by index path, not in the cells, so a reused cell has to take
                // the state of its new item. Any highlight left from its last use is cleared as
                // well.
                cell->setSelected(selected_.count(key.second) > 0);
                cell->setHighlighted(false);
                element.view = cell;
                break;
            }
            case CollectionElementCategory::SupplementaryView:
                // Null is allowed here, unlike for cells: the element is skipped below and asked
                // for again in the next pass.
                element.view = ds ? ds->viewForSupplementaryElement(*this, key.first, key.second) : nullptr;
                break;
            case CollectionElementCategory::DecorationView: {
                const std::string& kind = attributes->representedElementKind();
                // The key holds the marked kind, the same one `enqueue` used, while the layout is
                // given the plain kind to make a view from.
                auto& pool = pools_[collectionPoolKey(element.category, key.first, {})];
                if (!pool.empty()) {
                    element.view = pool.back();
                    pool.pop_back();
                    element.view->prepareForReuse();
                } else {
                    element.view = layout_->makeDecorationView(kind);
                }
                break;
            }
        }
        if (!element.view) continue;
        // New views go in at the back but above the background; `orderByZIndex` settles the final
        // order once all are in.
        if (backgroundView_ && backgroundView_->superview().get() == this) {
            insertSubviewAbove(element.view, backgroundView_.get());
        } else {
            insertSubview(element.view, 0);
        }
        applyAttributes(*element.view, *attributes);
        auto view = element.view;
        // Recorded before the delegate is told, so `cellForItem` called from `willDisplayCell`
        // finds the cell. The separate `view` pointer is needed because `element` is moved from
        // here.
        visible_[key] = std::move(element);
        if (dl) {
            if (attributes->representedElementCategory() == CollectionElementCategory::Cell) {
                dl->willDisplayCell(*this, static_cast<CollectionViewCell&>(*view), key.second);
            } else if (attributes->representedElementCategory() == CollectionElementCategory::SupplementaryView) {
                dl->willDisplaySupplementaryView(*this, *view, key.first, key.second);
            }
        }
    }
    orderByZIndex();
}

void CollectionView::orderByZIndex() {
    // Views with a higher z index lie in front (for drawing and for touches); equal ones keep
    // their order.
    std::vector<std::pair<int, View*>> managed;
    // Walking the subviews, not the map, collects the shown elements in their present
    // back-to-front order, which the stable sort then keeps among equals. Other subviews are left
    // out.
    for (const auto& subview : subviews()) {
        for (const auto& [key, element] : visible_) {
            if (element.view.get() == subview.get()) {
                managed.emplace_back(element.zIndex, subview.get());
                break;
            }
        }
    }
    bool ordered = std::is_sorted(managed.begin(), managed.end(),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    // Leaves the subviews untouched when the order already holds, as passes also run during
    // scrolling.
    if (ordered) return;
    std::stable_sort(managed.begin(), managed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Raising the views in ascending order leaves the highest in front. A, B and C with z indexes
    // 1, 0 and 1 end as B, A, C.
    for (const auto& [z, view] : managed) bringSubviewToFront(view);
}

// Queries.

std::shared_ptr<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    prepareLayoutIfNeeded();
    return layout_->layoutAttributesForItem(indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForSupplementaryElement(
    const std::string& kind, const IndexPath& indexPath) {
    prepareLayoutIfNeeded();
    return layout_->layoutAttributesForSupplementaryView(kind, indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    prepareLayoutIfNeeded();
    std::optional<IndexPath> found;
    int z = 0;
    // The layout answers for rectangles, so a 1 × 1 one around the point is asked: (10, 20) gives
    // origin (9.5, 19.5). That may also catch neighbours, hence the exact test of the frame below.
    // The point is in content coordinates.
    for (auto& attributes : layout_->layoutAttributesForElementsInRect({point.x - 0.5, point.y - 0.5, 1, 1})) {
        if (!attributes || attributes->representedElementCategory() != CollectionElementCategory::Cell) continue;
        if (attributes->isHidden() || !attributes->frame().contains(point) || !itemExists(attributes->indexPath())) continue;
        // The highest z index wins and, among equals, the one the layout lists later. The first
        // hit is taken whatever its z index, so negative ones work too.
        if (!found || attributes->zIndex() >= z) {
            found = attributes->indexPath();
            z = attributes->zIndex();
        }
    }
    return found;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    // Runs a pass first, so the answer fits the present bounds and data even if a layout was still
    // pending.
    updateVisibleViews();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [key, element] : visible_) {
        if (element.category == static_cast<int>(CollectionElementCategory::Cell)) {
            cells.push_back(std::static_pointer_cast<CollectionViewCell>(element.view));
        }
    }
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    updateVisibleViews();
    std::vector<IndexPath> paths;
    for (const auto& [key, element] : visible_) {
        if (element.category == static_cast<int>(CollectionElementCategory::Cell)) paths.push_back(key.second);
    }
    return paths;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) {
    updateVisibleViews();
    auto it = visible_.find({std::string(), indexPath});
    // Null for an item that exists but is not shown; the empty kind in the key restricts the
    // search to cells.
    return it == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second.view);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    // Compares addresses and runs no pass, so it answers from the last one. A cell in the pool has
    // no path.
    for (const auto& [key, element] : visible_) {
        if (element.view.get() == &cell && key.first.empty()) return key.second;
    }
    return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind, const IndexPath& indexPath) {
    updateVisibleViews();
    auto it = visible_.find({kind, indexPath});
    return it == visible_.end() ? nullptr : it->second.view;
}

void CollectionView::scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated) {
    auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes) return;
    Rect f = attributes->frame();
    // Positions are bit flags and may be combined, one for each axis.
    auto has = [position](CollectionViewScrollPosition p) {
        return (static_cast<unsigned>(position) & static_cast<unsigned>(p)) != 0;
    };
    if (position == CollectionViewScrollPosition::None) {
        scrollRectToVisible(f, animated);
        return;
    }
    Rect b = bounds();
    EdgeInsets inset = contentInset();
    Point offset = contentOffset();
    // For an item from y 1000 to 1100 in a view 480 high without insets, Top gives 1000,
    // CenteredVertically 1050 - 240 = 810 and Bottom 1100 - 480 = 620. If several flags of one
    // axis are set, the last one tested wins. An axis without a flag keeps its offset.
    if (has(CollectionViewScrollPosition::Top)) offset.y = f.minY() - inset.top;
    if (has(CollectionViewScrollPosition::CenteredVertically)) offset.y = f.midY() - b.height() / 2;
    if (has(CollectionViewScrollPosition::Bottom)) offset.y = f.maxY() - b.height() + inset.bottom;
    if (has(CollectionViewScrollPosition::Left)) offset.x = f.minX() - inset.left;
    if (has(CollectionViewScrollPosition::CenteredHorizontally)) offset.x = f.midX() - b.width() / 2;
    if (has(CollectionViewScrollPosition::Right)) offset.x = f.maxX() - b.width() + inset.right;
    Point min = minimumContentOffset(), max = maximumContentOffset();
    // Items near an end cannot reach the wanted position: with a maximum of 720, the 1000 above
    // becomes 720.
    setContentOffset({std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)}, animated);
}

Point CollectionView::targetContentOffsetForEndOfDrag(Point proposed, Point velocity) {
    // The layout chooses where a drag comes to rest, which lets a paging layout stop at a page.
    return layout_ ? layout_->targetContentOffset(proposed, velocity) : proposed;
}

// Batch updates.

UpdateBatch& CollectionView::currentBatch() {
    // Created on first use, and shared by all changes recorded until it is applied.
    if (!batch_) batch_ = std::make_unique<UpdateBatch>("item", "collection view");
    return *batch_;
}

void CollectionView::recordUpdate(const std::function<void(UpdateBatch&)>& record) {
    // Outside `performBatchUpdates` a change forms a batch of its own and is applied at once, so
    // the data source must already report the new counts. Inside, it waits for the outermost call
    // to end.
    record(currentBatch());
    if (updateDepth_ > 0) return;
    // Taken out before it is applied, so an update requested by a callback starts a new batch
    // instead of altering this one.
    auto batch = std::move(batch_);
    batch_.reset();
    applyBatch(*batch);
}

void CollectionView::insertSections(const std::vector<std::size_t>& sections) {
    recordUpdate([&](UpdateBatch& b) { b.insertSections(sections); });
}
void CollectionView::deleteSections(const std::vector<std::size_t>& sections) {
    recordUpdate([&](UpdateBatch& b) { b.deleteSections(sections); });
}
void CollectionView::reloadSections(const std::vector<std::size_t>& sections) {
    recordUpdate([&](UpdateBatch& b) { b.reloadSections(sections); });
}
void CollectionView::moveSection(std::size_t from, std::size_t to) {
    recordUpdate([&](UpdateBatch& b) { b.moveSection(from, to); });
}
void CollectionView::insertItems(const std::vector<IndexPath>& paths) {
    // The batch calls items rows; the index paths are the same.
    recordUpdate([&](UpdateBatch& b) { b.insertRows(paths); });
}
void CollectionView::deleteItems(const std::vector<IndexPath>& paths) {
    recordUpdate([&](UpdateBatch& b) { b.deleteRows(paths); });
}
void CollectionView::reloadItems(const std::vector<IndexPath>& paths) {
    recordUpdate([&](UpdateBatch& b) { b.reloadRows(paths); });
}
void CollectionView::moveItem(const IndexPath& from, const IndexPath& to) {
    recordUpdate([&](UpdateBatch& b) { b.moveRow(from, to); });
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    auto self = sharedAs<CollectionView>();
    // Calls may nest: the depth holds back `recordUpdate`, and the outermost call applies
    // everything as one batch.
    ++updateDepth_;
    currentBatch();
    try {
        if (updates) updates();
    } catch (...) {
        // A failing update block must still restore the depth, or later changes would wait
        // forever. The outermost call drops what was recorded, so nothing is applied in part.
        if (--updateDepth_ == 0) batch_.reset();
        throw;
    }
    if (--updateDepth_ == 0) {
        auto batch = std::move(batch_);
        batch_.reset();
        if (batch && !batch->empty()) {
            applyBatch(*batch);
        } else if (loaded_) {
            // Without recorded changes the call still lays out anew, which shows changes the
            // layout takes from elsewhere, such as item sizes. Before the first load there is
            // nothing to refresh.
            layout_->valid_ = false;
            updateVisibleViews();
        }
    }
    if (!completion) return;
    // The completion goes through the main run loop, with true as its argument: without a delay in
    // immediate mode, else after the duration of an animation. Nested calls schedule their own.
    auto done = [completion = std::move(completion)] { completion(true); };
    if (Animation::mode() == Animation::Mode::Immediate) {
        RunLoop::main().perform(std::move(done));
    } else {
        RunLoop::main().performAfter(kAnimationDuration, std::move(done));
    }
}

void CollectionView::applyBatch(const UpdateBatch& batch) {
    auto self = sharedAs<CollectionView>();
    if (!loaded_) {
        // Nothing was shown yet: only data to load.
        ensureLoaded();
        setNeedsLayout();
        return;
    }
    // The new counts are fetched while `counts_` still holds the old ones, because `resolve` needs
    // both to work out where items went.
    std::vector<std::size_t> newCounts = askCounts();
    UpdateBatch::Result result = batch.resolve(counts_, newCounts);
    counts_ = std::move(newCounts);

    std::set<IndexPath> selected;
    // Selection follows the items: once item 1 is deleted, a selected item 3 is selected as item
    // 2. Paths that map to nothing are dropped.
    for (const auto& ip : selected_) {
        if (auto mapped = result.map(ip)) selected.insert(*mapped);
    }
    selected_ = std::move(selected);
    // The path under the finger may now mean another item, so lifting it selects nothing.
    touchedItem_.reset();

    layout_->valid_ = false;
    // The layout prepares with the new counts first and then hears of the changes, so it can
    // answer for the new arrangement when the views are matched below.
    prepareLayoutIfNeeded();
    std::vector<CollectionViewUpdateItem> items;
    for (const auto& item : batch.items()) {
        items.push_back({collectionUpdateAction(item.action), item.before, item.after});
    }
    layout_->prepareForCollectionViewUpdates(items);

    auto visible = std::move(visible_);
    // The map is rebuilt from empty, since old and new paths overlap: with an insertion at 0, item
    // 0 becomes 1 while the old 1 is still to be moved.
    visible_.clear();
    for (auto& [key, element] : visible) {
        std::optional<IndexPath> mapped;
        if (key.first.empty()) {
            mapped = result.map(key.second);
            if (!mapped) layout_->finalLayoutAttributesForDisappearingItem(key.second);
        } else if (element.category == static_cast<int>(CollectionElementCategory::SupplementaryView)) {
            std::size_t s = key.second.section();
            // A reloaded section must have its supplementary views asked for again, so they are
            // not carried over even though the section itself survives.
            bool reloaded = std::any_of(batch.items().begin(), batch.items().end(), [s](const UpdateBatch::Item& item) {
                return item.isSection() && item.action == UpdateBatch::Action::Reload && item.before->section() == s;
            });
            // `sectionMap` is indexed by the old section and is empty for one that is gone. Only
            // the first index is rewritten: after section 0 is deleted, the header at (2, 0) moves
            // to (1, 0).
            if (s < result.sectionMap.size() && result.sectionMap[s] && !reloaded) {
                std::vector<std::size_t> indexes = key.second.indexes();
                indexes[0] = *result.sectionMap[s];
                mapped = IndexPath(std::move(indexes));
            } else {
                layout_->finalLayoutAttributesForDisappearingSupplementaryElement(key.first, key.second);
            }
        }
        if (mapped) {
            // The same view carries on under its new path and is not asked for again. Decoration
            // views get no mapped path, so they go to the pool and the next pass takes what it
            // needs from there.
            visible_[{key.first, *mapped}] = element;
        } else {
            enqueue(key, element, true);
        }
    }
    // Fills the gaps with new views and moves the kept ones to their new frames.
    updateVisibleViews();
    for (const auto& [key, element] : visible_) {
        if (!key.first.empty()) continue;
        // `fresh` holds new items by their full path and new sections by a path of one index, so
        // both forms are looked up. This follows the pass because the new cells are in `visible_`
        // only then.
        if (result.fresh.count(key.second) || result.fresh.count(IndexPath{key.second.section()})) {
            layout_->initialLayoutAttributesForAppearingItem(key.second);
        }
    }
    layout_->finalizeCollectionViewUpdates();
}

// Selection.

void CollectionView::setItemSelected(const IndexPath& indexPath, bool selected) {
    // `selected_` is the record and the cell just shows it; a cell off screen takes the state when
    // it next appears. No delegate is told here, so selecting from code stays silent and `tapItem`
    // reports by itself.
    if (selected) {
        selected_.insert(indexPath);
    } else {
        selected_.erase(indexPath);
    }
    auto it = visible_.find({std::string(), indexPath});
    if (it != visible_.end()) static_cast<CollectionViewCell&>(*it->second.view).setSelected(selected);
}

void CollectionView::selectItem(const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position) {
    ensureLoaded();
    if (!indexPath || !allowsMultipleSelection_) {
        // A copy, because `setItemSelected` erases from the set being walked.
        auto previous = selected_;
        for (const auto& ip : previous) {
            // A missing path equals none of the selected ones, so passing no path clears the whole
            // selection.
            if (ip != indexPath) setItemSelected(ip, false);
        }
    }
    // Checked after the clearing above: in single selection, a path that does not exist still
    // removes the earlier selection.
    if (!indexPath || !itemExists(*indexPath)) return;
    setItemSelected(*indexPath, true);
    if (position != CollectionViewScrollPosition::None) scrollToItem(*indexPath, position, animated);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool) { setItemSelected(indexPath, false); }

void CollectionView::tapItem(const IndexPath& indexPath) {
    ensureLoaded();
    if (!itemExists(indexPath) || !allowsSelection_) return;
    auto self = sharedAs<CollectionView>();
    auto dl = delegate();
    // With multiple selection a second tap takes the item out again. In single selection a tap on
    // the selected item goes on below and is reported as selected once more.
    if (selected_.count(indexPath) && allowsMultipleSelection_) {
        if (dl && !dl->shouldDeselect(*this, indexPath)) return;
        setItemSelected(indexPath, false);
        if (dl) dl->didDeselect(*this, indexPath);
        return;
    }
    // Asked before anything changes, so a refusal leaves the earlier selection as it was.
    if (dl && !dl->shouldSelect(*this, indexPath)) return;
    if (!allowsMultipleSelection_) {
        // Copied because both the erasing and the delegate's callback can change the set. Earlier
        // items are reported as deselected before the new one is selected.
        auto previous = selected_;
        for (const auto& ip : previous) {
            if (ip == indexPath) continue;
            setItemSelected(ip, false);
            if (dl) dl->didDeselect(*this, ip);
        }
    }
    setItemSelected(indexPath, true);
    if (dl) dl->didSelect(*this, indexPath);
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event*) {
    // One touch is followed at a time; further fingers are ignored until it ends or is cancelled.
    if (itemTouch_ || touches.empty()) return;
    // A touch on moving content just stops it. As `itemTouch_` stays empty, lifting the finger
    // does not tap an item.
    if (isDecelerating()) {
        stopScrolling();
        return;
    }
    auto ip = indexPathForItemAtPoint(touches.front()->locationIn(this));
    if (!ip) return;
    itemTouch_ = touches.front();
    touchedItem_ = ip;
    if (!allowsSelection_) return;
    auto self = sharedAs<CollectionView>();
    auto dl = delegate();
    if (dl && !dl->shouldHighlight(*this, *ip)) return;
    if (auto cell = cellForItem(*ip)) cell->setHighlighted(true);
    if (dl) dl->didHighlight(*this, *ip);
}

// Moving does not end the press; where the touch lies when lifted decides in `touchesEnded`.
void CollectionView::touchesMoved(const TouchSet&, const Event*) {}

void CollectionView::touchesEnded(const TouchSet& touches, const Event*) {
    if (!itemTouch_ || std::find(touches.begin(), touches.end(), itemTouch_) == touches.end()) return;
    auto self = sharedAs<CollectionView>();
    // The tracking state is cleared before any callback runs, so the view is ready for a new touch
    // even if the delegate reloads it.
    auto touch = std::move(itemTouch_);
    itemTouch_.reset();
    auto ip = touchedItem_;
    touchedItem_.reset();
    if (!ip) return;
    // The cell is looked up by path now, not remembered from the start, since scrolling may have
    // given the item another cell or none.
    auto cell = cellForItem(*ip);
    if (cell && cell->isHighlighted()) {
        cell->setHighlighted(false);
        if (auto dl = delegate()) dl->didUnhighlight(*this, *ip);
    }
    // Counts as a tap if the finger is lifted over the item it went down on; over another item or
    // a gap, nothing is selected.
    if (indexPathForItemAtPoint(touch->locationIn(this)) == ip) tapItem(*ip);
}

void CollectionView::touchesCancelled(const TouchSet& touches, const Event*) {
    // Ends the press like `touchesEnded`, undoing the highlight, but without a tap.
    if (!itemTouch_ || std::find(touches.begin(), touches.end(), itemTouch_) == touches.end()) return;
    auto self = sharedAs<CollectionView>();
    itemTouch_.reset();
    auto ip = touchedItem_;
    touchedItem_.reset();
    if (!ip) return;
    auto cell = cellForItem(*ip);
    if (cell && cell->isHighlighted()) {
        cell->setHighlighted(false);
        if (auto dl = delegate()) dl->didUnhighlight(*this, *ip);
    }
}

}  // namespace platform::ui
