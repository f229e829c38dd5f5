/*
 * Shows a spinner and a text that follow the cell's mode. The setters only store their value and
 * ask for a layout; `layoutSubviews` then starts or stops the spinner and picks the text, so a
 * change shows at the next layout pass.
 */
#include "src/news/ui/UI/F2LoadingCollectionViewCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Rect;

void F2LoadingCollectionViewCell::setup() {
    F2CollectionViewCell::setup();
    spinner_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    spinner_->setHidesWhenStopped(true);
    spinner_->stopAnimating();
    contentView()->addSubview(spinner_);
    textLabel()->setText("Loading...");
    textLabel()->setTextColor(UIColorF2Theme::colorWithHex(0xCCCCCC));
    errorText_ = "Error...";
    textLabel()->setNumberOfLines(0);
    setMode(kModeLoadMore);
}

void F2LoadingCollectionViewCell::setMode(std::uint32_t mode) {
    mode_ = mode;
    setCellHighlightEnabled(mode == kModeLoadMore);
    setNeedsLayout();
}

void F2LoadingCollectionViewCell::setErrorText(std::string text) {
    if (text == errorText_) return;
    errorText_ = std::move(text);
    setNeedsLayout();
}

void F2LoadingCollectionViewCell::layoutSubviews() {
    F2CollectionViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    auto label = textLabel();
    if (mode_ == kModeLoading) {
        spinner_->startAnimating();
        auto frame = spinner_->frame();
        spinner_->setFrame(Rect(10, content.midY() - frame.height() / 2, frame.width(), frame.height()));
        label->setText("Loading...");
    } else if (mode_ == kModeLoadMore) {
        spinner_->stopAnimating();
        label->setText("Load more...");
    } else {
        spinner_->stopAnimating();
        label->setText(errorText_);
    }
    // The label starts after the spinner's frame even when the spinner is stopped. With the
    // spinner from 10 to 30 and content 320 wide, the label is 270 wide, from 40 to 310.
    const double right = spinner_->frame().maxX();
    const double width = content.width() - right - 20;
    const double height = label->sizeThatFits({width, 1e9}).height;
    label->setFrame(Rect(right + 10, content.midY() - height / 2, width, height));
}

void F2NewsCollectionViewLoadingCell::setup() {
    // The base setup has to come first: it creates the views and sets its own error text and mode,
    // which the next two calls replace.
    F2LoadingCollectionViewCell::setup();
    setErrorText("Failed to load headlines");
    setMode(kModeLoading);
}
