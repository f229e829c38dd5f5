/*
 * Draws a check box for a download button model and forwards taps and highlighting to that model.
 * The model is the source of truth: the view reads its checked state in draw and remembers the
 * display generation it drew. There is no notification from model to view, so whoever changes the
 * model calls refresh afterwards, as the tap action and setHighlighted do here.
 */
#include "src/research/ui/ViewControllers/F2ResearchDownloadCellButtonView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"

// Views must come from here rather than from the constructor, which neither adds the check box nor
// installs the tap action; the weak pointer needs an existing shared owner.
std::shared_ptr<F2ResearchDownloadCellButtonView> F2ResearchDownloadCellButtonView::create(
    std::shared_ptr<F2ResearchDownloadCellButton> model) {
    auto view = std::make_shared<F2ResearchDownloadCellButtonView>(std::move(model));
    view->addSubview(view->checkBox_);
    // The view holds its own action, so a strong capture would form a cycle and keep the view
    // alive forever.
    const std::weak_ptr<F2ResearchDownloadCellButtonView> weak = view;
    view->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        const auto self = weak.lock();
        if (!self || !self->model_) return;
        self->model_->tap();
        self->refresh();
    });
    view->draw();
    return view;
}

F2ResearchDownloadCellButtonView::F2ResearchDownloadCellButtonView(std::shared_ptr<F2ResearchDownloadCellButton> model)
    : model_(std::move(model)), checkBox_(platform::ui::ImageView::create()) {}

void F2ResearchDownloadCellButtonView::refresh() {
    // Without a model there is no generation to compare, so it draws each time.
    if (!model_ || model_->displayGeneration() != drawnGeneration_) draw();
}

void F2ResearchDownloadCellButtonView::draw() {
    const bool checked = model_ && model_->checked();
    checkBox_->setImage(platform::ui::Image::named(checked ? "global_checkbox_filled" : "global_checkbox"));
    checkBox_->setHighlightedImage(
        platform::ui::Image::named(checked ? "global_checkbox_filled_highlighted" : "global_checkbox_highlighted"));
    // Remembering the generation makes the next refresh cheap: after drawing 4, a refresh at 4
    // does nothing and one at 5 redraws.
    drawnGeneration_ = model_ ? model_->displayGeneration() : 0;
    setNeedsLayout();
}

void F2ResearchDownloadCellButtonView::layoutSubviews() {
    Control::layoutSubviews();
    const auto image = checkBox_->image();
    // The fallback size keeps the arithmetic valid without an image. In a 90 by 72 view, a 22
    // point square lands at x 34 and y 25.
    const platform::ui::Size size = image ? image->size() : platform::ui::Size{22, 22};
    const auto bounds = this->bounds();
    checkBox_->setFrame({{(bounds.size.width - size.width) / 2, (bounds.size.height - size.height) / 2}, size});
}

void F2ResearchDownloadCellButtonView::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    checkBox_->setHighlighted(highlighted);
    if (model_) model_->setHighlighted(highlighted);
    refresh();
}
