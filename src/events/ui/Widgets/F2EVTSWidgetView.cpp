/*
 * Builds the table first and adds the message view last, so that the message lies above the table
 * and follows its size while hidden.
 */
#include "src/events/ui/Widgets/F2EVTSWidgetView.h"

#include "src/home/ui/Widgets/F2WidgetModalTextView.h"

using namespace platform::ui;

std::shared_ptr<F2EVTSWidgetView> F2EVTSWidgetView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<F2EVTSWidgetView>(std::move(reuseIdentifier));
    view->build();
    view->modalView_ = F2WidgetModalTextView::create(view->bounds());
    view->modalView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->modalView_->setHidden(true);
    view->addSubview(view->modalView_);
    return view;
}
