#pragma once

// Makes the theme's labels, buttons and inputs available to layout files by class name. A preset
// label or button takes its face at the size the layout's "font" gives. Called once by whoever
// loads layouts (the start-up, tests); calling it again is harmless.
class F2ThemeLayoutClasses {
public:
    F2ThemeLayoutClasses() = delete;
    static void registerAll();
};
