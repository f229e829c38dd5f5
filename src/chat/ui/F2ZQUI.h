#pragma once

#include <memory>

#include "platform/app/Device.h"
#include "platform/ui/ViewController.h"

// Small shared helpers of the chat screens.
class F2ZQUI {
public:
    F2ZQUI() = delete;
    static bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
    // A screen as the view controller it is.
    template <class T>
    static std::shared_ptr<platform::ui::ViewController> controller(T& screen) {
        return std::static_pointer_cast<platform::ui::ViewController>(screen.shared_from_this());
    }
};
