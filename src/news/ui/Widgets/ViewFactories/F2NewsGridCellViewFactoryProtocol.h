/*
 * Separates a grid's cells from its controller: one object registers, sizes and hands out both
 * headline and load-more cells. The model comes in with each sizing or cell request, while the
 * widget mode is the state set and read through the interface.
 */
#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/Geometry.h"
#include "src/news/ui/UI/F2NewsWidgetMode.h"

namespace platform::ui {
class CollectionView;
class CollectionViewCell;
}  // namespace platform::ui
class F2NewsHeadlineListModelProtocol;

// What a grid controller asks for its cells: it never builds one itself.
class F2NewsGridCellViewFactoryProtocol {
public:
    virtual ~F2NewsGridCellViewFactoryProtocol() = default;
    virtual void registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) = 0;
    // The item comes before the section here, and both are plain sizes, so swapped arguments would
    // compile unnoticed. The model is a reference, so the caller must have one.
    virtual platform::ui::Size sizeForItem(std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model) = 0;
    virtual std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(std::size_t item, std::size_t section,
                                                                          const F2NewsHeadlineListModelProtocol& model,
                                                                          platform::ui::CollectionView& collectionView) = 0;
    virtual std::shared_ptr<platform::ui::CollectionViewCell> loadMoreCellForItem(std::size_t item, std::size_t section,
                                                                                  const F2NewsHeadlineListModelProtocol& model,
                                                                                  platform::ui::CollectionView& collectionView) = 0;
    // Returns a reference, so the implementer must keep the mode stored beyond the call.
    virtual const F2NewsWidgetMode& widgetMode() const = 0;
    virtual void setWidgetMode(const F2NewsWidgetMode& mode) = 0;
    // The height of one row in the mode (what the widget's height is made of).
    virtual double typicalCellHeightWithWidgetMode(const F2NewsWidgetMode& mode) const = 0;
};
