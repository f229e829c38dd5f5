/*
 * Assembles a paged grid of headlines with a message view stacked on top. create() has to be used,
 * because the layout, collection view and message view are null until build() has run. Cells and
 * data come from whoever takes the collection view through its accessor.
 */
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetView.h"

#include "platform/ui/CollectionView.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/news/ui/UI/F2CollectionViewPagingGridLayout.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2NewsHeadlineGridWidgetView> F2NewsHeadlineGridWidgetView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<F2NewsHeadlineGridWidgetView>(std::move(reuseIdentifier));
    view->build();
    return view;
}

F2NewsHeadlineGridWidgetView::F2NewsHeadlineGridWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

void F2NewsHeadlineGridWidgetView::build() {
    setBackgroundColor(platform::ui::Color::clear());
    // The layout comes first because the collection view is created with it; the view keeps its
    // own pointer for the accessor.
    layout_ = F2CollectionViewPagingGridLayout::create();
    collectionView_ = platform::ui::CollectionView::create(bounds(), layout_);
    collectionView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    collectionView_->setBackgroundColor(platform::ui::Color::clear());
    collectionView_->setMultipleTouchEnabled(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    addSubview(collectionView_);
    modalView_ = F2WidgetModalTextView::create(bounds());
    modalView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    modalView_->setHidden(true);
    // Added last so that it lies over the grid once it is shown.
    addSubview(modalView_);
}

// Only the collection view is framed here; the message view follows through its resizing mask.
void F2NewsHeadlineGridWidgetView::layoutSubviews() {
    F2WidgetView::layoutSubviews();
    collectionView_->setFrame(platform::ui::Rect(0, 0, bounds().width(), bounds().height()));
}
