#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

class CollectionReusableView;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class CollectionViewLayout;
class CollectionViewLayoutAttributes;
class UpdateBatch;

// Where scrollToItem puts an item (bit flags, the platform's values; one vertical, one
// horizontal).
enum class CollectionViewScrollPosition : unsigned {
    None = 0, Top = 1u << 0, CenteredVertically = 1u << 1, Bottom = 1u << 2,
    Left = 1u << 3, CenteredHorizontally = 1u << 4, Right = 1u << 5,
};
constexpr CollectionViewScrollPosition operator|(CollectionViewScrollPosition a, CollectionViewScrollPosition b) {
    return static_cast<CollectionViewScrollPosition>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// A scrolling set of items in sections, placed by a layout (CollectionViewLayout), from a data
// source (weak) and a delegate (weak, also the scroll view's delegate).
//
// Each layout pass prepares the layout when it is invalid, sets the content size, and shows a
// view for every element the layout places in the visible rectangle: cells from the data source
// (which dequeues them by reuse identifier from registered factories), supplementary views from
// the data source, decoration views from the layout's registrations. Views that leave go to the
// reuse pools. Views are placed by their attributes (frame, transform, alpha, hidden, z index:
// higher in front). A change of bounds (scrolling) asks the layout whether to invalidate itself.
//
// Updates: insert/delete/move/reload of items and sections inside performBatchUpdates (alone,
// each is its own batch) are checked against the data source's new counts as the platform
// does (std::logic_error on a mismatch); the layout is prepared again and hears the changes;
// selection and visible cells follow their items; the completion runs on the next turn of the
// main run loop (after kAnimationDuration in the timed animation mode).
//
// Selection: a tap on an item asks shouldHighlight and highlights the cell while the finger is
// down, then asks shouldSelect (shouldDeselect for a selected item with multiple selection) and
// tells didSelect / didDeselect. Programmatic selection tells the delegate nothing.
class CollectionView : public ScrollView {
public:
    static constexpr const char* kElementKindSectionHeader = "CollectionElementKindSectionHeader";
    static constexpr const char* kElementKindSectionFooter = "CollectionElementKindSectionFooter";

    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const std::string& reuseIdentifier)>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string& reuseIdentifier)>;

    static std::shared_ptr<CollectionView> create(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated = false);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return collectionDelegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    // Reuse.
    void registerCellClass(const std::string& reuseIdentifier, CellFactory factory);
    void registerSupplementaryViewClass(const std::string& kind, const std::string& reuseIdentifier, SupplementaryFactory factory);
    // A kept view (prepared for reuse) or a new one from the registered factory; an identifier
    // without a factory throws std::logic_error.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                             const std::string& reuseIdentifier,
                                                                             const IndexPath& indexPath);

    // Data.
    void reloadData();
    std::size_t numberOfSections();
    std::size_t numberOfItems(std::size_t section);

    // Batch updates.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion = {});
    void insertSections(const std::vector<std::size_t>& sections);
    void deleteSections(const std::vector<std::size_t>& sections);
    void reloadSections(const std::vector<std::size_t>& sections);
    void moveSection(std::size_t from, std::size_t to);
    void insertItems(const std::vector<IndexPath>& paths);
    void deleteItems(const std::vector<IndexPath>& paths);
    void reloadItems(const std::vector<IndexPath>& paths);
    void moveItem(const IndexPath& from, const IndexPath& to);

    // Layout queries (the layout is prepared first when it is invalid).
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath);
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryElement(const std::string& kind,
                                                                                            const IndexPath& indexPath);
    // The frontmost item whose frame holds the point (content coordinates).
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);

    // Visible elements (brought up to date first).
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind, const IndexPath& indexPath);
    void scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    // Null deselects every item. Without multiple selection the others are deselected.
    void selectItem(const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position);
    void deselectItem(const IndexPath& indexPath, bool animated);
    // A user's tap on an item, as the touches deliver it (the harness may call it directly).
    void tapItem(const IndexPath& indexPath);

    void layoutSubviews() override;
    void setBounds(const Rect& bounds) override;
    // A new size (a rotation, a resized parent) asks the layout with the bounds it will have.
    void setFrame(const Rect& frame) override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

protected:
    Point targetContentOffsetForEndOfDrag(Point proposed, Point velocity) override;

private:
    using ElementKey = std::pair<std::string, IndexPath>;  // kind ("" for cells) and index path
    struct ElementView {
        std::shared_ptr<CollectionReusableView> view;
        int category = 0;  // CollectionElementCategory
        int zIndex = 0;
    };

    void attachLayout();
    void ensureLoaded();
    std::vector<std::size_t> askCounts();
    void prepareLayoutIfNeeded();
    void updateVisibleViews();
    void applyAttributes(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes);
    void enqueue(const ElementKey& key, ElementView& element, bool tellDelegate);
    void orderByZIndex();
    UpdateBatch& currentBatch();
    void recordUpdate(const std::function<void(UpdateBatch&)>& record);
    void applyBatch(const UpdateBatch& batch);
    bool itemExists(const IndexPath& indexPath) const;
    void setItemSelected(const IndexPath& indexPath, bool selected);

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    std::shared_ptr<View> backgroundView_;
    std::unordered_map<std::string, CellFactory> cellFactories_;
    std::map<std::pair<std::string, std::string>, SupplementaryFactory> supplementaryFactories_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> pools_;

    bool loaded_ = false;
    std::vector<std::size_t> counts_;
    std::map<ElementKey, ElementView> visible_;
    bool updatingViews_ = false;
    Size preparedSize_{-1, -1};

    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::shared_ptr<Touch> itemTouch_;
    std::optional<IndexPath> touchedItem_;

    int updateDepth_ = 0;
    std::unique_ptr<UpdateBatch> batch_;
};

}  // namespace platform::ui
