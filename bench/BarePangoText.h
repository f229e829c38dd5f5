// Text as a plain program lays it out and draws it: one pango layout per text, on the product's
// font map with its options (so the same fonts, metrics and pixels), with none of the product's
// own shortcuts. The bare sides that name "one pango text" use it: the product's text layer lays
// out and draws one-line figures from glyphs it keeps, without pango, and a bare side that went
// through that layer would no longer be the bare work it says it is.
#pragma once

#include <string_view>

#include <pango/pangocairo.h>

#include "platform/ui/Font.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"

namespace bench_support {

class BarePangoText {
public:
    BarePangoText(std::string_view text, const platform::ui::Font& font) {
        std::lock_guard lock(platform::ui::FontMap::pangoMutex());
        context_ = platform::ui::FontMap::createContext();
        layout_ = pango_layout_new(context_);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
        PangoFontDescription* description = platform::ui::FontMap::createDescription(font);
        pango_layout_set_font_description(layout_, description);
        pango_font_description_free(description);
        pango_layout_set_auto_dir(layout_, TRUE);
    }
    ~BarePangoText() {
        std::lock_guard lock(platform::ui::FontMap::pangoMutex());
        g_object_unref(layout_);
        g_object_unref(context_);
    }
    BarePangoText(const BarePangoText&) = delete;
    BarePangoText& operator=(const BarePangoText&) = delete;

    void setText(std::string_view text) {
        std::lock_guard lock(platform::ui::FontMap::pangoMutex());
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    }

    platform::ui::Size size() const {
        std::lock_guard lock(platform::ui::FontMap::pangoMutex());
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
    }

    void draw(platform::ui::GraphicsContext& context, platform::ui::Point origin, platform::ui::Color color) const {
        context.drawCustom([&](cairo_t* cr) {
            std::lock_guard lock(platform::ui::FontMap::pangoMutex());
            cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
            cairo_move_to(cr, origin.x, origin.y);
            pango_cairo_show_layout(cr, layout_);
        });
    }

private:
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
};

// Many texts in one font measured as a plain program measures them: one pango layout, its text
// set anew for each.
class BarePangoMeasure {
public:
    explicit BarePangoMeasure(const platform::ui::Font& font) : text_("", font) {}

    platform::ui::Size size(std::string_view text) {
        text_.setText(text);
        return text_.size();
    }

private:
    BarePangoText text_;
};

}  // namespace bench_support
