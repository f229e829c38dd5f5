/*
 * Declares one static getter per visual role, so that screens ask for a role and not for a
 * concrete colour or font. There is no instance state, and results are returned by value.
 */
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

// The colours and fonts of the economic-release screens.
class F2ECOUI {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;

    // The three palette colours come first; several roles below return them, for example
    // timeValueLabelColor() returns Amber().
    static Color Grey2();
    static Color Grey7();
    static Color Amber();
    static Color numericLabelColor();
    static Font numericLabelFont();
    static Color numericValueLabelColor();
    static Font numericValueLabelFont();
    static Color timeValueLabelColor();
    static Font timeValueLabelFont();
    static Color dateValueLabelColor();
    static Font dateValueLabelFont();
    static Color tickerValueLabelColor();
    static Font tickerValueLabelFont();
    static Color countryValueLabelColor();
    static Font countryValueLabelFont();
    static Color eventNameLabelColor();
    static Font eventNameLabelFont();
    static Color surpriseLabelColor();
    static Font chartFont();
    static Font chartLoadingFont();
    static Font chartNoDataFont();
    static Color chartBackgroundColor();
    static Color chartLoadingTextColor();
    static Color chartNoDataTextColor();
};
