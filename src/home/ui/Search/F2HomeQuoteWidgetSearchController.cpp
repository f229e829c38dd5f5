#include "src/home/ui/Search/F2HomeQuoteWidgetSearchController.h"

#include "platform/ui/IndexPath.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2HomeQuoteWidgetSearchController> F2HomeQuoteWidgetSearchController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return make<F2HomeQuoteWidgetSearchController>(userContext);
}

void F2HomeQuoteWidgetSearchController::setUp(const std::shared_ptr<F2UserContext>& userContext) {
    F2HomeAutoCompleteSearchController::setUp(userContext);
    m_recentModel = F2RecentAutoCompleteModel::create(userContext ? userContext->keyValueStore() : nullptr,
                                                      kRecentModelName);
    autoCompleteModel()->setIgnoreFunctions(true);
}

void F2HomeQuoteWidgetSearchController::didSelect(platform::ui::TableView& tableView,
                                                  const platform::ui::IndexPath& indexPath) {
    const auto row = autoCompleteModel()->rowAtPath(static_cast<std::size_t>(indexPath.section()),
                                                    static_cast<std::size_t>(indexPath.row()));
    if (row) m_recentModel->addRow(row);
    F2HomeAutoCompleteSearchController::didSelect(tableView, indexPath);
}
