#include "src/diagnostics/screens/Debug/F2DebugScreens.h"

#include <map>

namespace F2DebugScreens {

namespace {

std::map<std::string, Factory>& factories() {
    static std::map<std::string, Factory> map;
    return map;
}

}  // namespace

void registerScreen(const std::string& className, Factory factory) {
    if (factory) {
        factories()[className] = std::move(factory);
    } else {
        factories().erase(className);
    }
}

std::shared_ptr<platform::ui::ViewController> create(const std::string& className,
                                                     const std::shared_ptr<F2UserContext>& userContext) {
    auto found = factories().find(className);
    return found == factories().end() ? nullptr : found->second(userContext);
}

}  // namespace F2DebugScreens
