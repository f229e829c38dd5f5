/*
 * Fits labels to their text by passing their font, break mode and line count to NSStringF2Sizing
 * with one side left open. The fitting and baseline setters then write the result back through the
 * label's frame.
 */
#include "src/theme/Categories/UILabelF2Utils.h"

#include <cmath>
#include <limits>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/theme/Categories/NSStringF2Sizing.h"

namespace {
// Must stay equal to the limit in NSStringF2Sizing, which treats this value as no bound.
constexpr double kUnlimited = std::numeric_limits<float>::max();
}  // namespace

std::shared_ptr<platform::ui::Label> UILabelF2Utils::copy(const platform::ui::Label& label) {
    auto copy = platform::ui::Label::create(label.frame());
    copy->setFont(label.font());
    copy->setTextColor(label.textColor());
    copy->setShadowColor(label.shadowColor());
    copy->setShadowOffset(label.shadowOffset());
    copy->setBackgroundColor(label.backgroundColor());
    copy->setText(label.text());
    copy->setNumberOfLines(label.numberOfLines());
    copy->setHighlightedTextColor(label.highlightedTextColor());
    copy->setTextAlignment(label.textAlignment());
    copy->setAdjustsFontSizeToFitWidth(label.adjustsFontSizeToFitWidth());
    copy->setMinimumScaleFactor(label.minimumScaleFactor());
    copy->setAdjustsLetterSpacingToFitWidth(label.adjustsLetterSpacingToFitWidth());
    return copy;
}

double UILabelF2Utils::heightThatFitsWidth(const platform::ui::Label& label, double width) {
    if (label.text().empty()) return 0;
    // The open height holds only for a line count of 0; any other count replaces it with that many
    // line heights.
    return NSStringF2Sizing::sizeWithFont(label.text(), label.font(), {width, kUnlimited}, label.lineBreakMode(), label.numberOfLines())
        .height;
}

double UILabelF2Utils::heightThatFits(const platform::ui::Label& label) { return heightThatFitsWidth(label, label.bounds().size.width); }

void UILabelF2Utils::heightToFit(platform::ui::Label& label) {
    double scale = platform::ui::Screen::main().scale();
    platform::ui::Rect frame = label.frame();
    // Rounding up keeps the last line from being cut: 40.2 at scale 2 becomes 40.5. The current
    // width decides the wrapping, so set it before calling this.
    frame.size.height = std::ceil(heightThatFits(label) * scale) / scale;
    label.setFrame(frame);
}

double UILabelF2Utils::widthThatFitsHeight(const platform::ui::Label& label, double height) {
    if (label.text().empty()) return 0;
    // With the width open, lines are not wrapped to fit. A line count other than 0 overrides the
    // height given here.
    return NSStringF2Sizing::sizeWithFont(label.text(), label.font(), {kUnlimited, height}, label.lineBreakMode(), label.numberOfLines())
        .width;
}

double UILabelF2Utils::widthThatFits(const platform::ui::Label& label) { return widthThatFitsHeight(label, label.bounds().size.height); }

void UILabelF2Utils::widthToFit(platform::ui::Label& label) {
    platform::ui::Rect frame = label.frame();
    frame.size.width = widthThatFits(label);
    label.setFrame(frame);
}

// With the frame's bottom at 50 and a descender of -4, the baseline is 46.
double UILabelF2Utils::baseline(const platform::ui::Label& label) { return label.frame().maxY() + label.font().descender(); }

void UILabelF2Utils::setBaseline(platform::ui::Label& label, double y) {
    double scale = platform::ui::Screen::main().scale();
    platform::ui::Rect frame = label.frame();
    // Works back from the baseline to the bottom edge, rounds that edge, then subtracts the
    // height: y = 46, descender -4 and height 20 give a bottom of 50 and an origin of 30.
    frame.origin.y = std::round((y - label.font().descender()) * scale) / scale - frame.size.height;
    label.setFrame(frame);
}

void UILabelF2Utils::shrinkFontToFit(platform::ui::Label& label) {
    label.setAdjustsFontSizeToFitWidth(true);
    label.setAdjustsLetterSpacingToFitWidth(true);
    // The limit is relative to the label's own font, so 20-point text may go down to 12.
    label.setMinimumScaleFactor(0.6);
}
