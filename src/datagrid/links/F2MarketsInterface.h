#pragma once

#include <memory>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// Offered by the markets app: its screen of one market view or monitor, which grid links of the
// "view:" kind open.
class F2MarketsInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2MarketsInterface";
    // The application ids the view service answers market views and monitors on.
    static constexpr int kMarketsAppID = 117;
    static constexpr int kF2MonitorsAppId = 144;

    // A new markets screen titled `title` for the view `viewKey` of application `appId`.
    virtual std::shared_ptr<platform::ui::ViewController> marketsViewController(
        const std::string& title, const std::string& viewKey, int appId,
        const std::shared_ptr<F2UserContext>& userContext) = 0;
};
