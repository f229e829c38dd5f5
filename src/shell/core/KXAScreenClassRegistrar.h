#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// The slot through which a module registers the screens that resources name by class name
// (settings lists, developer menu rows, layout files). The shell's screen registry implements it
// and the composition root installs it in the module registry; until then registrations go
// nowhere, and a class that is not registered shows as not available in this build.
class KXAScreenClassRegistrar {
public:
    using ScreenFactory = std::function<std::shared_ptr<platform::ui::ViewController>()>;

    virtual ~KXAScreenClassRegistrar() = default;
    virtual void addScreenClass(const std::string& className, ScreenFactory factory) = 0;
};
