#pragma once

#include <memory>

#include "src/shell/core/F2ECOEventDetailModel.h"
#include "src/shell/Interfaces/F2Interface.h"

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// Offered by the economic data feature: the release detail screen (with its history chart and
// related headlines when the release has a ticker), showing its own calendar item only when asked.
class F2ECOEventDetailInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2ECOEventDetailInterface";
    virtual std::shared_ptr<platform::ui::ViewController> ecoDetailContainerViewControllerWithEcoDetailModel(
        const std::shared_ptr<F2ECOEventDetailModel>& model, const std::shared_ptr<F2UserContext>& userContext, bool showCalendarInbar) = 0;
};
