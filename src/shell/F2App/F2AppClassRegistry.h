#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/shell/core/KXAAppClassRegistrar.h"

// The feature apps by class name: each feature's registration function adds its app classes
// (through the module registry), and the user's app registry makes apps from the names the
// default-app list gives. A name added twice keeps its first class. Main thread only.
class F2AppClassRegistry : public KXAAppClassRegistrar {
public:
    static std::shared_ptr<F2AppClassRegistry> create() { return std::make_shared<F2AppClassRegistry>(); }

    void addAppClass(const std::string& className, AppClass appClass) override;
    // The class of that name; null when none is known.
    const AppClass* appClass(const std::string& className) const;

private:
    std::map<std::string, AppClass> classes_;
};
