#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

// The layer that draws an F2MultilineLabel's text: wrapped by words over the layer's height, the
// last line that fits cut at its tail, left-aligned, at the screen's scale.
class F2MultilineLabelContentLayer : public platform::ui::Layer {
public:
    static std::shared_ptr<F2MultilineLabelContentLayer> create();
    F2MultilineLabelContentLayer();

    const platform::ui::Font& font() const { return m_font; }
    void setFont(platform::ui::Font font);
    const platform::ui::Color& textColor() const { return m_textColor; }
    void setTextColor(platform::ui::Color color);
    const std::string& text() const { return m_text; }
    void setText(std::string text);

    void drawInContext(platform::ui::GraphicsContext& context) override;
    bool drawsContent() const override { return true; }

private:
    platform::ui::Font m_font = platform::ui::Font::systemFont(17);
    platform::ui::Color m_textColor = platform::ui::Color::black();
    std::string m_text;
};
