#pragma once

#include <memory>

namespace platform::ui {
class Label;
}

// Measuring and fitting labels: heights and widths that fit the text, the baseline, and a copy.
class UILabelF2Utils {
public:
    UILabelF2Utils() = delete;

    // A new label with the same frame, font, colours, shadow, text, line count, alignment and
    // font fitting (attributed text and other settings are not copied).
    static std::shared_ptr<platform::ui::Label> copy(const platform::ui::Label& label);

    // The height of the text at that width with the label's font, break mode and line count;
    // 0 without text.
    static double heightThatFitsWidth(const platform::ui::Label& label, double width);
    static double heightThatFits(const platform::ui::Label& label);
    // Sets the height to what fits, rounded up to whole device pixels.
    static void heightToFit(platform::ui::Label& label);
    static double widthThatFitsHeight(const platform::ui::Label& label, double height);
    static double widthThatFits(const platform::ui::Label& label);
    // Keeps origin and height; the width is what fits (not rounded).
    static void widthToFit(platform::ui::Label& label);
    // The bottom of the frame plus the font's descender (negative).
    static double baseline(const platform::ui::Label& label);
    // Moves the label so that its baseline lies at y, on whole device pixels.
    static void setBaseline(platform::ui::Label& label, double y);
    // Shrinks the font (and letter spacing, to a scale of 0.6) to fit the width.
    static void shrinkFontToFit(platform::ui::Label& label);
};
