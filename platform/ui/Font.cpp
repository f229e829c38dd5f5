/*
 * Turns face names into font values, registers font files, lists families and faces, and measures
 * fonts through pango. A name is looked up among the faces registered from files and otherwise
 * mapped by its spelling to a DejaVu family. The registry, the metrics cache and the font lists of
 * pango and fontconfig are shared by the process, so the public functions that use them take the
 * pango mutex. Registering or forgetting files calls FontMap::fontsChanged, and the metrics cache
 * empties itself when the font map's generation differs from the one it was filled under.
 */
#include "platform/ui/Font.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "platform/ui/FontMap.h"

namespace platform::ui {

namespace {

constexpr const char* kFontSansFamily = "DejaVu Sans";
constexpr const char* kFontMonoFamily = "DejaVu Sans Mono";
constexpr const char* kFontSerifFamily = "DejaVu Serif";

std::string fontLowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool fontHasPrefix(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool fontContains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// Faces registered from files, under each name the file gives them. Guarded by the pango mutex.
std::map<std::string, Font>& fontRegisteredFaces() {
    static std::map<std::string, Font> faces;
    return faces;
}

// The platform's own faces, as the screens name them: present without any file.
bool fontIsPlatformFace(const std::string& lowered) {
    static constexpr std::string_view kPrefixes[] = {
        "helvetica", "avenir-", "avenirnext", "arial", "courier", "menlo", "monaco", "times", "georgia",
        "verdana", "trebuchet", "dejavu", ".sfui", ".helveticaneue", "system", "sfui",
    };
    // A matching start is enough, so "helvetica-light" passes through "helvetica". The prefixes
    // are in lower case, so the argument has to be lowered first.
    for (std::string_view prefix : kPrefixes)
        if (fontHasPrefix(lowered, prefix)) return true;
    return false;
}

// Derives family, weight and slant separately from words in the name, ignoring case:
// "Courier-BoldOblique" becomes DejaVu Sans Mono, bold and italic. A name with no known word gets
// the regular sans face, and the name asked for is kept as it was written.
Font fontMapped(std::string_view faceName, double size) {
    std::string lowered = fontLowered(faceName);
    Font font;
    font.size = size;
    font.faceName = std::string(faceName);
    // Monospace is tested first, so "DejaVu Sans Mono" is not taken for a plain sans. The word
    // "serif" counts only without "sans", which keeps a "Sans-Serif" name in the sans family.
    if (fontContains(lowered, "mono") || fontHasPrefix(lowered, "courier") || fontHasPrefix(lowered, "menlo") ||
        fontHasPrefix(lowered, "monaco"))
        font.family = kFontMonoFamily;
    else if (fontHasPrefix(lowered, "times") || fontHasPrefix(lowered, "georgia") ||
             (fontContains(lowered, "serif") && !fontContains(lowered, "sans")))
        font.family = kFontSerifFamily;
    else
        font.family = kFontSansFamily;

    // The semibold spellings contain "bold", so they have to be tested first; otherwise
    // "Avenir-DemiBold" would come out as Bold.
    if (fontContains(lowered, "semibold") || fontContains(lowered, "demibold"))
        font.weight = Font::Weight::Semibold;
    else if (fontContains(lowered, "bold") || fontContains(lowered, "heavy") || fontContains(lowered, "black"))
        font.weight = Font::Weight::Bold;
    else if (fontContains(lowered, "medium"))
        font.weight = Font::Weight::Medium;
    font.italic = fontContains(lowered, "italic") || fontContains(lowered, "oblique");
    return font;
}

struct FontMetricsValues {
    double ascender = 0, descender = 0, lineHeight = 0, capHeight = 0;
};

// Names a metrics cache entry by family, size to six significant digits, weight and slant: the
// 12-point bold system font gives "DejaVu Sans|12|3|0". The face name is left out, so fonts asked
// for under different names share an entry when the rest agrees.
std::string fontKey(const Font& font) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%.6g|%d|%d", font.size, static_cast<int>(font.weight), font.italic ? 1 : 0);
    return font.family + buf;
}

// Under the pango mutex.
FontMetricsValues fontComputeMetrics(const Font& font) {
    static std::map<std::string, FontMetricsValues> cache;
    static std::uint64_t cacheGeneration = 0;
    // Measurements hold only for the set of fonts they were taken with. After a change the same
    // family name may load another font, so the whole cache is dropped.
    if (cacheGeneration != FontMap::generation()) {
        cache.clear();
        cacheGeneration = FontMap::generation();
    }
    std::string key = fontKey(font);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    FontMetricsValues values;
    PangoContext* context = FontMap::createContext();
    PangoFontDescription* description = FontMap::createDescription(font);
    // If no font loads, ascender, descender and line height stay 0, and that result is cached too.
    if (PangoFont* loaded = pango_context_load_font(context, description)) {
        PangoFontMetrics* metrics = pango_font_get_metrics(loaded, nullptr);
        values.ascender = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
        // Pango gives the descent as a positive distance; the sign is turned because descenders
        // here are negative below the baseline.
        values.descender = -pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
        double height = pango_font_metrics_get_height(metrics) / double(PANGO_SCALE);
        // The reported height may be smaller than the glyph extent, even 0, so the extent is the
        // lower limit: ascender 11 and descender -3 give at least 14.
        values.lineHeight = std::max(height, values.ascender - values.descender);
        pango_font_metrics_unref(metrics);
        g_object_unref(loaded);
    }
    // Pango does not report the cap height: take the inked height of a capital with a flat
    // top and bottom.
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, "H", 1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    values.capHeight = ink.height / double(PANGO_SCALE);
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
    cache.emplace(std::move(key), values);
    return values;
}

// Takes the lock that fontComputeMetrics relies on. Each metric getter comes through here on its
// own, and the cache spares it a new measurement.
FontMetricsValues fontMetrics(const Font& font) {
    std::lock_guard lock(FontMap::pangoMutex());
    return fontComputeMetrics(font);
}

// Fontconfig is loaded with pango (pangoft2 needs it) but this library is not linked to it
// directly; its few calls used here are looked up once.
struct FontconfigCalls {
    decltype(&FcConfigAppFontAddFile) appFontAddFile = nullptr;
    decltype(&FcConfigAppFontClear) appFontClear = nullptr;
    decltype(&FcFreeTypeQuery) freeTypeQuery = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternAddString) patternAddString = nullptr;
    decltype(&FcObjectSetCreate) objectSetCreate = nullptr;
    decltype(&FcObjectSetAdd) objectSetAdd = nullptr;
    decltype(&FcObjectSetDestroy) objectSetDestroy = nullptr;
    decltype(&FcFontList) fontList = nullptr;
    decltype(&FcFontSetDestroy) fontSetDestroy = nullptr;

