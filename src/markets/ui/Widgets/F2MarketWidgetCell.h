#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/markets/ui/Widgets/F2MarketWidgetCellContentLayer.h"

class Row;

// One tile of the market data widget: a row of a market view (security, price, net change,
// percentage change without "%") on a block coloured by how far the security moved.
class F2MarketWidgetCell : public F2GridViewCell {
public:
    static constexpr const char* kIdentifier = "market cell";
    static platform::ui::Size size() { return {164, 68}; }

    static std::shared_ptr<F2MarketWidgetCell> create(const platform::ui::Rect& frame, const std::string& identifier);
    F2MarketWidgetCell(const platform::ui::Rect& frame, std::string identifier);

    F2MarketWidgetCell& showRow(const std::shared_ptr<Row>& row);
    // The value of a percentage text: its leading decimal number read without the locale, else 0.
    static float changeValueOfText(std::string_view text);
    // The band of a percentage change: the block's colour and the change texts'.
    void setBackgroundColorForChange(float change);

    void setFrame(const platform::ui::Rect& frame) override;
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    std::string accessibilityValue() const override;

    const std::shared_ptr<F2MarketWidgetCellContentLayer>& contentLayer() const { return m_contentLayer; }
    const std::shared_ptr<platform::ui::View>& backgroundLayer() const { return m_backgroundLayer; }
    const std::optional<platform::ui::Color>& bandColor() const { return m_backgroundColor; }

private:
    void build();
    void showSelection(bool selected, bool animated);

    std::shared_ptr<F2MarketWidgetCellContentLayer> m_contentLayer;
    std::shared_ptr<platform::ui::View> m_backgroundLayer;
    std::optional<platform::ui::Color> m_backgroundColor;
};
