#include "platform/ui/FontMap.h"

#include <dlfcn.h>

#include "platform/ui/Font.h"

namespace platform::ui {

namespace {

struct FontMapState {
    PangoFontMap* map = nullptr;
    cairo_font_options_t* options = nullptr;
    std::uint64_t generation = 0;
};

FontMapState& fontMapState() {
    static FontMapState state;
    return state;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig links its patterns by encoded offsets, which LeakSanitizer cannot follow, so its
// caches (and pango's font sets made of them) read as leaks at exit. Only allocations made
// inside fontconfig are passed over; leaks of this layer's own pango and cairo objects still
// show. Defined here, with the code that loads fontconfig, so that every program drawing text
// under the sanitizers gets it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

std::mutex& FontMap::pangoMutex() {
    // Never destroyed: layouts held in statics may still lock it while the process exits.
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

PangoFontMap* FontMap::fontMap() {
    FontMapState& state = fontMapState();
    if (!state.map) {
        // Our own font map, not pango's per-thread default, so that every thread shares one
        // set of fonts and registration reaches all of them.
        state.map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(state.map), 72.0);
        state.options = cairo_font_options_create();
        cairo_font_options_set_hint_style(state.options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(state.options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(state.options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_subpixel_order(state.options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    }
    return state.map;
}

PangoContext* FontMap::createContext() {
    PangoFontMap* map = fontMap();
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, 72.0);
    pango_cairo_context_set_font_options(context, fontMapState().options);
    // Glyph positions stay fractional, so a layout measures the same at every scale.
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

PangoFontDescription* FontMap::createDescription(const Font& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    double size = font.size > 0 ? font.size : 0.001;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    switch (font.weight) {
    case Font::Weight::Regular: weight = PANGO_WEIGHT_NORMAL; break;
    case Font::Weight::Medium: weight = PANGO_WEIGHT_MEDIUM; break;
    case Font::Weight::Semibold: weight = PANGO_WEIGHT_SEMIBOLD; break;
    case Font::Weight::Bold: weight = PANGO_WEIGHT_BOLD; break;
    }
    pango_font_description_set_weight(description, weight);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

std::uint64_t FontMap::generation() {
    return fontMapState().generation;
}

void FontMap::fontsChanged() {
    PangoFontMap* map = fontMap();
    // pangoft2, which holds this call, is loaded with pangocairo but not linked to us
    // directly; look the function up once.
    using ConfigChanged = void (*)(void*);
    static ConfigChanged configChanged =
        reinterpret_cast<ConfigChanged>(dlsym(RTLD_DEFAULT, "pango_fc_font_map_config_changed"));
    if (configChanged)
        configChanged(map);
    else
        pango_font_map_changed(map);
    ++fontMapState().generation;
}

}  // namespace platform::ui
