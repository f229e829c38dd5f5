#pragma once

#include <memory>

#include "src/shell/Interfaces/F2ECOEventDetailInterface.h"

class F2ECOEventDetailContainerViewController;
class F2UserContext;

// Builds the release screen from a complete release model: the detail panel always; for a release
// with a ticker (an empty one included) the history chart and the ticker's latest headlines.
class F2ECOEventDetailContainerFactory {
public:
    static std::shared_ptr<F2ECOEventDetailContainerViewController> ecoDetailContainerViewControllerWithEcoDetailModel(
        const std::shared_ptr<F2ECOEventDetailModel>& model, const std::shared_ptr<F2UserContext>& userContext, bool showCalendarInbar);
};