    // Listing faces and registering files need different calls, so each has its own check and a
    // missing symbol turns off only the features that use it. appFontClear is in neither check and
    // is tested where it is called.
    bool canList() const {
        return patternCreate && patternAddString && patternGetString && patternDestroy && objectSetCreate && objectSetAdd &&
               objectSetDestroy && fontList && fontSetDestroy;
    }
    bool available() const {
        return appFontAddFile && freeTypeQuery && patternGetString && patternGetInteger && patternDestroy;
    }
};

// The table is filled on first use, and the language guarantees a single initialization even when
// several threads arrive together. RTLD_DEFAULT searches the libraries the process already has
// loaded; a symbol that is not found stays null, so callers have to check before calling through
// the table.
const FontconfigCalls& fontconfigCalls() {
    static const FontconfigCalls calls = [] {
        FontconfigCalls c;
        c.appFontAddFile = reinterpret_cast<decltype(c.appFontAddFile)>(dlsym(RTLD_DEFAULT, "FcConfigAppFontAddFile"));
        c.appFontClear = reinterpret_cast<decltype(c.appFontClear)>(dlsym(RTLD_DEFAULT, "FcConfigAppFontClear"));
        c.freeTypeQuery = reinterpret_cast<decltype(c.freeTypeQuery)>(dlsym(RTLD_DEFAULT, "FcFreeTypeQuery"));
        c.patternGetString = reinterpret_cast<decltype(c.patternGetString)>(dlsym(RTLD_DEFAULT, "FcPatternGetString"));
        c.patternGetInteger =
            reinterpret_cast<decltype(c.patternGetInteger)>(dlsym(RTLD_DEFAULT, "FcPatternGetInteger"));
        c.patternDestroy = reinterpret_cast<decltype(c.patternDestroy)>(dlsym(RTLD_DEFAULT, "FcPatternDestroy"));
        c.patternCreate = reinterpret_cast<decltype(c.patternCreate)>(dlsym(RTLD_DEFAULT, "FcPatternCreate"));
        c.patternAddString = reinterpret_cast<decltype(c.patternAddString)>(dlsym(RTLD_DEFAULT, "FcPatternAddString"));
        c.objectSetCreate = reinterpret_cast<decltype(c.objectSetCreate)>(dlsym(RTLD_DEFAULT, "FcObjectSetCreate"));
        c.objectSetAdd = reinterpret_cast<decltype(c.objectSetAdd)>(dlsym(RTLD_DEFAULT, "FcObjectSetAdd"));
        c.objectSetDestroy = reinterpret_cast<decltype(c.objectSetDestroy)>(dlsym(RTLD_DEFAULT, "FcObjectSetDestroy"));
        c.fontList = reinterpret_cast<decltype(c.fontList)>(dlsym(RTLD_DEFAULT, "FcFontList"));
        c.fontSetDestroy = reinterpret_cast<decltype(c.fontSetDestroy)>(dlsym(RTLD_DEFAULT, "FcFontSetDestroy"));
        return c;
    }();
    return calls;
}

// Tested from the heaviest down, so a weight between two steps falls to the lower one: extra bold
// and black become Bold, while light and book become Regular.
Font::Weight fontWeightFromFontconfig(int weight) {
    if (weight >= FC_WEIGHT_BOLD) return Font::Weight::Bold;
    if (weight >= FC_WEIGHT_DEMIBOLD) return Font::Weight::Semibold;
    if (weight >= FC_WEIGHT_MEDIUM) return Font::Weight::Medium;
    return Font::Weight::Regular;
}

}  // namespace

