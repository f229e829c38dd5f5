#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/uihelpers/SecurityPicker/F2SelectMultipleSecuritiesViewController.h"

class F2MonitorsAddSecurityModel;

// The securities picker of a monitor ("Current Securities", Apply on the phone too): Apply sends
// the picked securities' command lines, in picking order, to the monitor's list.
class F2MonitorsAddSecuritiesController : public F2SelectMultipleSecuritiesViewController {
public:
    static constexpr const char* kHeadTitle = "Current Securities";

    F2MonitorsAddSecuritiesController(const std::shared_ptr<F2UserContext>& userContext,
                                      std::shared_ptr<F2MonitorsAddSecurityModel> addSecurityModel);

    void viewDidLoad() override;
    void addSecurity(const std::shared_ptr<F2AutoCompleteRow>& row) override;
    // Every picked entry equal to the row's command line goes.
    void removeSecurity(const std::shared_ptr<F2AutoCompleteRow>& row) override;
    void didTapApply() override;

    const std::vector<std::string>& securitiesTickers() const { return m_securitiesTickers; }

private:
    std::vector<std::string> m_securitiesTickers;
    std::shared_ptr<F2MonitorsAddSecurityModel> m_addSecurityModel;
};
