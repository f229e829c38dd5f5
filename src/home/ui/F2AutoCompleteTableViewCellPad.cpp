/*
 * Lays out a result row whose keyword takes just the width its text needs at the right edge, with
 * the description filling what is left. initialize restyles the labels the parent class has built,
 * and layoutSubviews then measures the keyword first, because the description's width is derived
 * from where the keyword starts.
 */
#include "src/home/ui/F2AutoCompleteTableViewCellPad.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;
using platform::ui::TextAlignment;

namespace {

constexpr double kPadFontSize = 14;
constexpr double kPadSideMargin = 10;
constexpr double kPadLabelGap = 10;

}  // namespace

std::shared_ptr<F2AutoCompleteTableViewCellPad> F2AutoCompleteTableViewCellPad::create(std::string reuseIdentifier) {
    return make<F2AutoCompleteTableViewCellPad>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
}

F2AutoCompleteTableViewCellPad::~F2AutoCompleteTableViewCellPad() = default;

void F2AutoCompleteTableViewCellPad::initialize() {
    // The parent builds both labels, so this call comes first; the lines below use them without a
    // null check.
    F2AutoCompleteTableViewCell::initialize();
    const Rect bounds = contentView()->bounds();
    m_descriptionLabel->setFrame({kPadSideMargin, 3, bounds.width() - 100, bounds.height() - 5});
    m_descriptionLabel->setTextAlignment(TextAlignment::Left);
    if (auto font = UIFontF2Theme::F2avenirBlack(kPadFontSize)) m_descriptionLabel->setFont(*font);
    m_descriptionLabel->setTextColor(UIColorF2Theme::F2white());
    m_descriptionLabel->setNumberOfLines(1);
    m_descriptionLabel->setAdjustsLetterSpacingToFitWidth(true);

    m_keywordLabel->setTextAlignment(TextAlignment::Right);
    if (auto font = UIFontF2Theme::F2avenirHeavy(kPadFontSize)) m_keywordLabel->setFont(*font);
    m_keywordLabel->setTextColor(UIColorF2Theme::F2gray2());
    m_keywordLabel->setNumberOfLines(1);
    m_keywordLabel->setAdjustsFontSizeToFitWidth(false);
}

void F2AutoCompleteTableViewCellPad::layoutSubviews() {
    // This goes past the direct parent to F2TableViewCell, because the parent's layout would put
    // the keyword in a column on the left.
    F2TableViewCell::layoutSubviews();
    // A cell configured as the clear-history cell has dropped its labels, so there is nothing to
    // place.
    if (!m_keywordLabel || !m_descriptionLabel) return;
    const Rect bounds = contentView()->bounds();
    const double keywordWidth = m_keywordLabel->sizeThatFits({bounds.width(), bounds.height()}).width;
    const double keywordLeft = bounds.width() - kPadSideMargin - keywordWidth;
    m_keywordLabel->setFrame({keywordLeft, 0, keywordWidth, bounds.height()});
    // Only x and width are computed anew; y and height stay as they were in the current frame.
    Rect description = m_descriptionLabel->frame();
    description.origin.x = kPadSideMargin;
    // In a 320 wide row with a 50 wide keyword, the keyword starts at 260 and the description gets
    // 260 - 10 - 10 = 240. A very long keyword would make the result negative, hence the floor of
    // 0.
    description.size.width = std::max(0.0, keywordLeft - kPadLabelGap - kPadSideMargin);
    m_descriptionLabel->setFrame(description);
}
