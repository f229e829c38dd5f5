#include "src/markets/ui/Monitors/F2MonitorsAddSecuritiesController.h"

#include <algorithm>

#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/markets/Monitors/F2MonitorsAddSecurityModel.h"

F2MonitorsAddSecuritiesController::F2MonitorsAddSecuritiesController(const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::shared_ptr<F2MonitorsAddSecurityModel> addSecurityModel)
    : F2SelectMultipleSecuritiesViewController(userContext, kHeadTitle, true), m_addSecurityModel(std::move(addSecurityModel)) {}

void F2MonitorsAddSecuritiesController::viewDidLoad() {
    F2SelectMultipleSecuritiesViewController::viewDidLoad();
    m_securitiesTickers.clear();
}

void F2MonitorsAddSecuritiesController::addSecurity(const std::shared_ptr<F2AutoCompleteRow>& row) {
    F2SelectMultipleSecuritiesViewController::addSecurity(row);
    if (row) m_securitiesTickers.push_back(row->commandLine());
}

void F2MonitorsAddSecuritiesController::removeSecurity(const std::shared_ptr<F2AutoCompleteRow>& row) {
    F2SelectMultipleSecuritiesViewController::removeSecurity(row);
    if (!row) return;
    const auto line = row->commandLine();
    m_securitiesTickers.erase(std::remove(m_securitiesTickers.begin(), m_securitiesTickers.end(), line), m_securitiesTickers.end());
}

void F2MonitorsAddSecuritiesController::didTapApply() {
    F2SelectMultipleSecuritiesViewController::didTapApply();
    if (m_addSecurityModel) m_addSecurityModel->addSecurities(m_securitiesTickers);
}
