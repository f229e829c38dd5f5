/*
 * Declares a palette of static functions that return colours by value. No object is needed, and a
 * caller that alters its copy does not affect the next call.
 */
#pragma once

#include "platform/ui/Color.h"

// The fixed colour table of the newer screens (alpha 1).
class F2GlobalUIColor {
public:
    using Color = platform::ui::Color;
    // Deleted so that the class serves only as a scope for the functions; trying to make an object
    // fails to compile.
    F2GlobalUIColor() = delete;
    static Color gray0();
    static Color gray1();
    static Color gray2();
    static Color gray3();
    static Color gray4();
    static Color gray5();
    static Color gray6();
    static Color gray7();
    static Color gray8();
    static Color gray9();
    static Color gray10();
    static Color gray11();
    static Color gray12();
    static Color gray13();
    static Color gray14();
    static Color gray15();
    static Color gray16();
    static Color gray17();
    static Color gray18();
    static Color gray19();
    static Color gray20();
    // Not the next step after gray20: it returns the same colour as naturalGray, darker than
    // gray16 to gray20.
    static Color gray21();
    static Color naturalGray();
    static Color amber1();
    static Color amber2();
    static Color amber3();
    static Color blueGray1();
    static Color blueGray2();
    static Color blueGray3();
    static Color blueGray4();
    // The numbers tell the blues apart but do not rank them; blue4 is darker than blue1.
    static Color blue1();
    static Color blue2();
    static Color blue3();
    static Color blue4();
    static Color blue5();
    static Color blue6();
    static Color green1();
    static Color green2();
    static Color green3();
    static Color green4();
    static Color green5();
    static Color yellow1();
    static Color yellow2();
    static Color orange1();
    static Color orange2();
    static Color red1();
    static Color red2();
    static Color red3();
    static Color red4();
    static Color red5();
    static Color magenta1();
    static Color magenta2();
    static Color purple();
    static Color taffy();
    static Color black();
    static Color white();
};
