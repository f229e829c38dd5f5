/*
 * Finds fonts by face name and registers a face from its bundled file when the platform does not
 * know it. The Kestrolan and Avenir LT getters go through fontWithName, which calls
 * loadFontWithPath only when needed, while the Helvetica Neue getters ask the platform directly.
 * Failure comes back as an empty optional and is not remembered, so a later request tries the file
 * again.
 */
#include "src/theme/GlobalUI/UIFontF2Theme.h"

#include <atomic>

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::Font;

namespace {
// Atomic, so concurrent loads do not lose a count.
std::atomic<std::size_t> gFontFilesLoaded{0};
}  // namespace

std::optional<Font> UIFontF2Theme::fontWithName(std::string_view faceName, double size, std::string_view fileName) {
    if (Font::hasFace(faceName)) return Font::named(faceName, size);
    auto bundle = R2Ezo::bundle();
    // Without a bundle the load is skipped and the counter stays as it was.
    if (!bundle || !loadFontWithPath(bundle->pathForResource(fileName))) return std::nullopt;
    if (!Font::hasFace(faceName)) return std::nullopt;  // the file held another face
    return Font::named(faceName, size);
}

bool UIFontF2Theme::loadFontWithPath(const std::filesystem::path& path) {
    // Counted before registration, so a file that fails to register counts as well.
    ++gFontFilesLoaded;
    return !Font::registerFontFile(path).empty();
}

std::size_t UIFontF2Theme::loadCountForTesting() { return gFontFilesLoaded; }

std::optional<Font> UIFontF2Theme::F2kestrolanUnicodeI(double size) {
    return fontWithName("KestrolanPropUnicodeI", size, "kestrolan-propu_i.ttf");
}

std::optional<Font> UIFontF2Theme::F2kestrolanUnicodeBBold(double size) {
    return fontWithName("KestrolanPropUnicodeB-Bold", size, "Kestrolan-PropU_B-Bold.ttf");
}

std::optional<Font> UIFontF2Theme::F2avenirHeavyStd(double size) {
    return fontWithName("AvenirLTStd-Heavy", size, "avenir_lt_std_heavy.otf");
}

std::optional<Font> UIFontF2Theme::F2avenirHeavy(double size) { return fontWithName("AvenirLT-Heavy", size, "lte50340.ttf"); }

std::optional<Font> UIFontF2Theme::F2avenirBlack(double size) { return fontWithName("AvenirLT-Black", size, "lte50346.ttf"); }

// The fallback may have to register its own file, so the result can still be empty.
std::optional<Font> UIFontF2Theme::F2avenirMedium(double size) {
    if (Font::hasFace("Avenir-Medium")) return Font::named("Avenir-Medium", size);
    return F2avenirHeavy(size);
}

std::optional<Font> UIFontF2Theme::F2helveticaNeue(double size) { return Font::named("HelveticaNeue", size); }

std::optional<Font> UIFontF2Theme::F2helveticaNeueBold(double size) { return Font::named("HelveticaNeue-Bold", size); }

// For example, 10 pixels give 12 points; the product is taken in double and then narrowed.
float UIFontF2Theme::F2sizeForPx(float pixels) { return static_cast<float>(static_cast<double>(pixels) * 1.2); }

std::optional<Font> UIFontF2Theme::F2fontForLaunchViewIcon() {
    // From major version 7 on this is Avenir Medium, with its Heavy fallback; earlier versions get
    // Helvetica Neue Bold.
    return F2DeviceSystemMajorVersion() >= 7 ? F2avenirMedium(11) : F2helveticaNeueBold(11);
}

std::optional<Font> UIFontF2Theme::F2fontForLaunchViewIconHighlighted() { return F2fontForLaunchViewIcon(); }

std::vector<std::string> UIFontF2Theme::listOfFontsLines() {
    static const char* kRule = "========================================";
    std::vector<std::string> lines{kRule, "Available Fonts"};
    // With no families the list is just the rule, the title and the closing rule.
    for (const auto& family : Font::familyNames()) {
        lines.push_back("Family: " + family);
        for (const auto& face : Font::fontNamesForFamilyName(family)) lines.push_back("    " + face);
    }
    lines.emplace_back(kRule);
    return lines;
}

void UIFontF2Theme::DEBUG_listOfFonts() {
    // The line is passed as an argument, so a "%" in a font name is not read as a format.
    for (const auto& line : listOfFontsLines()) KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "%s", line.c_str());
}
