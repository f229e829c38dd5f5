/*
 * Gives panels a content view and two overlays shown on top of it. Spinner and error use separate
 * instances of the same loading view, so hiding one leaves the other alone. Both are created in
 * the set-up step, not in the constructor; before that step the show and hide calls do nothing.
 */
#include "src/economic/ui/ViewControllers/Views/F2LoadingErrorView.h"

#include "src/theme/Components/F2ModalLoadingView.h"

using namespace platform::ui;

F2LoadingErrorView::F2LoadingErrorView(const Rect& frame) : View(frame) {}

F2LoadingErrorView::~F2LoadingErrorView() = default;

void F2LoadingErrorView::setUpLoadingErrorView() {
    contentView_ = View::create(Rect{});
    addSubview(contentView_);
    modalLoadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    errorView_ = F2ModalLoadingView::modalLoadingViewFromNib();
}

void F2LoadingErrorView::layoutSubviews() {
    View::layoutSubviews();
    if (contentView_) contentView_->setFrame(bounds());
}

void F2LoadingErrorView::showLoadingSpinner() {
    if (!modalLoadingView_) return;
    // An active spinner is taken down without animation first, so the new one starts afresh with
    // the current loading text.
    if (modalLoadingView_->active()) modalLoadingView_->hideLoadingAnimated(false);
    modalLoadingView_->showLoadingWithDefaultOverlayInView(contentView_, loadingText_, true);
}

void F2LoadingErrorView::hideLoadingSpinner() {
    if (modalLoadingView_ && modalLoadingView_->active()) modalLoadingView_->hideLoadingAnimated(true);
}

void F2LoadingErrorView::showError(const std::string& message) {
    if (!errorView_) return;
    // Shows the box, or keeps one that is fading out from an earlier hide; one already up stays.
    errorView_->showLoadingWithDefaultOverlayInView(contentView_, "", false);
    // The overlay has to be up before it can switch from loading to the message, hence the call
    // above with an empty text.
    errorView_->hideLoadingAndShowError(message);
}

void F2LoadingErrorView::hideError() {
    if (errorView_ && errorView_->active()) errorView_->hideLoadingAnimated(true);
}
