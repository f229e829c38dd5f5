#pragma once

#include <memory>

#include "src/shell/Interfaces/F2ECOEventDetailInterface.h"

// The economic feature's answer to other features (the economic alert's detail) asking for the
// release screen.
class F2ECOEventDetailProvider : public F2ECOEventDetailInterface {
public:
    std::shared_ptr<platform::ui::ViewController> ecoDetailContainerViewControllerWithEcoDetailModel(
        const std::shared_ptr<F2ECOEventDetailModel>& model, const std::shared_ptr<F2UserContext>& userContext,
        bool showCalendarInbar) override;
};
