/*
 * Builds the badge and paints it in layers. The short factories end in the long create, which
 * fills in the fields and then calls resizeBadge, so the frame fits the text and scale before the
 * badge is handed out. draw lays down the shadowed fill, then the gloss, the border and the text;
 * the first three trace one shared path from addOutline, so they stay aligned. The class's inline
 * setters just store a value, so after setScaleFactor a caller must run resizeBadge for the frame
 * to follow.
 */
#include "src/uihelpers/BadgeIconView/F2BadgeIconView.h"

#include <numbers>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"

using platform::ui::Color;
using platform::ui::GraphicsContext;
using platform::ui::Rect;

std::shared_ptr<F2BadgeIconView> F2BadgeIconView::create(std::string text, double scale, bool glossy) {
    return create(std::move(text), Color::whiteColor(), Color::rgb(1, 0, 0), Color::whiteColor(), scale, glossy);
}

std::shared_ptr<F2BadgeIconView> F2BadgeIconView::create(std::string text, Color textColour, Color iconColour,
                                                         std::optional<Color> borderColour, double scale, bool glossy) {
    auto badge = std::make_shared<F2BadgeIconView>();
    badge->m_text = std::move(text);
    badge->m_textColour = textColour;
    badge->m_iconColour = iconColour;
    badge->m_borderColour = borderColour;
    badge->m_cornerRadius = 0.4;
    badge->m_scaleFactor = scale;
    badge->m_glossy = glossy;
    badge->resizeBadge();
    return badge;
}

std::shared_ptr<F2BadgeIconView> F2BadgeIconView::badgeIconWithString(std::string text) {
    return create(std::move(text), 1.0, true);
}

std::shared_ptr<F2BadgeIconView> F2BadgeIconView::badgeIconWithString(std::string text, Color textColour,
                                                                      Color iconColour,
                                                                      std::optional<Color> borderColour, double scale,
                                                                      bool withGloss) {
    return create(std::move(text), textColour, iconColour, borderColour, scale, withGloss);
}

F2BadgeIconView::F2BadgeIconView() : View(Rect(0, 0, kBaseSize, kBaseSize)) { setBackgroundColor(Color::clear()); }

void F2BadgeIconView::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    resizeBadge();
}

// Scales of 1 or less share the 1.5 line; above 1 the line thickens with the scale, so 2 gives
// 0.25 * 2 + 1.5 = 2.0.
double F2BadgeIconView::borderWidth() const { return m_scaleFactor > 1 ? 0.25 * m_scaleFactor + 1.5 : 1.5; }

void F2BadgeIconView::resizeBadge() {
    // Measured at the unscaled font size, because the width below is multiplied by the scale as a
    // whole.
    const auto measured = platform::ui::measureText(m_text, platform::ui::Font::boldSystemFont(kFontSize));
    // Characters, not bytes: a single digit or symbol keeps the round shape.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte "é" counts as
    // one character.
    for (unsigned char c : m_text) characters += (c & 0xC0) != 0x80;
    // One character or none at scale 2 gives 25 * 2 = 50, equal to the height; longer text gets 15
    // points of room before scaling.
    const double width = (characters <= 1 ? kBaseSize : measured.width + 15) * m_scaleFactor;
    const double height = kBaseSize * m_scaleFactor;
    const Rect old = frame();
    setFrame(Rect(old.x(), old.y(), width, height));
    setNeedsDisplay();
}

void F2BadgeIconView::addOutline(GraphicsContext& context, const Rect& rect) const {
    constexpr double pi = std::numbers::pi;
    // With the default radius of 0.4, a 25 by 25 badge has inset 2.5 and radius 10. The four arc
    // centres then meet at 12.5 and the outline is a circle; a wider badge pulls them apart into a
    // pill.
    const double inset = rect.maxY() * 0.1;
    const double radius = rect.maxY() * m_cornerRadius;
    const double left = rect.minX() + inset, right = rect.maxX() - inset;
    const double top = rect.minY() + inset, bottom = rect.maxY() - inset;
    context.beginPath();
    context.arc({right - radius, top + radius}, radius, 3 * pi / 2, 0);
    context.arc({right - radius, bottom - radius}, radius, 0, pi / 2);
    context.arc({left + radius, bottom - radius}, radius, pi / 2, pi);
    context.arc({left + radius, top + radius}, radius, pi, 3 * pi / 2);
    context.closePath();
}

void F2BadgeIconView::drawRoundedRectWithContext(GraphicsContext& context, const Rect& rect) {
    context.save();
    addOutline(context, rect);
    // The shadow belongs to the saved state, so restore keeps it off the gloss, border and text
    // drawn later.
    context.setShadow({1, 1}, 3, Color::black());
    context.setFillColor(m_iconColour);
    context.fillPath();
    context.restore();
}

void F2BadgeIconView::drawGlossWithContext(GraphicsContext& context, const Rect& rect) {
    context.save();
    addOutline(context, rect);
    // The gradient is not shaped itself; the clip confines it to the pill.
    context.clip();
    const double inset = rect.maxY() * 0.1;
    const platform::ui::Gradient gloss{{{0, Color::rgb(0.88, 0.88, 0.88, 0.45)}, {0.5, Color::rgb(0.77, 0.77, 0.77, 0.15)}}};
    context.drawLinearGradient(gloss, {0, 0}, {0, rect.maxY() - inset}, false);
    context.restore();
}

void F2BadgeIconView::drawBorderWithContext(GraphicsContext& context, const Rect& rect) {
    if (!m_borderColour) return;
    context.save();
    addOutline(context, rect);
    context.setStrokeColor(*m_borderColour);
    context.setLineWidth(borderWidth());
    context.strokePath();
    context.restore();
}

void F2BadgeIconView::draw(GraphicsContext& context, const Rect& rect) {
    drawRoundedRectWithContext(context, rect);
    if (m_glossy) drawGlossWithContext(context, rect);
    if (m_borderColour) drawBorderWithContext(context, rect);
    // An empty text still leaves a drawn, empty badge.
    if (m_text.empty()) return;
    context.save();
    const auto font = platform::ui::Font::boldSystemFont(kFontSize * m_scaleFactor);
    const auto size = platform::ui::measureText(m_text, font);
    context.drawText(m_text, {rect.width() / 2 - size.width / 2, rect.height() / 2 - size.height / 2}, font, m_textColour);
    context.restore();
}
