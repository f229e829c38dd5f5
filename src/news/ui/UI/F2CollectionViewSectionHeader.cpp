/*
 * Shows one line of title text across the header and keeps the title as it was given, apart from
 * the upper-case text on the label. The label exists only after `build`, so that has to run before
 * a title is set, the view is reused or a layout pass comes.
 */
#include "src/news/ui/UI/F2CollectionViewSectionHeader.h"

#include "platform/text/Strings.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

F2CollectionViewSectionHeader::F2CollectionViewSectionHeader(const platform::ui::Rect& frame)
    : platform::ui::CollectionReusableView(frame) {}

void F2CollectionViewSectionHeader::build() {
    setBackgroundColor(F2GlobalUIColor::gray3());
    label_ = platform::ui::Label::create(platform::ui::Rect());
    label_->setBackgroundColor(platform::ui::Color::clear());
    if (auto font = F2GlobalUIFont::ab12()) label_->setFont(*font);
    label_->setTextColor(F2GlobalUIColor::gray10());
    label_->setShadowOffset({1, 1});
    label_->setShadowColor(platform::ui::Color(0, 0, 0, 0.7));
    addSubview(label_);
}

void F2CollectionViewSectionHeader::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    label_->setText(platform::text::toUpper(title));
    setNeedsLayout();
}

void F2CollectionViewSectionHeader::prepareForReuse() {
    platform::ui::CollectionReusableView::prepareForReuse();
    // Clearing the stored title matters as much as clearing the label: otherwise setting the same
    // title after reuse would return early and leave the label blank.
    title_.clear();
    label_->setText("");
}

void F2CollectionViewSectionHeader::layoutSubviews() {
    platform::ui::CollectionReusableView::layoutSubviews();
    label_->setFrame(platform::ui::Rect(10, 0, bounds().width() - 20, bounds().height()));
}
