/*
 * The interface through which a grid gets its section headers, their heights and the typical
 * height without knowing the concrete factory, and through which the segue performer for those
 * headers is passed in. The performer can be replaced at run time.
 */
#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/IndexPath.h"

namespace platform::ui {
class CollectionReusableView;
class CollectionView;
}  // namespace platform::ui
class F2NewsActionItemSeguePerformer;
class F2NewsHeadlineListModelProtocol;

// What a grid controller asks for its section headers and their heights (0: no header).
class F2NewsGridSectionViewFactoryProtocol {
public:
    virtual ~F2NewsGridSectionViewFactoryProtocol() = default;
    // Call this for a collection view before asking for headers in it, since a header is dequeued
    // from what was registered there.
    virtual void registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) = 0;
    // The section selects the data in the model, while the index path serves the dequeue; the two
    // should name the same section. The result can be null.
    virtual std::shared_ptr<platform::ui::CollectionReusableView> viewForSectionAtIndex(std::size_t section,
                                                                                       const F2NewsHeadlineListModelProtocol& model,
                                                                                       platform::ui::CollectionView& collectionView,
                                                                                       const platform::ui::IndexPath& indexPath) = 0;
    virtual double heightOfViewForSectionAtIndex(std::size_t section, const F2NewsHeadlineListModelProtocol& model) = 0;
    // Callers should expect null, as an implementation may hold the performer weakly.
    virtual std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const = 0;
    virtual void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) = 0;
    // The header height the widget's height allows for once.
    virtual double typicalSectionHeight() const = 0;
};
