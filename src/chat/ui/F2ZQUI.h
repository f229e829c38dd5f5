/*
 * Gives the chat screens their colours, a pad test and a cast from a screen to its view
 * controller. Everything is static and without state, and the class cannot be instantiated.
 * Colours are written as 0-255 values and turned into the 0-1 components that Color takes.
 */
#pragma once

#include <memory>

#include "platform/app/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"

// Small shared helpers of the chat screens.
class F2ZQUI {
public:
    F2ZQUI() = delete;
    // The chat's own greys.
    static platform::ui::Color backgroundColor() { return grey(31); }
    static platform::ui::Color lightBackgroundColor() { return grey(44); }
    static platform::ui::Color timestampColor() { return grey(144); }
    static platform::ui::Color messageUnreadColor() { return grey(216); }
    static platform::ui::Color lightBackgroundSelectedColor() { return grey(56); }
    // The same grey as backgroundColor(), so read messages blend into the screen while unread ones
    // stand out at 216.
    static platform::ui::Color messageReadColor() { return grey(31); }
    // The colour of a person by the colour index of the user's speed-dial list; white outside 0-15.
    static platform::ui::Color colorFromSpdlIndex(int index) {
        static constexpr int kColours[16][3] = {{0, 0, 0},     {0, 89, 237},   {255, 159, 15}, {37, 145, 255},
                                                {255, 255, 255}, {255, 3, 0},   {255, 230, 15}, {254, 38, 155},
                                                {144, 144, 144}, {255, 107, 5}, {255, 47, 76},  {134, 221, 0},
                                                {0, 210, 255},  {255, 3, 0},    {16, 171, 0},   {37, 145, 255}};
        // Checked before the table is read, as an index such as -1 or 16 would reach outside it.
        if (index < 0 || index > 15) return platform::ui::Color{1, 1, 1, 1};
        const auto& c = kColours[index];
        // Dividing by 255.0 keeps the fraction: 89 becomes about 0.35, where integer division
        // would give 0.
        return platform::ui::Color{c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1};
    }
    static platform::ui::Color grey(int value) { return platform::ui::Color{value / 255.0, value / 255.0, value / 255.0, 1.0}; }

    static bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
    // A screen as the view controller it is.
    template <class T>
    static std::shared_ptr<platform::ui::ViewController> controller(T& screen) {
        // The screen must already be owned by a shared_ptr, so this cannot be called from its
        // constructor: shared_from_this() would throw there.
        return std::static_pointer_cast<platform::ui::ViewController>(screen.shared_from_this());
    }
};
