#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// Offered by the web apps: the screen of a downloaded web-app package opened at one of its files,
// with the command text it was opened from. Unoffered, callers say "Not available in this build".
class F2WebAppScreenInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2WebAppScreenInterface";
    virtual std::shared_ptr<platform::ui::ViewController> webRootViewController(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName, const std::string& file,
        const std::optional<std::string>& data, int suggestedLayout, const std::string& linkedFrom) = 0;
};
