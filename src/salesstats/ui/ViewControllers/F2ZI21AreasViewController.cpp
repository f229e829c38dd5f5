/*
 * Supplies the top level of the statistics: which page to request, which columns to show and where
 * a tap leads. The base class works through these overrides, and a tapped row provides the region
 * id and code for the teams screen.
 */
#include "src/salesstats/ui/ViewControllers/F2ZI21AreasViewController.h"

#include "platform/ui/Screen.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21TeamsViewController.h"

std::shared_ptr<F2ZI21AreasViewController> F2ZI21AreasViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                          std::shared_ptr<F2SettingsStore> settingsStore,
                                                                                          std::int32_t offset) {
    auto screen = std::make_shared<F2ZI21AreasViewController>(userContext, std::move(settingsStore), offset);
    screen->setUp();
    return screen;
}

F2ZI21AreasViewController::F2ZI21AreasViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                     std::shared_ptr<F2SettingsStore> settingsStore, std::int32_t offset)
    : F2ZI21ViewController(userContext, std::move(settingsStore), offset) {}

std::shared_ptr<F2ZI21Request> F2ZI21AreasViewController::doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) {
    // Read at each request, so a turned device gets its other column set with the next request.
    const bool summary = !platform::ui::isLandscape(platform::ui::Screen::main().statusBarOrientation());
    // Read once, so the request and its columns agree on the period.
    const std::string type = getDateType();
    return F2ZI21Request::getTopPage(type, getStartDate(), getApplyCancelsSetting(), summary, getColumns(summary, type), std::move(delegate));
}

std::vector<std::string> F2ZI21AreasViewController::getColumns(bool summary, const std::string& dateType) const {
    // Any type other than "WEEK" is treated as a month.
    const bool month = dateType != F2ZI21Request::weekType();
    // Upright, a week has 6 columns and a month 7; on its side, a week has 11 and a month 12.
    if (summary) {
        std::vector<std::string> columns = {"GlobalRegionCode", "NewAddCount", "CancelNewAddCount", "RemoveCount", "RemoveCancelCount", "NetCount"};
        if (month) columns.push_back("NetPercent");
        return columns;
    }
    std::vector<std::string> columns = {"GlobalRegionCode", "NewCount",     "NewCancelCount",  "AddCount",       "AddCancelCount",
                                        "RemoveCount",      "RemoveCancelCount", "ReloAddCount", "ReloRemoveCount", "NetCount"};
    // Added before GrossCount so that the percentage stands beside NetCount.
    if (month) columns.push_back("NetPercent");
    columns.push_back("GrossCount");
    return columns;
}

void F2ZI21AreasViewController::onCellClick(F2GridViewCell& cell) {
    const auto* row = rowForCell(cell);
    if (!row) return;
    const auto code = row->find("GlobalRegionCode");
    const auto id = row->find("GlobalRegionId");
    // GlobalRegionId is not a displayed column but is needed for the next request, so a row
    // lacking it or the code opens nothing.
    if (code == row->end() || id == row->end()) return;
    pushOnDetail(F2ZI21TeamsViewController::initWithUserContext(userContext(), settingsStore(), dateOffset(), id->second, code->second));
}
