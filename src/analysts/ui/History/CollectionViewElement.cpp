/*
 * Shows one caption and value pair on a line and works out the room such a pair needs. The
 * measuring and the drawing use the same font and margin, so a cell given the measured size fits
 * both texts without overlap. Setting a new text only asks for a layout pass; that pass sizes the
 * two labels and places them.
 */
#include "src/analysts/ui/History/CollectionViewElement.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The huge bounds keep the text from wrapping, so the result is its natural one-line size.
ui::Size measured(const std::optional<std::string>& text) {
    if (!text) return {0, 0};
    auto label = ui::Label::create();
    label->setFont(CollectionViewElement::panelFont());
    label->setText(*text);
    return label->sizeThatFits(ui::Size{1e6, 1e6});
}

}  // namespace

double CollectionViewElement::margin() { return onPad() ? 10 : 5; }

ui::Font CollectionViewElement::panelFont() {
    const double size = onPad() ? 14 : 11;
    // The system font of the same size stands in when the theme font can't be had.
    return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(ui::Font::systemFont(size));
}

ui::Size CollectionViewElement::sizeForDescriptionText(const std::optional<std::string>& description,
                                                       const std::optional<std::string>& value) {
    const ui::Size d = measured(description), v = measured(value);
    // Three margins: before the caption, between the texts and after the value. On a pad, widths
    // of 40 and 60 need 40 + 60 + 3 * 10 = 130.
    return {d.width + v.width + 3 * margin(), std::max(d.height, v.height)};
}

std::shared_ptr<CollectionViewElement> CollectionViewElement::initWithFrame(const ui::Rect& frame) {
    auto cell = std::make_shared<CollectionViewElement>(frame);
    // The labels exist only after setup, and the text accessors and the layout use them unchecked,
    // so cells must be made here.
    cell->setup();
    return cell;
}

CollectionViewElement::CollectionViewElement(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void CollectionViewElement::setup() {
    setClipsToBounds(true);
    auto make = [&](ui::Color colour) {
        auto label = ui::Label::create();
        label->setFont(panelFont());
        label->setTextColor(colour);
        label->setBackgroundColor(ui::Color::clear());
        contentView()->addSubview(label);
        return label;
    };
    m_descriptionLabel = make(UIColorF2Theme::F2amber());
    m_valueLabel = make(UIColorF2Theme::F2white());
}

std::string CollectionViewElement::descriptionText() const { return m_descriptionLabel->text(); }

void CollectionViewElement::setDescriptionText(const std::string& text) {
    if (text == m_descriptionLabel->text()) return;
    m_descriptionLabel->setText(text);
    setNeedsLayout();
}

std::string CollectionViewElement::valueText() const { return m_valueLabel->text(); }

void CollectionViewElement::setValueText(const std::string& text) {
    if (text == m_valueLabel->text()) return;
    m_valueLabel->setText(text);
    setNeedsLayout();
}

void CollectionViewElement::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const double m = margin();
    m_descriptionLabel->sizeToFit();
    ui::Rect d = m_descriptionLabel->frame();
    d.origin = {m, 0};
    m_descriptionLabel->setFrame(d);
    m_valueLabel->sizeToFit();
    ui::Rect v = m_valueLabel->frame();
    // The value is set from the right edge: in a 130 wide pad cell a 60 wide value starts at 130 -
    // 10 - 60 = 60.
    v.origin = {bounds().width() - m - v.width(), 0};
    m_valueLabel->setFrame(v);
}