Font Font::systemFont(double size) {
    Font font;
    font.size = size;
    return font;
}

Font Font::boldSystemFont(double size) {
    Font font = systemFont(size);
    font.weight = Weight::Bold;
    return font;
}

Font Font::italicSystemFont(double size) {
    Font font = systemFont(size);
    font.italic = true;
    return font;
}

Font Font::named(std::string_view faceName, double size) {
    {
        std::lock_guard lock(FontMap::pangoMutex());
        auto& faces = fontRegisteredFaces();
        // Registered names must match exactly, case included, unlike the mapping used when nothing
        // is found.
        if (auto it = faces.find(std::string(faceName)); it != faces.end()) {
            Font font = it->second;
            // Registry entries carry no requested size or name, so both are filled in on the copy
            // and the shared entry stays unchanged.
            font.size = size;
            font.faceName = std::string(faceName);
            return font;
        }
    }
    return fontMapped(faceName, size);
}

bool Font::hasFace(std::string_view faceName) {
    if (faceName.empty()) return false;
    {
        std::lock_guard lock(FontMap::pangoMutex());
        if (fontRegisteredFaces().count(std::string(faceName))) return true;
    }
    return fontIsPlatformFace(fontLowered(faceName));
}

// Reads every face into local lists first, then adds the file to fontconfig and the names to the
// registry under one lock. A file that yields no family, or that fontconfig refuses, leaves the
// registry untouched.
std::vector<std::string> Font::registerFontFile(const std::filesystem::path& path) {
    const FontconfigCalls& fc = fontconfigCalls();
    std::error_code ec;
    if (!fc.available() || !std::filesystem::is_regular_file(path, ec)) return {};
    const std::string file = path.string();
    const auto* fileName = reinterpret_cast<const FcChar8*>(file.c_str());

    std::vector<std::pair<std::string, Font>> names;
    std::vector<std::string> families;
    // A collection file holds several faces. The query writes the real number into count, so the
    // loop starts by assuming one face and extends itself after the first call.
    int count = 1;
    for (int id = 0; id < count; ++id) {
        FcPattern* pattern = fc.freeTypeQuery(fileName, static_cast<unsigned>(id), nullptr, &count);
        if (!pattern) break;
        FcChar8* value = nullptr;
        Font face;
        // fontconfig leaves the output alone when a property is absent, so these starting values
        // stand for faces that state no weight or slant.
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        fc.patternGetInteger(pattern, FC_WEIGHT, 0, &weight);
        fc.patternGetInteger(pattern, FC_SLANT, 0, &slant);
        face.weight = fontWeightFromFontconfig(weight);
        face.italic = slant != FC_SLANT_ROMAN;
        if (fc.patternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch && value) {
            // The string belongs to the pattern, so it has to be copied before patternDestroy
            // below.
            face.family = reinterpret_cast<const char*>(value);
            if (std::find(families.begin(), families.end(), face.family) == families.end())
                families.push_back(face.family);
            // A family name alone asks for its regular face.
            Font regular = face;
            regular.weight = Weight::Regular;
            regular.italic = false;
            names.emplace_back(face.family, regular);
            for (const char* object : {FC_FULLNAME, FC_POSTSCRIPT_NAME}) {
                if (fc.patternGetString(pattern, object, 0, &value) == FcResultMatch && value)
                    names.emplace_back(reinterpret_cast<const char*>(value), face);
            }
        }
        fc.patternDestroy(pattern);
    }
    if (families.empty()) return {};

    // Shared state is first touched here, so the file is read above without holding up other users
    // of pango.
    std::lock_guard lock(FontMap::pangoMutex());
    if (!fc.appFontAddFile(nullptr, fileName)) return {};
    auto& faces = fontRegisteredFaces();
    // A later entry replaces an earlier one of the same name, so registering a file again
    // overwrites its names and adds no duplicates.
    for (auto& [name, face] : names) faces.insert_or_assign(name, face);
    // Comes after both fontconfig and the registry are updated, so that anything rebuilt in
    // response finds the new faces.
    FontMap::fontsChanged();
    return families;
}

