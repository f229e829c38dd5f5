/*
 * Declares static font lookups in two layers: functions that take any size, and named entries that
 * fix the size. All of them return an optional, which may be empty, so test the result before
 * dereferencing it.
 */
#pragma once

#include <optional>

#include "platform/ui/Font.h"

// A fixed table of named faces and sizes: `ab` AvenirLT-Black, `ah` AvenirLT-Heavy, `am` Avenir
// medium, `bpr` KestrolanPropUnicodeK; the number is the point size (except `am9`, which is 8).
class F2GlobalUIFont {
public:
    using Font = platform::ui::Font;
    // The class is never instantiated; it only groups the functions.
    F2GlobalUIFont() = delete;

    // For a size without a named entry, call one of these four directly; the named entries add
    // only the number.
    static std::optional<Font> avenirBlackWithSize(double size);
    static std::optional<Font> avenirHeavyWithSize(double size);
    static std::optional<Font> avenirMediumWithSize(double size);
    static std::optional<Font> kestrolanPropUnicodeKWithSize(double size);

    // An entry such as ab10 is the same request as avenirBlackWithSize(10).
    static std::optional<Font> ab10();
    static std::optional<Font> ab11();
    static std::optional<Font> ab12();
    static std::optional<Font> ab13();
    static std::optional<Font> ab14();
    static std::optional<Font> ab15();
    static std::optional<Font> ah9();
    static std::optional<Font> ah10();
    static std::optional<Font> ah11();
    static std::optional<Font> ah12();
    static std::optional<Font> ah13();
    static std::optional<Font> ah14();
    static std::optional<Font> ah15();
    static std::optional<Font> ah16();
    static std::optional<Font> ah17();
    static std::optional<Font> ah18();
    static std::optional<Font> am8();
    static std::optional<Font> am9();
    static std::optional<Font> am12();
    static std::optional<Font> am13();
    static std::optional<Font> am15();
    static std::optional<Font> am16();
    static std::optional<Font> am17();
    // These go through kestrolanPropUnicodeKWithSize, so they all depend on the same face and font
    // file.
    static std::optional<Font> bpr9();
    static std::optional<Font> bpr10();
    static std::optional<Font> bpr11();
    static std::optional<Font> bpr12();
    static std::optional<Font> bpr13();
    static std::optional<Font> bpr14();
    static std::optional<Font> bpr16();
    static std::optional<Font> bpr21();
    static std::optional<Font> bpr24();
    static std::optional<Font> bpr40();
    static std::optional<Font> bpr55();
};
