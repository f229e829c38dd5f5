/*
 * Shows one team's orders a page at a time. m_offset holds the page to request; up() and down()
 * move it and ask for data again, while the loaded table supplies the total that limits paging.
 * Tapping a row shows that order in an alert.
 */
#include "src/salesstats/ui/ViewControllers/F2ZI21TeamViewController.h"

#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/salesstats/Model/F2ZI21Data.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"

std::shared_ptr<F2ZI21TeamViewController> F2ZI21TeamViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                        std::shared_ptr<F2SettingsStore> settingsStore,
                                                                                        std::int32_t offset, std::string regionId,
                                                                                        std::string regionCode, std::string teamCode) {
    auto screen = std::make_shared<F2ZI21TeamViewController>(userContext, std::move(settingsStore), offset, std::move(regionId),
                                                             std::move(regionCode), std::move(teamCode));
    screen->setUp();
    return screen;
}

F2ZI21TeamViewController::F2ZI21TeamViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   std::shared_ptr<F2SettingsStore> settingsStore, std::int32_t offset, std::string regionId,
                                                   std::string regionCode, std::string teamCode)
    : F2ZI21ViewController(userContext, std::move(settingsStore), offset), m_regionId(std::move(regionId)), m_teamCode(std::move(teamCode)) {
    // Uses m_teamCode because the teamCode parameter has already been moved from. Region "NE" and
    // team "T4" give "NE (T4)".
    F2ViewController::setTitle(regionCode + " (" + m_teamCode + ")");
}

std::shared_ptr<F2ZI21Request> F2ZI21TeamViewController::doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) {
    const std::string type = getDateType();
    // m_offset is the page number here, not the date offset that the constructor passes to the
    // base class.
    return F2ZI21Request::getTeamPage(type, getStartDate(), m_offset, getApplyCancelsSetting(), m_regionId, m_teamCode, true,
                                      getColumns(true, type), std::move(delegate));
}

// Both arguments are ignored: the columns are the same for week and month, upright or on its side.
std::vector<std::string> F2ZI21TeamViewController::getColumns(bool, const std::string&) const {
    return {"CustomerName", "City",           "Country",     "SalesRep",          "NewCount",     "NewCancelCount", "AddCount",
            "AddCancelCount", "RemoveCount", "RemoveCancelCount", "ReloAddCount", "ReloRemoveCount", "NetCount"};
}

// A missing key and an empty value count alike: the customer and city parts are left out, while
// the order line stays even with no number.
std::string F2ZI21TeamViewController::orderMessage(const std::map<std::string, std::string>& row) {
    const auto value = [&](const char* key) {
        const auto it = row.find(key);
        return it == row.end() ? std::string() : it->second;
    };
    std::string message;
    if (const auto customer = value("CustomerName"); !customer.empty()) message += customer + "\n\n";
    message += "Order #: " + value("OrderNumber");
    if (const auto city = value("City"); !city.empty()) message += "\nCity : " + city;
    return message;
}

void F2ZI21TeamViewController::onCellClick(F2GridViewCell& cell) {
    const auto* row = rowForCell(cell);
    if (!row) return;
    auto alert = F2AlertView::create({}, orderMessage(*row));
    alert->addButtonWithTitle("OK", [] {});
    alert->show();
}

bool F2ZI21TeamViewController::isUpEnabled() const { return tableData() && m_offset > 1; }

// On page 1 of 3 down is enabled and up is not; on page 3 it is the reverse. With no table loaded
// both are off, as the total is unknown.
bool F2ZI21TeamViewController::isDownEnabled() const { return tableData() && m_offset < tableData()->totalPages; }

void F2ZI21TeamViewController::updateNavButtons() {
    if (!navigator()) return;
    navigator()->setUpEnabled(isUpEnabled());
    navigator()->setDownEnabled(isDownEnabled());
}

void F2ZI21TeamViewController::up() {
    if (m_offset <= 1) return;
    // The page must change before requestData(), because doRequestData() reads it.
    --m_offset;
    updateNavButtons();
    requestData();
}

void F2ZI21TeamViewController::down() {
    // The upper limit comes from the loaded table, so down() does nothing without one, whereas
    // up() needs just the page number.
    if (!isDownEnabled()) return;
    ++m_offset;
    updateNavButtons();
    requestData();
}

std::string F2ZI21TeamViewController::getInfoLabel() const {
    std::string text = F2ZI21ViewController::getInfoLabel();
    // The page number is taken from the table rather than m_offset, so the label describes the
    // rows that arrived, not a page still being requested.
    if (tableData() && tableData()->totalPages > 0)
        text += " - (Page " + std::to_string(tableData()->pageNumber) + "/" + std::to_string(tableData()->totalPages) + ")";
    return text;
}

void F2ZI21TeamViewController::reset() {
    F2ZI21ViewController::reset();
    m_offset = 1;
    // Comes last because the buttons depend on both the table and the page.
    updateNavButtons();
}
