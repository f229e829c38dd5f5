/*
 * Shows an autocomplete row as a keyword and a description side by side, or serves as the
 * clear-history row. initialize creates the two labels, configureWithRow fills them and
 * layoutSubviews places them. configureAsClearHistoryCell drops both and uses the standard text
 * label; from then on the null labels tell the other methods to leave them alone.
 */
#include "src/home/ui/F2AutoCompleteTableViewCell.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TextAlignment;

namespace {

constexpr double kFontSize = 13;
constexpr double kSideMargin = 10;
constexpr double kLabelGap = 5;
// The share includes the left margin, so the keyword column ends at about 35 % of the content
// width.
constexpr double kKeywordWidthShare = 0.35;
// The clear-history text follows the device, not the cell's class: screens shared by both idioms
// make the phone's cell on a tablet too.
constexpr double kClearHistoryFontSizePhone = 13;
constexpr double kClearHistoryFontSizePad = 14;

std::shared_ptr<Label> makeLabel(const Color& textColor) {
    auto label = Label::create(Rect{});
    // When the theme has no such font the label keeps its default one.
    if (auto font = UIFontF2Theme::F2avenirBlack(kFontSize)) label->setFont(*font);
    label->setTextColor(textColor);
    label->setHighlightedTextColor(UIColorF2Theme::F2black());
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Left);
    label->setNumberOfLines(2);
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    return label;
}

// Fits the label's height to its text at its width and centres it vertically on a whole pixel.
void fitAndCentre(Label& label, double cellHeight, double (*round)(double)) {
    // The width must be set beforehand, as it decides how the text wraps; x and width stay as they
    // were. In a cell 44 high, text 17 high gives y = 13.5, which stays at a screen scale of 2 and
    // becomes 14 at a scale of 1.
    Rect frame = label.frame();
    frame.size.height = label.sizeThatFits({frame.width(), cellHeight}).height;
    frame.origin.y = round((cellHeight - frame.height()) / 2);
    label.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2AutoCompleteTableViewCell> F2AutoCompleteTableViewCell::create(std::string reuseIdentifier) {
    return make<F2AutoCompleteTableViewCell>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
}

F2AutoCompleteTableViewCell::F2AutoCompleteTableViewCell(platform::ui::TableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

F2AutoCompleteTableViewCell::~F2AutoCompleteTableViewCell() = default;

double F2AutoCompleteTableViewCell::pixelRound(double value) {
    const double scale = platform::ui::Screen::main().scale();
    // At a scale of 2, 13.3 becomes round(26.6) / 2 = 13.5, a whole device pixel. A scale of zero
    // would divide by zero, so it falls back to whole points.
    return scale > 0 ? std::round(value * scale) / scale : std::round(value);
}

void F2AutoCompleteTableViewCell::initialize() {
    F2TableViewCell::initialize();
    m_keywordLabel = makeLabel(UIColorF2Theme::F2amber());
    m_keywordLabel->setAdjustsFontSizeToFitWidth(true);
    // Long keywords may shrink from 13 to 11 points, but no further.
    m_keywordLabel->setMinimumScaleFactor(11.0 / 13.0);
    m_descriptionLabel = makeLabel(UIColorF2Theme::F2white());
    contentView()->addSubview(m_keywordLabel);
    contentView()->addSubview(m_descriptionLabel);
}

void F2AutoCompleteTableViewCell::configureWithRow(const F2AutoCompleteRow& row) {
    if (m_keywordLabel) m_keywordLabel->setText(row.keyword());
    if (m_descriptionLabel) m_descriptionLabel->setText(row.userDescription());
    // The label heights depend on the text, so new text needs a new layout pass.
    setNeedsLayout();
}

void F2AutoCompleteTableViewCell::configureAsClearHistoryCell() {
    // The content view holds its own references, so resetting the members alone would leave the
    // old labels visible. They have to be removed from it first.
    if (m_keywordLabel) m_keywordLabel->removeFromSuperview();
    if (m_descriptionLabel) m_descriptionLabel->removeFromSuperview();
    m_keywordLabel.reset();
    m_descriptionLabel.reset();
    auto label = textLabel();
    label->setText(platform::Bundle::main().localizedString(kClearHistoryText));
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    if (auto font = UIFontF2Theme::F2avenirBlack(pad ? kClearHistoryFontSizePad : kClearHistoryFontSizePhone)) {
        label->setFont(*font);
    }
    label->setTextColor(UIColorF2Theme::F2gray2());
}

void F2AutoCompleteTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // True for a clear-history cell, whose text label is laid out by the base class.
    if (!m_keywordLabel || !m_descriptionLabel) return;
    const Rect bounds = contentView()->bounds();
    // For a width of 320 the keyword gets 112 - 10 = 102 and ends at x 112. The description starts
    // 5 further on, at 117, and gets 320 - 10 - 117 = 193.
    const double keywordWidth = pixelRound(bounds.width() * kKeywordWidthShare - kSideMargin);
    m_keywordLabel->setFrame({kSideMargin, 0, keywordWidth, bounds.height()});
    fitAndCentre(*m_keywordLabel, bounds.height(), &F2AutoCompleteTableViewCell::pixelRound);
    const double descriptionLeft = m_keywordLabel->frame().maxX() + kLabelGap;
    // Measured from the keyword's final frame, so the keyword has to be placed first. The lower
    // bound of zero keeps the description's width from going negative in a very narrow cell.
    m_descriptionLabel->setFrame(
        {descriptionLeft, 0, std::max(0.0, bounds.width() - kSideMargin - descriptionLeft), bounds.height()});
    fitAndCentre(*m_descriptionLabel, bounds.height(), &F2AutoCompleteTableViewCell::pixelRound);
}
