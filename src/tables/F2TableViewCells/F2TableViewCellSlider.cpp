/*
 * Lays out a slider row in two styles and reports its movements. withStyle builds either form and
 * connects the slider's value change to didChange, which writes the number into a label, calls
 * onChange and asks for layout. The stored style decides both which label takes the number and how
 * the row is arranged.
 */
#include "src/tables/F2TableViewCells/F2TableViewCellSlider.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/Components/F2Slider.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

std::shared_ptr<F2TableViewCellSlider> F2TableViewCellSlider::cell() { return withStyle(0); }
std::shared_ptr<F2TableViewCellSlider> F2TableViewCellSlider::compactCell() { return withStyle(1); }

std::shared_ptr<F2TableViewCellSlider> F2TableViewCellSlider::withStyle(int style) {
    // Value1 supplies the detail label that the regular style uses for its number; the compact
    // style works with the main label alone.
    auto cell = make<F2TableViewCellSlider>(style == 1 ? platform::ui::TableViewCellStyle::Default : platform::ui::TableViewCellStyle::Value1, {});
    cell->cellStyle_ = style;
    if (style != 0) {
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(14)) cell->textLabel()->setFont(*font);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2amber());
        // The cell is sized before the content bounds are read, since the slider's first frame is
        // derived from them.
        cell->setFrame({0, 0, 320, 44});
    } else {
        cell->setFrame({0, 0, 320, 70});
        cell->detailTextLabel()->setTextAlignment(platform::ui::TextAlignment::Right);
    }
    auto content = cell->contentView();
    Rect cb = content->bounds();
    double scale = platform::ui::Screen::main().scale();
    cell->slider_ = F2Slider::create({10, std::round((cb.height() - 25) * 0.5 * scale) / scale, cb.width() - 20, 25});
    cell->slider_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleTopMargin |
                                       platform::ui::AutoresizingMask::FlexibleBottomMargin);
    // The cell owns the slider, which keeps this action, so a strong capture would form a cycle.
    std::weak_ptr<F2TableViewCellSlider> weak = cell;
    cell->slider_->addAction(platform::ui::ControlEvents::ValueChanged, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->didChange();
    });
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    content->addSubview(cell->slider_);
    return cell;
}

void F2TableViewCellSlider::didChange() {
    float value = static_cast<float>(slider_->value());
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    // The compact style writes the number into its main label, replacing the text there. A value
    // of 0.456 shows as 0.46, while onChange gets the unrounded float.
    auto label = cellStyle_ != 0 ? textLabel() : detailTextLabel();
    label->setText(text);
    if (onChange) onChange(value);
    // The labels are fitted to their text during layout, so a longer number can move the slider.
    setNeedsLayout();
}

void F2TableViewCellSlider::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto title = textLabel();
    UILabelF2Utils::widthToFit(*title);
    auto content = contentView();
    double cw = content->bounds().width();
    double ch = content->bounds().height();
    Rect sf = slider_->frame();
    if (cellStyle_ != 0) {
        double scale = platform::ui::Screen::main().scale();
        double top = std::round((ch - sf.height()) * 0.5 * scale) / scale;
        // The slider starts at 40 or further right: a title ending at 20 gives 40, one ending at
        // 50 gives 60. A short number growing by a digit thus need not shift it.
        double left = std::max(title->frame().maxX() + 10, 40.0);
        slider_->setFrame({left, top, cw - left - 10, sf.height()});
        return;
    }
    auto detail = detailTextLabel();
    UILabelF2Utils::widthToFit(*detail);
    Rect tf = title->frame();
    title->setFrame({tf.x(), 12, tf.width(), tf.height()});
    tf = title->frame();
    // In a 320-point row with a title ending at 90, the number spans 100 to 310.
    double detailLeft = tf.maxX() + 10;
    detail->setFrame({detailLeft, tf.y(), cw - 10 - detailLeft, tf.height()});
    // Measured from the bottom edge: a content height of 70 and a slider of 25 put its top at 38.
    slider_->setFrame({10, ch - 7 - sf.height(), cw - 20, sf.height()});
}
