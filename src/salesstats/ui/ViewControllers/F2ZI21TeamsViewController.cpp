#include "src/salesstats/ui/ViewControllers/F2ZI21TeamsViewController.h"

#include "src/salesstats/ui/ViewControllers/F2ZI21TeamViewController.h"

std::shared_ptr<F2ZI21TeamsViewController> F2ZI21TeamsViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                          std::shared_ptr<F2SettingsStore> settingsStore,
                                                                                          std::int32_t offset, std::string regionId,
                                                                                          std::string regionCode) {
    auto screen = std::make_shared<F2ZI21TeamsViewController>(userContext, std::move(settingsStore), offset, std::move(regionId),
                                                              std::move(regionCode));
    screen->setUp();
    return screen;
}

F2ZI21TeamsViewController::F2ZI21TeamsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                     std::shared_ptr<F2SettingsStore> settingsStore, std::int32_t offset,
                                                     std::string regionId, std::string regionCode)
    : F2ZI21ViewController(userContext, std::move(settingsStore), offset), m_regionId(std::move(regionId)) {
    F2ViewController::setTitle("ZI21 (" + regionCode + ")");
}

std::shared_ptr<F2ZI21Request> F2ZI21TeamsViewController::doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) {
    const std::string type = getDateType();
    return F2ZI21Request::getRegionPage(type, getStartDate(), getApplyCancelsSetting(), m_regionId, true, getColumns(true, type),
                                        std::move(delegate));
}

std::vector<std::string> F2ZI21TeamsViewController::getColumns(bool, const std::string& dateType) const {
    std::vector<std::string> columns = {"SalesRegionCode", "SalesTeam",        "NewCount",     "NewCancelCount",  "AddCount", "AddCancelCount",
                                        "RemoveCount",     "RemoveCancelCount", "ReloAddCount", "ReloRemoveCount", "NetCount"};
    if (dateType != F2ZI21Request::weekType()) columns.push_back("NetPercent");
    columns.push_back("GrossCount");
    return columns;
}

void F2ZI21TeamsViewController::onCellClick(F2GridViewCell& cell) {
    const auto* row = rowForCell(cell);
    if (!row) return;
    const auto team = row->find("SalesTeam");
    if (team == row->end()) return;
    const auto code = row->find("GlobalRegionCode");
    pushOnDetail(F2ZI21TeamViewController::initWithUserContext(userContext(), settingsStore(), dateOffset(), m_regionId,
                                                                code == row->end() ? std::string() : code->second, team->second));
}
