#include "platform/ui/TableViewHeaderFooterView.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<TableViewHeaderFooterView> TableViewHeaderFooterView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<TableViewHeaderFooterView>(std::move(reuseIdentifier));
    view->contentView();
    return view;
}

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)) {
    contentView_ = std::make_shared<View>();
    setBackgroundColor(Color::hex(0xF7F7F7));
}

TableViewHeaderFooterView::~TableViewHeaderFooterView() = default;

std::shared_ptr<View> TableViewHeaderFooterView::contentView() {
    if (!contentView_->superview() && !weak_from_this().expired()) addSubview(contentView_);
    return contentView_;
}

std::shared_ptr<Label> TableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::boldSystemFont(14));
        textLabel_->setTextColor(Color::hex(0x6D6D72));
        contentView()->addSubview(textLabel_);
    }
    return textLabel_;
}

void TableViewHeaderFooterView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_ && !weak_from_this().expired()) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewHeaderFooterView::layoutSubviews() {
    Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    contentView()->setFrame(b);
    if (textLabel_) textLabel_->setFrame({15, 0, std::max(0.0, b.width() - 30), b.height()});
}

}  // namespace platform::ui
