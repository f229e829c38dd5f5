#pragma once

#include <functional>
#include <memory>
#include <string>

class F2App;
class F2UserContext;

// The slot through which a module registers its feature apps by class name. The shell's app-class
// registry implements it and the composition root installs it in the module registry; until then
// (and in tests that need no apps) registrations go nowhere.
class KXAAppClassRegistrar {
public:
    struct AppClass {
        // The class's own registration test for this user; none: the app always registers.
        std::function<bool(F2UserContext&)> shouldRegister;
        std::function<std::shared_ptr<F2App>(F2UserContext&)> create;
    };

    virtual ~KXAAppClassRegistrar() = default;
    virtual void addAppClass(const std::string& className, AppClass appClass) = 0;
};
