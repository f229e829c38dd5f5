/*
 * Builds the cell in the factory, which adds the title label after construction; `setSummary` then
 * fills the label and `layoutSubviews` stretches it over the cell. A cell made through the
 * constructor alone has no label, which is why both methods check for it.
 */
#include "src/news/ui/NewsHeadlineSmallCell.h"

#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "src/news/news/NewsArticleSummary.h"

std::shared_ptr<NewsHeadlineSmallCell> NewsHeadlineSmallCell::initCellWithFrame(const platform::ui::Rect& frame,
                                                                                const std::string& reuseIdentifier) {
    auto cell = std::make_shared<NewsHeadlineSmallCell>(reuseIdentifier);
    cell->setFrame(frame);
    // The zero origin and the width of 10 are provisional, since `layoutSubviews` replaces the
    // whole frame.
    cell->m_titleLabel = makeTextLabel(0, 0, 10, platform::ui::Font::boldSystemFont(kSmallSystemFontSize),
                                       platform::ui::TextAlignment::Left, false);
    cell->contentView()->addSubview(cell->m_titleLabel);
    return cell;
}

NewsHeadlineSmallCell::NewsHeadlineSmallCell(const std::string& reuseIdentifier)
    : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<platform::ui::Label> NewsHeadlineSmallCell::makeTextLabel(int x, int yOffset, int width,
                                                                          const platform::ui::Font& font,
                                                                          platform::ui::TextAlignment alignment,
                                                                          bool measureFromBaseLine) {
    // The descender is expected to be negative, so subtracting it adds height. With ascender 11
    // and descender -3 the label is 16 high, and a baseline at 20 puts its top at 9.
    const double y = measureFromBaseLine ? yOffset - font.ascender() : yOffset;
    auto label = platform::ui::Label::create(platform::ui::Rect(x, y, width, font.ascender() - font.descender() + 2));
    label->setTextColor(platform::ui::Color::white(1));
    label->setBackgroundColor(platform::ui::Color::clear());
    label->setFont(font);
    label->setTextAlignment(alignment);
    label->setAdjustsFontSizeToFitWidth(false);
    return label;
}

void NewsHeadlineSmallCell::setSummary(std::shared_ptr<NewsArticleSummary> summary) {
    m_summary = std::move(summary);
    // A null summary blanks the label, so a reused cell does not keep the title of its former row.
    if (m_titleLabel) m_titleLabel->setText(m_summary ? m_summary->title() : std::string());
}

void NewsHeadlineSmallCell::layoutSubviews() {
    platform::ui::TableViewCell::layoutSubviews();
    if (!m_titleLabel) return;
    const auto bounds = this->bounds();
    // Width and height are cut to whole points, so 320.5 becomes 320.
    m_titleLabel->setFrame(platform::ui::Rect(bounds.origin.x, bounds.origin.y, std::floor(bounds.size.width),
                                              std::floor(bounds.size.height)));
}

void NewsHeadlineSmallCell::setSelected(bool, bool) {}
