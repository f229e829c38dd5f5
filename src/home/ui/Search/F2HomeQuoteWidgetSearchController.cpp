#include "src/home/ui/Search/F2HomeQuoteWidgetSearchController.h"

#include "platform/ui/IndexPath.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModelOwner.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2HomeQuoteWidgetSearchController> F2HomeQuoteWidgetSearchController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return make<F2HomeQuoteWidgetSearchController>(userContext);
}

void F2HomeQuoteWidgetSearchController::setUp(const std::shared_ptr<F2UserContext>& userContext) {
    F2HomeAutoCompleteSearchController::setUp(userContext);
    // The app's own model object, not one of ours on the same stored name: the app reads its
    // model from memory, so a second one would write rows the app never sees.
    const auto app = userContext ? userContext->appWithName(kF2AppNameSecurity) : nullptr;
    if (const auto owner = std::dynamic_pointer_cast<F2RecentAutoCompleteModelOwner>(app))
        m_recentModel = owner->recentAutoCompleteModel();
    autoCompleteModel()->setIgnoreFunctions(true);
}

void F2HomeQuoteWidgetSearchController::didSelect(platform::ui::TableView& tableView,
                                                  const platform::ui::IndexPath& indexPath) {
    const auto row = autoCompleteModel()->rowAtPath(static_cast<std::size_t>(indexPath.section()),
                                                    static_cast<std::size_t>(indexPath.row()));
    if (row && m_recentModel) m_recentModel->addRow(row);
    F2HomeAutoCompleteSearchController::didSelect(tableView, indexPath);
}
