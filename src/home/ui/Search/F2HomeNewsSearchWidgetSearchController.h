#pragma once

#include "src/home/ui/Search/F2HomeAutoCompleteSearchController.h"

// The news and research search of the headline widget pickers: asks in the news search context
// and takes every row without a parse check.
class F2HomeNewsSearchWidgetSearchController : public F2HomeAutoCompleteSearchController {
public:
    static constexpr const char* kSearchContext = "NSE";

    static std::shared_ptr<F2HomeNewsSearchWidgetSearchController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext);

    std::string className() const override { return "F2HomeNewsSearchWidgetSearchController"; }

protected:
    friend class F2HomeAutoCompleteSearchController;
    F2HomeNewsSearchWidgetSearchController() = default;
    void setUp(const std::shared_ptr<F2UserContext>& userContext) override;
};
