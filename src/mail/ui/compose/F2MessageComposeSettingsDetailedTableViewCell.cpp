/*
 * Creates two labels once, in initialize, and gives them fixed positions by hand on each layout
 * pass, with just their width taken from the cell.
 */
#include "src/mail/ui/compose/F2MessageComposeSettingsDetailedTableViewCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2MessageComposeSettingsDetailedTableViewCell> F2MessageComposeSettingsDetailedTableViewCell::create(
    ui::TableViewCellStyle style, std::string reuseIdentifier) {
    return make<F2MessageComposeSettingsDetailedTableViewCell>(style, std::move(reuseIdentifier));
}

void F2MessageComposeSettingsDetailedTableViewCell::initialize() {
    F2TableViewCell::initialize();
    m_titleLabel = ui::Label::create();
    m_titleLabel->setBackgroundColor(ui::Color::clear());
    m_titleLabel->setHighlightedTextColor(UIColorF2Theme::F2black());
    // The font lookup can come back empty; the label then keeps the font it was created with.
    if (const auto font = UIFontF2Theme::F2avenirMedium(15)) m_titleLabel->setFont(*font);
    m_titleLabel->setTextColor(UIColorF2Theme::F2white());
    m_subtitleLabel = ui::Label::create();
    m_subtitleLabel->setBackgroundColor(ui::Color::clear());
    m_subtitleLabel->setHighlightedTextColor(UIColorF2Theme::F2black());
    if (const auto font = UIFontF2Theme::F2avenirBlack(12)) m_subtitleLabel->setFont(*font);
    m_subtitleLabel->setTextColor(UIColorF2Theme::F2gray2());
    m_subtitleLabel->setNumberOfLines(2);
    m_subtitleLabel->setTextAlignment(ui::TextAlignment::Left);
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_subtitleLabel);
}

void F2MessageComposeSettingsDetailedTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // Leaves 10 points on the left and 30 on the right: a cell 320 wide gives labels 280 wide,
    // from 10 to 290.
    const double width = bounds().width() - 40;
    if (m_titleLabel) m_titleLabel->setFrame(ui::Rect{10, 6, width, 20});
    // The subtitle ends at 24 + 36 = 60, so a row needs at least that height to hold it. Its frame
    // starts 2 points above the title's lower edge at 26, and the clear backgrounds keep one label
    // from covering the other.
    if (m_subtitleLabel) m_subtitleLabel->setFrame(ui::Rect{10, 24, width, 36});
}
