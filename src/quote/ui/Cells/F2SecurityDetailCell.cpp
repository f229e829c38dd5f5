/*
 * Builds a table cell that stacks a name label over a description text view and sizes itself to
 * the description. Data flows one way: create measures the model's description, derives the text
 * view's height and then the cell's height from it, and leaves the actual texts to showModel.
 * Afterwards layoutSubviews follows changes of width, while the heights stay those set on the
 * views. Either subview may be null or replaced, so the methods that touch them test each one
 * first.
 */
#include "src/quote/ui/Cells/F2SecurityDetailCell.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

std::shared_ptr<F2SecurityDetailCell> F2SecurityDetailCell::create(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                   double width) {
    auto cell = make<F2SecurityDetailCell>(platform::ui::TableViewCellStyle::Default, kReuseIdentifier);
    // A provisional height; the real one is set near the end, once the description has been
    // measured.
    cell->setFrame({0, 0, width, 44});
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);

    cell->securityName_ = platform::ui::Label::create(Rect{9, 0, width - 18, 30});
    cell->securityName_->setFont(UIFontF2Theme::F2kestrolanUnicodeBBold(12).value_or(
        platform::ui::Font::named("KestrolanPropUnicodeB-Bold", 12)));
    cell->securityName_->setTextColor(UIColorF2Theme::F2white());
    cell->securityName_->setBackgroundColor(UIColorF2Theme::F2gray1());
    cell->contentView()->addSubview(cell->securityName_);

    // One font serves both the measurement and the text view. If the two differed, the measured
    // height would no longer fit the text shown.
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12).value_or(platform::ui::Font::named("KestrolanPropUnicodeI", 12));
    const std::string text = model ? model->securityDescription().value_or("") : std::string();
    // The height limit of 1e7 leaves the width as the effective bound, so the text wraps instead
    // of being cut off. Rounding up keeps a fractional last line from being clipped.
    const double measured = text.empty() ? 0
                                         : std::ceil(NSStringF2Sizing::sizeWithFont(text, font, {width - 18, 1e7},
                                                                                    platform::ui::LineBreakMode::WordWrap, 0)
                                                         .height);
    // The 20 points come on top of the measured text. A measured 56.3 rounds up to 57, so the text
    // view is 77 tall and the cell ends at 30 + 77 = 107; an empty description gives 20 and 50.
    cell->description_ = F2ThemeTextView::create({0, 30, width, measured + 20});
    cell->description_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    cell->description_->setBackgroundColor(UIColorF2Theme::F2gray1());
    cell->description_->setTextColor(UIColorF2Theme::F2amber());
    cell->description_->setFont(font);
    cell->description_->setScrollEnabled(false);
    cell->description_->setEditable(false);
    cell->contentView()->addSubview(cell->description_);
    cell->setFrame({0, 0, width, cell->description_->frame().maxY()});
    if (model) cell->showModel(*model);
    return cell;
}

F2SecurityDetailCell::F2SecurityDetailCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

// A missing name or description clears its view, so no text of an earlier model remains.
F2SecurityDetailCell& F2SecurityDetailCell::showModel(const QuoteSecurityModel& model) {
    if (securityName_) securityName_->setText(model.securityName().value_or(""));
    if (description_) description_->setText(model.securityDescription().value_or(""));
    return *this;
}

namespace {

// `current` leaves the cell and `replacement` (if any) takes its place in the content view.
template <class V>
void replaceSubview(platform::ui::View& contentView, std::shared_ptr<V>& current, std::shared_ptr<V> replacement) {
    if (current == replacement) return;
    // A former view that has meanwhile moved to another parent is left where it is.
    if (current && current->superview().get() == &contentView) current->removeFromSuperview();
    current = std::move(replacement);
    if (current) contentView.addSubview(current);
}

}  // namespace

void F2SecurityDetailCell::setSecurityName(std::shared_ptr<platform::ui::Label> label) {
    replaceSubview(*contentView(), securityName_, std::move(label));
    setNeedsLayout();
}

void F2SecurityDetailCell::setDescriptionView(std::shared_ptr<F2ThemeTextView> view) {
    replaceSubview(*contentView(), description_, std::move(view));
    setNeedsLayout();
}

void F2SecurityDetailCell::setBackgroundColor(std::optional<Color> color) {
    F2TableViewCell::setBackgroundColor(color);
    if (securityName_) securityName_->setBackgroundColor(color);
    if (description_) description_->setBackgroundColor(color);
}

void F2SecurityDetailCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    if (securityName_) {
        Rect frame = securityName_->frame();
        // Keeps the 9-point margin on both sides that create set up: a width of 320 gives a label
        // of 302.
        frame.size.width = width - 18;
        securityName_->setFrame(frame);
    }
    if (description_) {
        Rect frame = description_->frame();
        frame.size.width = width;
        description_->setFrame(frame);
    }
}
