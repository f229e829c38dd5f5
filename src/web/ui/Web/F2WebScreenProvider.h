#pragma once

#include "src/shell/Interfaces/F2WebAppScreenInterface.h"

// The web root screen for features that show a package page inside their own screens (the People
// app's prospect page, "pros", embedded).
class F2WebScreenProvider final : public F2WebAppScreenInterface {
public:
    std::shared_ptr<platform::ui::ViewController> webRootViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                        const std::string& packageName, const std::string& file,
                                                                        const std::optional<std::string>& data, int suggestedLayout,
                                                                        const std::string& linkedFrom) override;
};
