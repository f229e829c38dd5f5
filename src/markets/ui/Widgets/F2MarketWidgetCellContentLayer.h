#pragma once

#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

// Measures and draws a tile's four texts: the security top left, the large percentage change
// bottom left, the price and the small absolute change stacked at the right. A security name
// too wide for the tile shrinks its font a point at a time, never below kMinimumSecurityFontSize
// (drawing cuts what still does not fit); the smaller font stays until `resetFonts`.
class F2MarketWidgetCellContentLayer : public platform::ui::View {
public:
    static constexpr double kSecurityFontSize = 17;
    static constexpr double kMinimumSecurityFontSize = 8;

    explicit F2MarketWidgetCellContentLayer(const platform::ui::Rect& frame);

    void resetFonts();
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

    const std::optional<std::string>& security() const { return m_security; }
    void setSecurity(std::optional<std::string> security);
    const std::optional<std::string>& price() const { return m_price; }
    void setPrice(std::optional<std::string> price);
    // Kept with "%" appended.
    const std::optional<std::string>& change() const { return m_change; }
    void setChange(std::optional<std::string> change);
    const std::optional<std::string>& absChange() const { return m_absChange; }
    void setAbsChange(std::optional<std::string> absChange);

    platform::ui::Color changeColor() const { return m_changeColor; }
    void setChangeColor(platform::ui::Color color) { m_changeColor = color; }
    platform::ui::Color absChangeColor() const { return m_absChangeColor; }
    void setAbsChangeColor(platform::ui::Color color) { m_absChangeColor = color; }
    const platform::ui::Font& securityFont() const { return m_securityFont; }
    platform::ui::Size securitySize() const { return m_securitySize; }

private:
    std::optional<std::string> m_security, m_price, m_change, m_absChange;
    platform::ui::Size m_securitySize, m_priceSize, m_changeSize, m_absChangeSize;
    platform::ui::Font m_securityFont, m_priceFont, m_changeFont, m_absChangeFont;
    platform::ui::Color m_securityColor, m_priceColor, m_changeColor, m_absChangeColor;
};
