#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// A face and a size in points. A plain value: copy it freely, compare it, use it on any thread.
//
// The faces the system's screens ask for by name (its own faces, the platform's Helvetica and
// Avenir faces, the faces it ships as files) are mapped onto the DejaVu families installed on
// every machine that builds this project, so that text measures the same everywhere. Faces
// registered from files with `registerFontFile` are used as they are, under every name the
// file gives them (family, full name, PostScript name).
//
// Text is laid out with no hinting and at 72 units per inch, so a 12-point font is 12 units
// tall in the drawing space whatever the screen scale, and metrics scale linearly with size.
struct Font {
    enum class Weight { Regular, Medium, Semibold, Bold };

    std::string family = "DejaVu Sans";  // a fontconfig family name
    double size = 12;                     // points
    Weight weight = Weight::Regular;
    bool italic = false;
    // The name the font was asked for with `named` (empty for the system fonts); kept so that a
    // screen can show or compare what it asked for.
    std::string faceName;

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    static Font italicSystemFont(double size);
    // The font for a face name; never fails: a name nobody knows gets the system face.
    static Font named(std::string_view faceName, double size);
    // Whether `faceName` names a face this platform has: one of the platform's own faces (the
    // system faces, Helvetica, Avenir, Courier, Menlo, Times, Georgia, DejaVu...) or a face
    // registered from a file. Faces the application ships as files are unknown until registered.
    static bool hasFace(std::string_view faceName);

    // Registers the fonts of a TrueType or OpenType file for the process (fontconfig
    // application fonts) and answers their family names; empty when the file is missing or not
    // a font. Registering the same file again is harmless. Thread-safe.
    static std::vector<std::string> registerFontFile(const std::filesystem::path& path);
    // Forgets every font registered from a file (fontconfig's application fonts too), as a fresh
    // process has none; for tests, which register files that they then delete.
    static void resetForTesting();
    // Every family the text system can use, sorted (for the font-listing screen).
    static std::vector<std::string> familyNames();
    // The names of the faces of one of those families (PostScript names where the files give
    // them, else full names; "Sans Bold" for the generic families), sorted; empty for a family
    // nobody knows.
    static std::vector<std::string> fontNamesForFamilyName(std::string_view family);

    Font withSize(double newSize) const;
    Font withWeight(Weight newWeight) const;

    // Metrics in points, as the platform reports them: the ascender above the baseline
    // (positive), the descender below it (negative), the line height (ascender − descender +
    // line gap), the leading (line height − ascender + descender), the height of capitals.
    double ascender() const;
    double descender() const;
    double lineHeight() const;
    double leading() const;
    double capHeight() const;

    // "DejaVu Sans Bold 12".
    std::string description() const;

    bool operator==(const Font& other) const {
        return family == other.family && size == other.size && weight == other.weight && italic == other.italic;
    }
};

}  // namespace platform::ui
