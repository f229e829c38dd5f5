/*
 * Builds a coloured header view from a title label and two one-point strips just outside its
 * bounds. Creation has two steps: the constructor takes the frame, and build() makes the children.
 */
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeaderView.h"

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageHeaderListSectionHeaderView> F2MessageHeaderListSectionHeaderView::create(const Rect& frame) {
    // titleLabel_ is null until build() has run, and text() and setText() use it unchecked, so a
    // view has to come from create().
    auto view = std::make_shared<F2MessageHeaderListSectionHeaderView>(frame);
    view->build();
    return view;
}

F2MessageHeaderListSectionHeaderView::F2MessageHeaderListSectionHeaderView(const Rect& frame) : View(frame) {}

void F2MessageHeaderListSectionHeaderView::build() {
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    const Color background = pad ? Color::white(0.1333, 1) : UIColorF2Theme::F2tableViewHeaderColor();
    setBackgroundColor(background);
    const Rect b = bounds();
    titleLabel_ = Label::create(Rect{10, 0, b.size.width, b.size.height});
    titleLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (auto font = UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(10))) titleLabel_->setFont(*font);
    titleLabel_->setTextColor(UIColorF2Theme::F2amber());
    titleLabel_->setBackgroundColor(background);
    // Zero lifts the line limit; the header text may hold several lines joined by a newline.
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    // Lies directly under the view: at a height of 45 it covers y 45 to 46. The flexible top
    // margin keeps it at the lower edge when the height changes.
    auto below = View::create({0, b.size.height, b.size.width, 1});
    below->setBackgroundColor(background);
    below->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    addSubview(below);
    auto above = View::create({0, -1, b.size.width, 1});
    above->setBackgroundColor(background);
    above->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    addSubview(above);
}

std::string F2MessageHeaderListSectionHeaderView::text() const { return titleLabel_->text(); }

void F2MessageHeaderListSectionHeaderView::setText(const std::string& text) { titleLabel_->setText(text); }
