#pragma once

#include "src/datagrid/cells/F2MarketDataGridCell.h"

namespace platform::ui {
class Label;
}

// A market data cell with a second, plain text at its right end: the value outside regular
// trading hours, in its own colour. The main text keeps all its behaviour (alignment, flash,
// highlight); the post text neither flashes nor highlights and is not read out. Set the post
// text before the right padding: the padding then grows by the post text's width plus
// postTextLeftPadding, so that the main text ends just before it.
class F2MarketDataGridCellWithPrePost : public F2MarketDataGridCell {
public:
    static std::string reuseIndentifier() { return "F2MarketDataGridCellWithPrePost"; }
    static std::shared_ptr<F2MarketDataGridCellWithPrePost> cell() { return makeCell<F2MarketDataGridCellWithPrePost>(); }
    // Points between the main text and the post text.
    static int postTextLeftPadding() { return 2; }

    using F2MarketDataGridCell::F2MarketDataGridCell;

    const std::shared_ptr<platform::ui::Label>& postTextLabel() const { return m_postTextLabel; }
    // No colour: grey.
    void setPostText(const std::string& text, std::optional<Color> color);
    void setFont(std::optional<Font> font) override;
    void setPaddingHorizontalRight(double padding) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void setUp() override;

private:
    std::shared_ptr<platform::ui::Label> m_postTextLabel;
};
