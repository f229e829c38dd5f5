#include "src/foundation/ui/F2AlertView/F2AlertView.h"

#include "platform/ui/AlertView.h"

namespace {

// The block of buttons added without one, so that button indexes and blocks line up.
const F2AlertView::Block& f2AlertViewEmptyBlock() {
    static const F2AlertView::Block block = [] {};
    return block;
}

}  // namespace

std::shared_ptr<F2AlertView> F2AlertView::create(std::string title, std::string message) {
    auto view = std::make_shared<F2AlertView>();
    view->alert_ = platform::ui::AlertView::create(std::move(title), std::move(message), view);
    return view;
}

std::shared_ptr<F2AlertView> F2AlertView::alertViewWithTitle(std::string title, std::string message) {
    return create(std::move(title), std::move(message));
}

std::shared_ptr<F2AlertView> F2AlertView::showTitle(std::string title, std::string buttonTitle, Block block) {
    return showTitle(std::move(title), {}, std::move(buttonTitle), std::move(block));
}

std::shared_ptr<F2AlertView> F2AlertView::showTitle(std::string title, std::string message, std::string buttonTitle,
                                                    Block block) {
    auto view = create(std::move(title), std::move(message));
    view->addButtonWithTitle(std::move(buttonTitle), std::move(block));
    view->show();
    return view;
}

F2AlertView::F2AlertView() = default;
F2AlertView::~F2AlertView() = default;

std::string F2AlertView::title() const { return alert_->title(); }
void F2AlertView::setTitle(std::string title) { alert_->setTitle(std::move(title)); }
std::string F2AlertView::message() const { return alert_->message(); }
void F2AlertView::setMessage(std::string message) { alert_->setMessage(std::move(message)); }

void F2AlertView::addButtonWithTitle(std::string title, Block block) {
    alert_->addButtonWithTitle(std::move(title));
    blocks_.push_back(block ? std::move(block) : f2AlertViewEmptyBlock());
}

void F2AlertView::show() {
    shownHold_ = shared_from_this();
    alert_->show();
}

void F2AlertView::dismiss() { alert_->dismissWithClickedButtonIndex(-1, true); }

void F2AlertView::didDismissWithButtonIndex(platform::ui::AlertView&, long buttonIndex) {
    // The hold goes last: the block may still need this object's alert.
    auto keep = shared_from_this();
    if (buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < blocks_.size()) {
        auto block = blocks_[static_cast<std::size_t>(buttonIndex)];
        block();
    }
    shownHold_.reset();
}
