#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"

// The faces the screens draw with, by point size. A face the platform does not know yet is
// registered from its file in the main resources' "font" folder the first time it is asked for,
// so a face is registered once per process. A face whose file is missing or unreadable gives no
// font.
class UIFontF2Theme {
public:
    using Font = platform::ui::Font;
    UIFontF2Theme() = delete;

    static std::optional<Font> fontWithName(std::string_view faceName, double size, std::string_view fileName);
    // Whether the fonts of the file were registered for the process.
    static bool loadFontWithPath(const std::filesystem::path& path);

    static std::optional<Font> F2kestrolanUnicodeI(double size);      // "KestrolanPropUnicodeI"
    static std::optional<Font> F2kestrolanUnicodeBBold(double size);  // "KestrolanPropUnicodeB-Bold"
    static std::optional<Font> F2avenirHeavyStd(double size);         // "AvenirLTStd-Heavy"
    static std::optional<Font> F2avenirHeavy(double size);            // "AvenirLT-Heavy"
    static std::optional<Font> F2avenirBlack(double size);            // "AvenirLT-Black"
    // The platform's "Avenir-Medium", or "AvenirLT-Heavy" where the platform has none.
    static std::optional<Font> F2avenirMedium(double size);
    static std::optional<Font> F2helveticaNeue(double size);
    static std::optional<Font> F2helveticaNeueBold(double size);

    // Design pixels to points: pixels × 1.2.
    static float F2sizeForPx(float pixels);
    // The 11-point font of launcher icon titles (the same in both states).
    static std::optional<Font> F2fontForLaunchViewIcon();
    static std::optional<Font> F2fontForLaunchViewIconHighlighted();

    // Writes the font families and faces to the console log, one line each: a rule, "Available
    // Fonts", each family ("Family: ...") followed by its faces indented by four spaces, a rule.
    static void DEBUG_listOfFonts();
    // The lines DEBUG_listOfFonts writes.
    static std::vector<std::string> listOfFontsLines();

    // How many font files were loaded so far (tests check that a face is registered once).
    static std::size_t loadCountForTesting();
};
