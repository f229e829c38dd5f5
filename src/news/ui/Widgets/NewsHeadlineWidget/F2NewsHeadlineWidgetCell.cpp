/*
 * Draws the ground behind best stories and sizes it, together with the etched separator, on each
 * layout pass. The setters store a flag and request a layout; layoutSubviews turns the flags into
 * frames. The ground's colour comes from outside, from the cell factory.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCell.h"

using platform::ui::Rect;

void F2NewsHeadlineWidgetCell::build() {
    F2NewsHeadlineWidgetCellBase::build();
    bestStoryBackgroundView_ = platform::ui::View::create(contentView()->bounds());
    bestStoryBackgroundView_->setBackgroundColor(platform::ui::Color::clear());
    // Index 0 puts the ground behind the labels that the base build() has just added.
    contentView()->insertSubview(bestStoryBackgroundView_, 0);
    setTopMargin(18);
}

void F2NewsHeadlineWidgetCell::setIsBestStory(bool best) {
    if (best == isBestStory_) return;
    isBestStory_ = best;
    setNeedsLayout();
}

void F2NewsHeadlineWidgetCell::setIsLastBestStory(bool last) {
    if (last == isLastBestStory_) return;
    isLastBestStory_ = last;
    setNeedsLayout();
}

void F2NewsHeadlineWidgetCell::layoutSubviews() {
    F2NewsHeadlineWidgetCellBase::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double thickness = separatorThickness();
    // d is 1 in an unrotated transform and 0 after a quarter turn; then width plays the part of
    // height and the separator moves to the right edge.
    const bool upright = contentView()->transform().d == 1;
    if (upright) {
        if (const auto& etched = etchedView()) etched->setFrame(Rect(0, bounds.height() - thickness, bounds.width(), thickness));
        Rect background = bounds.insetBy(1, 1);
        // At a height of 100 the ground runs from 1 to 97, a point clear of the separator at 98 to
        // 100.
        if (isLastBestStory_) background = Rect(background.x(), 1, background.width(), bounds.height() - 4);
        // A section's top row, best or last best alike, starts its ground a point lower, clear of
        // the section's top edge; on other rows the ground is clear, so this shows only on best stories.
        if (sectionPosition() == 1) background = Rect(background.x(), 2, background.width(), background.height() - 1);
        bestStoryBackgroundView_->setFrame(background);
    } else {
        if (const auto& etched = etchedView()) etched->setFrame(Rect(bounds.width() - thickness, 0, thickness, bounds.height()));
        Rect background = bounds.insetBy(1, 1);
        if (isLastBestStory_) background = Rect(1, background.y(), bounds.width() - 4, background.height());
        bestStoryBackgroundView_->setFrame(background);
    }
}
