/*
 * Looks up a colour word in a small fixed table by linear scan and calls the maker of the entry
 * that matches. Some makers ask the theme and others build a fixed colour, so a theme colour is
 * fetched at each lookup and not stored here.
 */
#include "src/datagrid/styles/UIColorF2DataGrid.h"

#include <array>
#include <functional>

#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Color;

namespace {

// Scales 0..255 channels to the 0..1 range, fully opaque: 242 becomes about 0.949.
Color bytes(int red, int green, int blue) { return Color::rgb(red / 255.0, green / 255.0, blue / 255.0, 1.0); }

// The maker is a plain function pointer, so its lambdas must capture nothing; that also lets the
// table be constexpr.
struct NamedColor {
    std::string_view name;
    Color (*make)();
};

// Order matters only for readability: names are distinct, so the first match is the only one.
constexpr std::array<NamedColor, 11> kDataGridColors{{
    {"amber", [] { return UIColorF2Theme::F2amber(); }},
    {"green", [] { return UIColorF2Theme::F2green(); }},
    {"red", [] { return UIColorF2Theme::F2red(); }},
    {"cyan", [] { return bytes(96, 178, 255); }},
    {"cerulian blue", [] { return bytes(96, 178, 255); }},
    {"white", [] { return UIColorF2Theme::F2white(); }},
    {"orange", [] { return bytes(242, 101, 34); }},
    {"grey", [] { return UIColorF2Theme::F2gray6(); }},
    {"gray", [] { return UIColorF2Theme::F2gray6(); }},
    {"casper grey", [] { return UIColorF2Theme::F2gray12(); }},
    {"light amber", [] { return UIColorF2Theme::F2lightAmber(); }},
}};

}  // namespace

Color UIColorF2DataGrid::toColorFromDataGridColorString(std::string_view name) {
    for (const auto& entry : kDataGridColors) {
        if (entry.name == name) return entry.make();
    }
    return UIColorF2Theme::F2amber();
}
