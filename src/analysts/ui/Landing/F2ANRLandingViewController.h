#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/analysts/ui/F2ANRMonSvViewController.h"

// The list of the analysts who recommend one security ("LANDING"), as of a date: the overview
// panels open it with the date they show. Main thread only.
class F2ANRLandingViewController : public F2ANRMonSvViewController {
public:
    static constexpr const char* kTitle = "Analyst Recommendations";
    static constexpr const char* kAsOfDateOptionId = "as_of_date";

    static std::shared_ptr<F2ANRLandingViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::string& security);
    using F2ANRMonSvViewController::F2ANRMonSvViewController;

    void viewDidLoad() override;
    // Before the view loads: the list's first request is as of the date (none: the layout's).
    void setInitialAsOfDateOption(std::optional<platform::Date> date);
};
