/*
 * Measures four texts as they are set and places them by the stored sizes when drawing, so drawing
 * itself measures nothing. Each text setter uses the font in force at that moment and then asks
 * for a redraw. Resetting the fonts leaves the stored sizes alone, so it must come before the
 * texts are set again.
 */
#include "src/markets/ui/Widgets/F2MarketWidgetCellContentLayer.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// Falls back to the system font of the same size when the theme gives none.
Font avenirBlack(double size) { return UIFontF2Theme::F2avenirBlack(size).value_or(Font::boldSystemFont(size)); }
Font kestrolan(double size) { return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(Font::systemFont(size)); }

Size measure(const std::optional<std::string>& text, const Font& font) {
    return text ? platform::ui::measureText(*text, font) : Size{0, 0};
}

}  // namespace

F2MarketWidgetCellContentLayer::F2MarketWidgetCellContentLayer(const Rect& frame) : platform::ui::View(frame) {
    resetFonts();
    m_securityColor = UIColorF2Theme::F2gray5();
    m_priceColor = Color::whiteColor();
    m_changeColor = UIColorF2Theme::F2gray5();
    m_absChangeColor = UIColorF2Theme::F2gray5();
    setBackgroundColor(Color::clear());
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
}

void F2MarketWidgetCellContentLayer::resetFonts() {
    m_securityFont = avenirBlack(kSecurityFontSize);
    m_priceFont = kestrolan(12);
    m_changeFont = avenirBlack(18);
    m_absChangeFont = kestrolan(12);
}

void F2MarketWidgetCellContentLayer::setSecurity(std::optional<std::string> security) {
    m_security = std::move(security);
    m_securitySize = measure(m_security, m_securityFont);
    const double room = bounds().size.width - 16;
    // The test looks at the size after the step, so 17 can go down to 8 in nine steps but not to
    // 7. It starts from the current font, which an earlier long name may already have shrunk.
    while (m_securitySize.width > room && m_securityFont.size - 1 >= kMinimumSecurityFontSize) {
        m_securityFont = m_securityFont.withSize(m_securityFont.size - 1);
        m_securitySize = measure(m_security, m_securityFont);
    }
    setNeedsDisplay();
}

void F2MarketWidgetCellContentLayer::setPrice(std::optional<std::string> price) {
    m_price = std::move(price);
    m_priceSize = measure(m_price, m_priceFont);
    setNeedsDisplay();
}

void F2MarketWidgetCellContentLayer::setChange(std::optional<std::string> change) {
    // The suffix is added before measuring, so the stored size includes it: "1.25" is kept as
    // "1.25%". A missing change stays missing rather than becoming a lone "%".
    m_change = change ? std::optional<std::string>(*change + "%") : std::nullopt;
    m_changeSize = measure(m_change, m_changeFont);
    setNeedsDisplay();
}

void F2MarketWidgetCellContentLayer::setAbsChange(std::optional<std::string> absChange) {
    m_absChange = std::move(absChange);
    m_absChangeSize = measure(m_absChange, m_absChangeFont);
    setNeedsDisplay();
}

void F2MarketWidgetCellContentLayer::draw(platform::ui::GraphicsContext& context, const Rect&) {
    const auto size = frame().size;
    const double right = size.width - 8;
    const double bottom = size.height - 10;
    if (m_security) context.drawText(*m_security, Point{8, 4}, m_securityFont, m_securityColor);
    if (m_change) context.drawText(*m_change, Point{8, bottom - m_changeSize.height}, m_changeFont, m_changeColor);
    // Stacked upwards: in a frame 68 high, bottom is 58, so with both texts 14 high the absolute
    // change starts at 42 and the price at 42 - 3 - 14 = 25. A missing absolute change counts as 0
    // high, which moves the price down to 41.
    const double absTop = bottom - m_absChangeSize.height - 2;
    if (m_absChange) context.drawText(*m_absChange, Point{right - m_absChangeSize.width, absTop}, m_absChangeFont, m_absChangeColor);
    if (m_price)
        context.drawText(*m_price, Point{right - m_priceSize.width, absTop - 3 - m_priceSize.height}, m_priceFont, m_priceColor);
}
