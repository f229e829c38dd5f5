/*
 * Adds a button to the plain header and passes its taps to the delegate. `build` extends the base
 * one, a touch goes through `seeMore`, and each layout pass fits the button to its text at the
 * right edge.
 */
#include "src/news/ui/UI/F2CollectionViewSeeMoreSectionHeader.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

void F2CollectionViewSeeMoreSectionHeader::build() {
    F2CollectionViewSectionHeader::build();
    seeMoreButton_ = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    seeMoreButton_->setBackgroundColor(platform::ui::Color::clear());
    if (auto font = F2GlobalUIFont::ab12()) seeMoreButton_->titleLabel()->setFont(*font);
    seeMoreButton_->setTitleColor(F2GlobalUIColor::gray13());
    seeMoreButton_->titleLabel()->setShadowOffset({1, 1});
    seeMoreButton_->setTitleShadowColor(platform::ui::Color(0, 0, 0, 0.7));
    seeMoreButton_->setTitle(std::string("SEE MORE"));
    seeMoreButton_->setContentHorizontalAlignment(platform::ui::ControlContentHorizontalAlignment::Right);
    // The button is owned by this header, so a strong reference in its action would keep both
    // alive for good. `shared_from_this` needs a shared owner, which is why this can't run in the
    // constructor.
    std::weak_ptr<F2CollectionViewSeeMoreSectionHeader> weak =
        std::static_pointer_cast<F2CollectionViewSeeMoreSectionHeader>(shared_from_this());
    seeMoreButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](auto&&...) {
        if (auto self = weak.lock()) self->seeMore();
    });
    addSubview(seeMoreButton_);
}

void F2CollectionViewSeeMoreSectionHeader::seeMore() {
    if (auto target = delegate()) target->collectionViewSeeMoreSectionHeaderDidTap(*this);
}

void F2CollectionViewSeeMoreSectionHeader::layoutSubviews() {
    F2CollectionViewSectionHeader::layoutSubviews();
    // The huge limits ask for the natural size. A button 60 wide in a header 320 wide stands from
    // 250 to 310.
    auto size = seeMoreButton_->sizeThatFits({1e9, 1e9});
    seeMoreButton_->setFrame(platform::ui::Rect(bounds().width() - 10 - size.width, 0, size.width, bounds().height()));
}
