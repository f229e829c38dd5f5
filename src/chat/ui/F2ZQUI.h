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
    static platform::ui::Color grey(int value) { return platform::ui::Color{value / 255.0, value / 255.0, value / 255.0, 1.0}; }

    static bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
    // A screen as the view controller it is.
    template <class T>
    static std::shared_ptr<platform::ui::ViewController> controller(T& screen) {
        return std::static_pointer_cast<platform::ui::ViewController>(screen.shared_from_this());
    }
};