void Font::resetForTesting() {
    const FontconfigCalls& fc = fontconfigCalls();
    std::lock_guard lock(FontMap::pangoMutex());
    auto& faces = fontRegisteredFaces();
    // With nothing registered, the fonts are not marked as changed and cached measurements stay
    // usable.
    if (faces.empty()) return;
    faces.clear();
    // Null selects fontconfig's current configuration, the same one registerFontFile adds to.
    if (fc.appFontClear) fc.appFontClear(nullptr);
    FontMap::fontsChanged();
}

std::vector<std::string> Font::familyNames() {
    std::vector<std::string> names;
    std::lock_guard lock(FontMap::pangoMutex());
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(FontMap::fontMap(), &families, &count);
    for (int i = 0; i < count; ++i) names.emplace_back(pango_font_family_get_name(families[i]));
    // Pango passes ownership of the array but keeps the families in it, so the array alone is
    // freed, after the names have been copied.
    g_free(families);
    std::sort(names.begin(), names.end());
    // unique removes only neighbouring duplicates, so it depends on the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Asks fontconfig for the faces of the family and turns to pango when that gives no names. The
// lock covers both, so the font set cannot change between them through this class.
std::vector<std::string> Font::fontNamesForFamilyName(std::string_view family) {
    std::vector<std::string> names;
    if (family.empty()) return names;
    const FontconfigCalls& fc = fontconfigCalls();
    std::lock_guard lock(FontMap::pangoMutex());
    if (fc.canList()) {
        const std::string familyName(family);
        FcPattern* pattern = fc.patternCreate();
        FcObjectSet* objects = fc.objectSetCreate();
        if (pattern && objects) {
            fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
            // The object set tells fontconfig which properties to return; a name not requested
            // here could not be read from the results below.
            fc.objectSetAdd(objects, FC_POSTSCRIPT_NAME);
            fc.objectSetAdd(objects, FC_FULLNAME);
            if (FcFontSet* set = fc.fontList(nullptr, pattern, objects)) {
                for (int i = 0; i < set->nfont; ++i) {
                    FcChar8* value = nullptr;
                    // Each face gives one name: the PostScript name if it has one, else the full
                    // name. A face with neither is skipped.
                    if ((fc.patternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &value) == FcResultMatch && value) ||
                        (fc.patternGetString(set->fonts[i], FC_FULLNAME, 0, &value) == FcResultMatch && value))
                        names.emplace_back(reinterpret_cast<const char*>(value));
                }
                // The set owns its patterns and their strings; the names were copied into the
                // vector, so they outlive it.
                fc.fontSetDestroy(set);
            }
        }
        // Either object may have failed to be created, so each is released on its own check.
        if (objects) fc.objectSetDestroy(objects);
        if (pattern) fc.patternDestroy(pattern);
    }
    if (names.empty()) {
        // Pango's generic families ("Sans", "Monospace") and a missing fontconfig listing: pango's
        // own face names ("Bold", "Oblique") after the family.
        PangoFontFamily** families = nullptr;
        int count = 0;
        pango_font_map_list_families(FontMap::fontMap(), &families, &count);
        for (int i = 0; i < count; ++i) {
            if (family != pango_font_family_get_name(families[i])) continue;
            PangoFontFace** faces = nullptr;
            int faceCount = 0;
            pango_font_family_list_faces(families[i], &faces, &faceCount);
            for (int j = 0; j < faceCount; ++j)
                names.push_back(std::string(family) + " " + pango_font_face_get_face_name(faces[j]));
            g_free(faces);
        }
        g_free(families);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Font Font::withSize(double newSize) const {
    Font font = *this;
    font.size = newSize;
    return font;
}

Font Font::withWeight(Weight newWeight) const {
    Font font = *this;
    font.weight = newWeight;
    return font;
}

double Font::ascender() const { return fontMetrics(*this).ascender; }
double Font::descender() const { return fontMetrics(*this).descender; }
double Font::lineHeight() const { return fontMetrics(*this).lineHeight; }
double Font::capHeight() const { return fontMetrics(*this).capHeight; }

// Takes the metrics once, so its three values belong together. The descender is negative, so
// adding it subtracts the depth: line height 16, ascender 11 and descender -3 leave 2. The clamp
// keeps rounding from giving a slightly negative gap.
double Font::leading() const {
    FontMetricsValues values = fontMetrics(*this);
    return std::max(0.0, values.lineHeight - values.ascender + values.descender);
}

std::string Font::description() const {
    std::string out = family;
    switch (weight) {
    case Weight::Regular: break;
    case Weight::Medium: out += " Medium"; break;
    case Weight::Semibold: out += " Semibold"; break;
    case Weight::Bold: out += " Bold"; break;
    }
    if (italic) out += " Italic";
    char buf[32];
    // %g drops trailing zeros, so 12.0 prints as "12" and 12.5 as "12.5".
    std::snprintf(buf, sizeof buf, " %g", size);
    return out + buf;
}

}  // namespace platform::ui
