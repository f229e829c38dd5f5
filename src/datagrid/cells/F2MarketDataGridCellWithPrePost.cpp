/*
 * Adds a second label at the right end of a market data cell and keeps room for it beside the main
 * text. The label is made once in setUp, filled by setPostText, measured by
 * setPaddingHorizontalRight and placed by layoutSubviews. The room is computed only when the
 * padding is set, so text and font must be in place by then.
 */
#include "src/datagrid/cells/F2MarketDataGridCellWithPrePost.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/datagrid/cells/F2MarketCellContentLayer.h"

void F2MarketDataGridCellWithPrePost::setUp() {
    F2MarketDataGridCell::setUp();
    m_postTextLabel = platform::ui::Label::create(platform::ui::Rect{});
    m_postTextLabel->setBackgroundColor(Color::clear());
    contentView()->addSubview(m_postTextLabel);
    // Starts a new cell with the same empty post text as a reused one.
    prepareForReuse();
}

void F2MarketDataGridCellWithPrePost::setPostText(const std::string& text, std::optional<Color> color) {
    m_postTextLabel->setText(text);
    m_postTextLabel->setTextColor(color.value_or(Color::white(0.5)));
    if (auto current = font()) m_postTextLabel->setFont(*current);
    setNeedsLayout();
}

void F2MarketDataGridCellWithPrePost::setFont(std::optional<Font> font) {
    F2MarketDataGridCell::setFont(font);
    // The label is missing until setUp has run; without a font it keeps the one it has.
    if (m_postTextLabel && font) m_postTextLabel->setFont(*font);
}

void F2MarketDataGridCellWithPrePost::setPaddingHorizontalRight(double padding) {
    F2MarketDataGridCell::setPaddingHorizontalRight(padding);
    if (!m_postTextLabel || !contentLayer()) return;
    const double postWidth = platform::ui::measureText(m_postTextLabel->text(), m_postTextLabel->font()).width;
    // With padding 4 and a post text 20 wide, the layer gets 4 + 20 + 2 = 26. The base class is
    // given the plain 4.
    contentLayer()->setPaddingHorizontalRight(padding + postWidth + postTextLeftPadding());
}

void F2MarketDataGridCellWithPrePost::prepareForReuse() {
    F2MarketDataGridCell::prepareForReuse();
    if (m_postTextLabel) m_postTextLabel->setText("");
}

void F2MarketDataGridCellWithPrePost::layoutSubviews() {
    F2MarketDataGridCell::layoutSubviews();
    if (!m_postTextLabel || !contentLayer()) return;
    m_postTextLabel->sizeToFit();
    const auto size = m_postTextLabel->frame().size;
    const auto layerFrame = contentLayer()->frame();
    // In a layer 100 wide, a label 20 wide with padding 4 starts at 76 and ends at 96.
    m_postTextLabel->setFrame({layerFrame.width() - size.width - paddingHorizontalRight(), (layerFrame.height() - size.height) / 2,
                               size.width, size.height});
}
