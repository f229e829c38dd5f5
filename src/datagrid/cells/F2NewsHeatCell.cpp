/*
 * Wraps a news heat view in a grid cell: setUp makes the view, the level accessors pass straight
 * through to it, and layoutSubviews centres it. The cell holds no level of its own, so the
 * accessors and the spoken value need setUp to have run.
 */
#include "src/datagrid/cells/F2NewsHeatCell.h"

#include <cmath>

#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"

void F2NewsHeatCell::setUp() {
    F2GridViewCell::setUp();
    m_hewsHeatView = F2QuoteLineNewsHeatView::create(contentView()->frame());
    contentView()->addSubview(m_hewsHeatView);
}

std::uint32_t F2NewsHeatCell::level() const { return m_hewsHeatView->level(); }
void F2NewsHeatCell::setLevel(std::uint32_t level) { m_hewsHeatView->setLevel(level); }
const std::optional<std::string>& F2NewsHeatCell::levelKey() const { return m_hewsHeatView->levelKey(); }
void F2NewsHeatCell::setLevelKey(std::optional<std::string> key) { m_hewsHeatView->setLevelKey(std::move(key)); }

void F2NewsHeatCell::layoutSubviews() {
    F2GridViewCell::layoutSubviews();
    if (!m_hewsHeatView) return;
    m_hewsHeatView->sizeToFit();
    const auto size = m_hewsHeatView->frame().size;
    const auto content = contentView()->bounds();
    // For content of 60 by 30 and markers of 26 by 5, x is (60 - 2 - 26) / 2 = 16 and y is 11.5,
    // rounded to 12. Rounding keeps the origin on whole points.
    m_hewsHeatView->setFrame({std::round((content.width() - 2 - size.width) / 2), std::round((content.height() - 2 - size.height) / 2),
                              size.width, size.height});
}

std::string F2NewsHeatCell::accessibilityValue() const {
    // The level as a signed number, as it was always read out ("2147483647 of 4" for none).
    return std::to_string(static_cast<int>(level())) + " of 4";
}
