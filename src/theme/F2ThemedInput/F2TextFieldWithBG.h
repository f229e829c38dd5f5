#pragma once

#include <optional>

#include "platform/ui/Font.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"

// A borderless themed field with text insets and its own placeholder drawing (its own font and
// colour, centred vertically on whole device pixels, at the left of the placeholder rectangle).
// Setting the insets, font or colour does not redraw the field.
class F2TextFieldWithBG : public F2ThemeTextField {
public:
    static std::shared_ptr<F2TextFieldWithBG> create(const platform::ui::Rect& frame = {});
    explicit F2TextFieldWithBG(const platform::ui::Rect& frame = {});

    platform::ui::EdgeInsets textEdgeInsets() const { return m_textEdgeInsets; }
    void setTextEdgeInsets(platform::ui::EdgeInsets insets) { m_textEdgeInsets = insets; }
    const std::optional<platform::ui::Font>& placeholderFont() const { return m_placeholderFont; }
    void setPlaceholderFont(std::optional<platform::ui::Font> font) { m_placeholderFont = std::move(font); }
    platform::ui::Color placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(platform::ui::Color color) { m_placeholderColor = std::move(color); }

    platform::ui::Rect textRect(const platform::ui::Rect& bounds) const override;
    platform::ui::Rect editingRect(const platform::ui::Rect& bounds) const override;
    platform::ui::Rect placeholderRect(const platform::ui::Rect& bounds) const override;
    void drawPlaceholder(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    // Where the placeholder goes within `rect` (its y from the rect's height only).
    platform::ui::Rect placeholderDrawingRect(const platform::ui::Rect& rect) const;

protected:
    void setup();

private:
    std::optional<platform::ui::Font> m_placeholderFont;
    platform::ui::Color m_placeholderColor;  // given by setup
    platform::ui::EdgeInsets m_textEdgeInsets;
};
