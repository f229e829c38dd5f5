/*
 * Shows a centred message over a translucent background. The subviews are made in build, which
 * create calls after construction; setText and layoutSubviews dereference them, so instances must
 * come from create. New text only requests layout, and the label is measured and centred there.
 */
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::Rect;

std::shared_ptr<F2WidgetModalTextView> F2WidgetModalTextView::create(const Rect& frame) {
    auto view = std::make_shared<F2WidgetModalTextView>(frame);
    view->build();
    return view;
}

F2WidgetModalTextView::F2WidgetModalTextView(const Rect& frame) : platform::ui::View(frame) {}

void F2WidgetModalTextView::build() {
    setBackgroundColor(Color::clear());
    backgroundView_ = platform::ui::View::create(frame());
    backgroundView_->setBackgroundColor(Color::white(0.02));
    backgroundView_->setAlpha(0.85);
    textLabel_ = platform::ui::Label::create();
    textLabel_->setBackgroundColor(Color::clear());
    textLabel_->setTextColor(UIColorF2Theme::F2gray8());
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) textLabel_->setFont(*font);
    // Zero lifts the line limit, so long messages wrap.
    textLabel_->setNumberOfLines(0);
    textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(backgroundView_);
    addSubview(textLabel_);
}

void F2WidgetModalTextView::setText(std::string text) {
    // An unchanged text costs no new layout pass.
    if (text == text_) return;
    text_ = std::move(text);
    textLabel_->setText(text_);
    setNeedsLayout();
}

void F2WidgetModalTextView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    backgroundView_->setFrame(bounds());
    // Leaves 10 points on each side and never goes below zero in a very narrow view. A 320 point
    // wide view gives a 300 point label at x = 10. The height is not capped, so a long text can
    // reach past the top and bottom.
    const double width = std::max(0.0, bounds().width() - 20);
    const auto fitted = textLabel_->sizeThatFits({width, 0});
    const double height = fitted.height;
    const auto centre = backgroundView_->center();
    textLabel_->setFrame(Rect(centre.x - width / 2, centre.y - height / 2, width, height).integral());
}
