/*
 * Builds the headline table's view in two steps, the inherited build() and then the message view,
 * which is therefore stacked above what the first step added.
 */
#include "src/news/ui/UI/F2NewsWidgetView.h"

#include "src/home/ui/Widgets/F2WidgetModalTextView.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2NewsWidgetView> F2NewsWidgetView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<F2NewsWidgetView>(std::move(reuseIdentifier));
    view->build();
    view->buildModalView();
    return view;
}

F2NewsWidgetView::F2NewsWidgetView(std::string reuseIdentifier) : F2TableWidgetView(std::move(reuseIdentifier)) {}

// Runs once, from create(); until then modalView() returns null.
void F2NewsWidgetView::buildModalView() {
    modalView_ = F2WidgetModalTextView::create(bounds());
    modalView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    modalView_->setHidden(true);
    addSubview(modalView_);
}
