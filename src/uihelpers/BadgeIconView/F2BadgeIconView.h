#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// A count badge: a rounded, shadowed pill in a fill colour with a light border, an optional gloss
// and a short bold text centred on it. Its width grows with the text; its height follows the
// scale factor (25 points at 1.0). Main thread.
class F2BadgeIconView : public platform::ui::View {
public:
    static constexpr double kBaseSize = 25;
    static constexpr double kFontSize = 14;

    static std::shared_ptr<F2BadgeIconView> create(std::string text, double scale, bool glossy);
    static std::shared_ptr<F2BadgeIconView> create(std::string text, platform::ui::Color textColour,
                                                   platform::ui::Color iconColour,
                                                   std::optional<platform::ui::Color> borderColour, double scale,
                                                   bool glossy);
    // Scale 1.0 with gloss.
    static std::shared_ptr<F2BadgeIconView> badgeIconWithString(std::string text);
    static std::shared_ptr<F2BadgeIconView> badgeIconWithString(std::string text, platform::ui::Color textColour,
                                                                platform::ui::Color iconColour,
                                                                std::optional<platform::ui::Color> borderColour,
                                                                double scale, bool withGloss);

    F2BadgeIconView();

    const std::string& text() const { return m_text; }
    // A different text resizes the badge; the same text does nothing.
    void setText(std::string text);
    const platform::ui::Color& textColour() const { return m_textColour; }
    void setTextColour(platform::ui::Color colour) { m_textColour = colour; }
    const platform::ui::Color& iconColour() const { return m_iconColour; }
    void setIconColour(platform::ui::Color colour) { m_iconColour = colour; }
    const std::optional<platform::ui::Color>& borderColour() const { return m_borderColour; }
    void setBorderColour(std::optional<platform::ui::Color> colour) { m_borderColour = colour; }
    // A fraction of the badge's height.
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scale) { m_scaleFactor = scale; }
    bool glossy() const { return m_glossy; }
    void setGlossy(bool glossy) { m_glossy = glossy; }

    // The border's line width for the scale factor.
    double borderWidth() const;

    void resizeBadge();
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }
    void drawRoundedRectWithContext(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect);
    void drawGlossWithContext(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect);
    void drawBorderWithContext(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect);

private:
    void addOutline(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) const;

    std::string m_text;
    platform::ui::Color m_textColour = platform::ui::Color::whiteColor();
    platform::ui::Color m_iconColour = platform::ui::Color::rgb(1, 0, 0);
    std::optional<platform::ui::Color> m_borderColour = platform::ui::Color::whiteColor();
    double m_cornerRadius = 0.4;
    double m_scaleFactor = 1;
    bool m_glossy = true;
};
