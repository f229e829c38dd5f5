#include "platform/ui/FontMap.h"

#include <dlfcn.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/Font.h"

namespace platform::ui {

namespace {

// Fontsets kept before the matching thread is waited for and they are let go. Pango's own cache
// holds 256; what matters here is only that the number is bounded.
constexpr std::size_t kFontMapKeptFontsets = 256;

struct FontMapState {
    PangoFontMap* fontconfig = nullptr;  // pango's font map, which does the work
    PangoFontMap* map = nullptr;         // ours over it, which contexts are made on
    cairo_font_options_t* options = nullptr;
    PangoContext* drainContext = nullptr;
    std::uint64_t generation = 0;
    std::uint64_t drains = 0;
    // Every fontset pango handed out since the last drain, with a reference of ours.
    std::unordered_set<PangoFontset*> kept;
    // The fontset whose match was waited for at the last drain: its sort may still be running.
    PangoFontset* lastDrain = nullptr;
    // Drain fontsets of font configurations that are gone: their sort ran on a matching thread
    // that ended with its configuration, and no later answer of it can be waited for.
    std::vector<PangoFontset*> retired;
    // Set while a drain loads its own fontset, which is held as `lastDrain` instead.
    bool draining = false;
    // Pango's own fontset loader, which the class of pango's font map had before ours.
    PangoFontset* (*pangoLoadFontset)(PangoFontMap*, PangoContext*, const PangoFontDescription*,
                                      PangoLanguage*) = nullptr;
};

// Never destroyed: layouts held in statics may still use the font map while the process exits.
FontMapState& fontMapState() {
    static FontMapState* state = new FontMapState;
    return *state;
}

void fontMapRequireLock(const char* where) {
#ifndef NDEBUG
    if (!FontMap::pangoMutex().heldByThisThread()) ThreadChecker::fail(where, "a thread holding the text lock");
#else
    (void)where;
#endif
}

gboolean fontMapTakeFirst(PangoFontset*, PangoFont* font, gpointer data) {
    *static_cast<PangoFont**>(data) = font;
    return TRUE;
}

// Loads a fontset of a family no one else asks for, so that pango makes new patterns and queues
// their match behind everything queued before, and waits for that match. The matching thread
// takes its work in order, one job at a time, so once it answers, every earlier match and sort
// is finished and their holds on earlier fontsets are gone.
PangoFontset* fontMapDrainMatching(FontMapState& s) {
    if (!s.drainContext) {
        s.drainContext = pango_font_map_create_context(s.map);
        pango_cairo_context_set_resolution(s.drainContext, 72.0);
        pango_cairo_context_set_font_options(s.drainContext, s.options);
    }
    PangoFontDescription* description = pango_font_description_new();
    const std::string family = "kxa-drain-" + std::to_string(++s.drains);
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_absolute_size(description, 10 * PANGO_SCALE);
    s.draining = true;
    PangoFontset* drain = pango_font_map_load_fontset(s.fontconfig, s.drainContext, description, nullptr);
    s.draining = false;
    pango_font_description_free(description);
    if (drain) {
        PangoFont* first = nullptr;
        pango_fontset_foreach(drain, fontMapTakeFirst, &first);
    }
    return drain;
}

// Waits for the matching thread and lets go of the fontsets kept until then, but the new drain
// fontset, which the next drain lets go.
void fontMapLetGo(FontMapState& s) {
    PangoFontset* drain = fontMapDrainMatching(s);
    for (PangoFontset* set : s.kept) g_object_unref(set);
    s.kept.clear();
    if (s.lastDrain) g_object_unref(s.lastDrain);
    s.lastDrain = drain;
}

void fontMapKeep(FontMapState& s, PangoFontset* set) {
    if (s.draining || set == s.lastDrain || !s.kept.insert(set).second) return;
    g_object_ref(set);
    if (s.kept.size() >= kFontMapKeptFontsets) fontMapLetGo(s);
}

// Pango's font map class loads every fontset through this, whichever context asks: ours, and the
// contexts pango makes on its own map inside its calls (a font's metrics lay out a sample text,
// an empty line measures a font, a missing glyph's box loads a small font). Those fontsets live
// only in pango's cache, so they are kept as ours are.
PangoFontset* fontMapLoadAndKeep(PangoFontMap* map, PangoContext* context, const PangoFontDescription* description,
                                 PangoLanguage* language) {
    fontMapRequireLock("pango font loading");
    FontMapState& s = fontMapState();
    PangoFontset* set = s.pangoLoadFontset(map, context, description, language);
    if (set && map == s.fontconfig) fontMapKeep(s, set);
    return set;
}

// The font map over pango's: every call goes to pango's, whose loads keep what they hand out.

struct KeepingFontMap {
    PangoFontMap parent;
};

struct KeepingFontMapClass {
    PangoFontMapClass parent;
};

PangoFontset* keepingLoadFontset(PangoFontMap*, PangoContext* context, const PangoFontDescription* description,
                                 PangoLanguage* language) {
    fontMapRequireLock("pango font loading");
    return pango_font_map_load_fontset(fontMapState().fontconfig, context, description, language);
}

PangoFont* keepingLoadFont(PangoFontMap* map, PangoContext* context, const PangoFontDescription* description) {
    PangoLanguage* language = context ? pango_context_get_language(context) : nullptr;
    PangoFontset* set = keepingLoadFontset(map, context, description, language);
    if (!set) return nullptr;
    PangoFont* font = nullptr;
    pango_fontset_foreach(set, fontMapTakeFirst, &font);
    if (font) g_object_ref(font);
    g_object_unref(set);
    return font;
}

void keepingListFamilies(PangoFontMap*, PangoFontFamily*** families, int* count) {
    fontMapRequireLock("pango font listing");
    pango_font_map_list_families(fontMapState().fontconfig, families, count);
}

PangoFontFamily* keepingGetFamily(PangoFontMap*, const char* name) {
    fontMapRequireLock("pango font listing");
    return pango_font_map_get_family(fontMapState().fontconfig, name);
}

guint keepingGetSerial(PangoFontMap*) { return pango_font_map_get_serial(fontMapState().fontconfig); }

void keepingChanged(PangoFontMap*) { pango_font_map_changed(fontMapState().fontconfig); }

void keepingClassInit(gpointer klass, gpointer) {
    auto* map = static_cast<PangoFontMapClass*>(klass);
    map->load_font = keepingLoadFont;
    map->list_families = keepingListFamilies;
    map->load_fontset = keepingLoadFontset;
    map->shape_engine_type = "PangoRenderFc";
    map->get_serial = keepingGetSerial;
    map->changed = keepingChanged;
    map->get_family = keepingGetFamily;
}

GType keepingFontMapType() {
    static const GType type = g_type_register_static_simple(
        PANGO_TYPE_FONT_MAP, "KxaKeepingFontMap", sizeof(KeepingFontMapClass), keepingClassInit,
        sizeof(KeepingFontMap), nullptr, static_cast<GTypeFlags>(0));
    return type;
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

PangoLock& FontMap::pangoMutex() {
    // Never destroyed: layouts held in statics may still lock it while the process exits.
    static PangoLock* mutex = new PangoLock;
    return *mutex;
}

PangoFontMap* FontMap::fontMap() {
    FontMapState& state = fontMapState();
    if (!state.map) {
        // Our own font map, not pango's per-thread default, so that every thread shares one
        // set of fonts and registration reaches all of them.
        state.fontconfig = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(state.fontconfig), 72.0);
        // The class is shared by every font map of its type; this process makes only this one.
        PangoFontMapClass* pangoClass = PANGO_FONT_MAP_GET_CLASS(state.fontconfig);
        if (pangoClass->load_fontset != fontMapLoadAndKeep) {
            state.pangoLoadFontset = pangoClass->load_fontset;
            pangoClass->load_fontset = fontMapLoadAndKeep;
        }
        state.map = PANGO_FONT_MAP(g_object_new(keepingFontMapType(), nullptr));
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
    fontMap();
    FontMapState& s = fontMapState();
    // Pango empties its caches below and starts a new matching thread: what the old one still
    // holds must not be the last hold, and the old one can no longer be waited for afterwards.
    fontMapLetGo(s);
    if (s.lastDrain) s.retired.push_back(s.lastDrain);
    s.lastDrain = nullptr;
    // pangoft2, which holds this call, is loaded with pangocairo but not linked to us
    // directly; look the function up once.
    using ConfigChanged = void (*)(void*);
    static ConfigChanged configChanged =
        reinterpret_cast<ConfigChanged>(dlsym(RTLD_DEFAULT, "pango_fc_font_map_config_changed"));
    if (configChanged)
        configChanged(s.fontconfig);
    else
        pango_font_map_changed(s.fontconfig);
    ++s.generation;
}

std::uint64_t FontMap::drainsForTesting() {
    std::lock_guard lock(pangoMutex());
    return fontMapState().drains;
}

std::size_t FontMap::keptFontsetsForTesting() {
    std::lock_guard lock(pangoMutex());
    return fontMapState().kept.size();
}

}  // namespace platform::ui
