/*
 * Builds a header strip with an amber title on the left and a smaller grey, right-aligned value on
 * the right. The constructor makes and styles the labels, create attaches them, and layoutSubviews
 * places them from the current bounds. The text is set from outside through the label accessors.
 */
#include "src/quote/ui/PIB/F2PIBSectionHeaderView.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

// Attaches the labels, which the constructor only makes: a view constructed directly would hold
// them without showing them.
std::shared_ptr<F2PIBSectionHeaderView> F2PIBSectionHeaderView::create(const platform::ui::Rect& frame) {
    auto header = std::make_shared<F2PIBSectionHeaderView>(frame);
    header->addSubview(header->textLabel_);
    header->addSubview(header->detailTextLabel_);
    return header;
}

F2PIBSectionHeaderView::F2PIBSectionHeaderView(const platform::ui::Rect& frame) : View(frame) {
    setBackgroundColor(UIColorF2Theme::F2tableViewDarkSectionHeaderBackgroundColor());
    textLabel_ = platform::ui::Label::create(platform::ui::Rect{});
    textLabel_->setTextColor(UIColorF2Theme::F2amber());
    textLabel_->setFont(UIFontF2Theme::F2avenirBlack(12).value_or(platform::ui::Font::boldSystemFont(12)));
    textLabel_->setBackgroundColor(platform::ui::Color::clear());
    detailTextLabel_ = platform::ui::Label::create(platform::ui::Rect{});
    detailTextLabel_->setTextColor(UIColorF2Theme::F2gray2());
    detailTextLabel_->setFont(UIFontF2Theme::F2kestrolanUnicodeI(11).value_or(platform::ui::Font::systemFont(11)));
    detailTextLabel_->setBackgroundColor(platform::ui::Color::clear());
    detailTextLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
}

void F2PIBSectionHeaderView::layoutSubviews() {
    View::layoutSubviews();
    const auto b = bounds();
    // Each label gets half the width less an outer margin of 15: at width 320 the title spans 15
    // to 160, the value 160 to 305.
    textLabel_->setFrame({15, 0, b.size.width / 2 - 15, b.size.height});
    detailTextLabel_->setFrame({b.size.width / 2, 0, b.size.width / 2 - 15, b.size.height});
}
