/*
 * Supplies the list of portfolios and turns a tapped row into the segue that opens it, by
 * splitting the row's link into key and title.
 */
#include "src/portfolios/ui/Model/F2PRTListModel.h"

#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/portfolios/Invocation/F2PRTUtils.h"
#include "src/portfolios/ui/Invocation/F2PRTSegue.h"

// The callback takes a shared pointer to the model, which doesn't exist until make_shared returns,
// so the constructor can't register it.
std::shared_ptr<F2PRTListModel> F2PRTListModel::create(const std::string& deviceModel) {
    auto model = std::make_shared<F2PRTListModel>(deviceModel);
    model->dataProvider()->setUiCallback(model);
    return model;
}

std::shared_ptr<F2Segue> F2PRTListModel::segueForSection(std::size_t section, std::size_t row) const {
    const auto tableRow = rowPtrForSection(section, row);
    if (!tableRow) return nullptr;
    std::string viewKey, title;
    F2PRTUtils::viewKeyFromLink(tableRow->link(), viewKey);
    F2PRTUtils::titleFromLink(tableRow->link(), title);
    return F2PRTSegue::prtWithKey(viewKey, title);
}
