#include "src/analysts/ui/Landing/F2ANRLandingViewController.h"

#include "src/markets/MonSv/F2MonSvOptionValue.h"

std::shared_ptr<F2ANRLandingViewController> F2ANRLandingViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& security) {
    return F2MonSvGridViewController::create<F2ANRLandingViewController>(
        userContext, {.title = "", .componentID = "ANR", .security = security, .layoutID = "LANDING", .gridID = "LANDING",
                      .requestGridData = true});
}

void F2ANRLandingViewController::viewDidLoad() {
    F2ANRMonSvViewController::viewDidLoad();
    setTitle(kTitle);
}

void F2ANRLandingViewController::setInitialAsOfDateOption(std::optional<platform::Date> date) {
    if (!date) return;
    m_userOptions = {F2MonSvOption(kAsOfDateOptionId, F2MonSvOptionValueTypeDate, {platform::Value(*date)})};
}
