/*
 * Builds a root view whose table is stretched over the bounds on each layout pass. layoutSubviews
 * uses the table without a null test, so the view must come from create(), which runs build().
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsView.h"

#include "src/tables/F2Table/F2StaticTableView.h"

using namespace platform::ui;

std::shared_ptr<F2EVTSEventDetailsView> F2EVTSEventDetailsView::create(const Rect& frame) {
    auto view = std::make_shared<F2EVTSEventDetailsView>();
    view->setFrame(frame);
    view->build();
    return view;
}

F2EVTSEventDetailsView::~F2EVTSEventDetailsView() = default;

void F2EVTSEventDetailsView::build() {
    staticTableView_ = F2StaticTableView::create(nullptr, TableViewStyle::Plain);
    addSubview(staticTableView_);
}

void F2EVTSEventDetailsView::layoutSubviews() {
    View::layoutSubviews();
    staticTableView_->setFrame(bounds());
}
