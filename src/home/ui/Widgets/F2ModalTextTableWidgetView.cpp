/*
 * Lays a text panel over the table of a table widget view and shows or hides it on request.
 * Construction takes two steps, the constructor and then buildWithModalView, which create runs in
 * that order. Showing and clearing use the panel unchecked, so they need the second step done.
 */
#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"

#include "src/home/ui/Widgets/F2WidgetModalTextView.h"

std::shared_ptr<F2ModalTextTableWidgetView> F2ModalTextTableWidgetView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<F2ModalTextTableWidgetView>(std::move(reuseIdentifier));
    view->buildWithModalView();
    return view;
}

void F2ModalTextTableWidgetView::buildWithModalView() {
    build();
    modalView_ = F2WidgetModalTextView::create(frame());
    modalView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    modalView_->setHidden(true);
    // Added after the table's container, so the panel lies above the rows.
    addSubview(modalView_);
}

F2ModalTextTableWidgetView::F2ModalTextTableWidgetView(std::string reuseIdentifier) : F2TableWidgetView(std::move(reuseIdentifier)) {}

void F2ModalTextTableWidgetView::showModalText(const std::string& text) {
    modalView_->setText(text);
    modalView_->setHidden(false);
}

void F2ModalTextTableWidgetView::clearModalText() {
    modalView_->setText({});
    modalView_->setHidden(true);
}
