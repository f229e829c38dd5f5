/*
 * Lists sort choices with a checkmark on the current one and hands a tapped choice to the news
 * app. The list starts with one built-in item, which a fetched list replaces. updateContent
 * rebuilds the whole table from m_sortItems, on load and after an accepted answer. The remembered
 * request, its start time and the starting flag together decide whether a fetch may begin and
 * whether an answer counts.
 */
#include "src/news/ui/Settings/F2NewsSearchSettingsViewController.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::ui::TableViewCellAccessoryType;

std::shared_ptr<F2NewsSearchSettingsViewController> F2NewsSearchSettingsViewController::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2NewsSearchSettingsViewController>(userContext);
}

F2NewsSearchSettingsViewController::F2NewsSearchSettingsViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2TableViewController(userContext, nullptr, 1) {
    // This one item leaves the size at 1; requestItemsIfNeeded takes only a larger size as a sign
    // that the list was fetched.
    m_sortItems.push_back(F2ListItem::itemWithName(std::string("Same as Source"), std::string("SRC")));
    m_newsApp = F2NewsApp::newsAppOfUserContext(userContext);
    setTitle(kTitle);
}

bool F2NewsSearchSettingsViewController::requestInFlight() const {
    if (!m_sortRequest || !m_requestStarted) return false;
    // At 59 seconds the request still blocks a new one; at 60 it no longer does.
    return platform::Clock::now().timeIntervalSince(*m_requestStarted) < kRequestTimeoutSeconds;
}

void F2NewsSearchSettingsViewController::requestItemsIfNeeded() {
    // An answer with fewer than two items does not pass as fetched, so the next call asks again.
    if (m_sortItems.size() > 1 || requestInFlight()) return;
    m_sortRequest.reset();
    // The start time and the flag are set before the call because the answer may arrive inside it.
    // responseSortItems then clears the start time, and an empty start time afterwards means the
    // returned request is finished and must not be remembered.
    m_requestStarted = platform::Clock::now();
    m_startingRequest = true;
    auto request = F2PrambleRequest::getTickerListSortItemsDelegate(sharedAs<F2NewsSearchSettingsViewController>());
    m_startingRequest = false;
    if (m_requestStarted) m_sortRequest = std::move(request);  // else it has answered already
}

void F2NewsSearchSettingsViewController::responseSortItems(const std::shared_ptr<F2TransactionResponse>& response,
                                                           const std::vector<std::shared_ptr<F2ListItem>>& items) {
    // During the start there is no stored request to compare with, so the flag lets the answer
    // through. Later the response must exist and belong to the stored request.
    const bool remembered = m_startingRequest || (m_sortRequest && response && response->request() == m_sortRequest);
    if (!remembered) return;  // an older request's late answer
    m_sortItems = items;
    m_sortRequest.reset();
    m_requestStarted.reset();
    updateContent();
}

void F2NewsSearchSettingsViewController::updateContent() {
    auto table = F2Table::tableWithTitle(std::string(kTitle));
    auto section = F2TableSection::sectionWithTitle(std::string(kSectionTitle));
    auto app = m_newsApp.lock();
    // Once the app is gone, the checkmark falls back to the default sort.
    const std::string current = app ? app->defaultTiclSort() : std::string(F2NewsApp::kDefaultTiclSort);
    std::weak_ptr<F2NewsApp> appRef = m_newsApp;
    for (const auto& item : m_sortItems) {
        if (!item) continue;
        auto cell = F2TableViewCell::defaultCell();
        const std::string name = item->name().value_or(std::string());
        if (cell->textLabel()) cell->textLabel()->setText(name);
        const std::string code = item->code().value_or(std::string());
        // Codes are compared, not names: if the current sort is "SRC", the built-in item gets the
        // checkmark. An item without a code counts as having an empty one.
        cell->setAccessoryType(code == current ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithTitle(name, cell);
        // The table is not rebuilt after a tap, so the closure moves the checkmark itself,
        // clearing the other rows before it marks the chosen one. It holds the app weakly and its
        // own copy of the code, so it does not depend on m_sortItems.
        row->didSelect = [appRef, code](F2TableRow& chosen) {
            chosen.uncheckOtherRowsInSameSection();
            if (auto news = appRef.lock()) news->setDefaultTiclSort(code);
            chosen.cell()->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            if (auto view = chosen.tableView(); view && chosen.indexPath) view->deselectRow(*chosen.indexPath, true);
        };
        section->addRow(row);
    }
    table->addSection(section);
    setDataTable(table);
    if (auto view = tableView()) view->setTableHeaderView(platform::ui::View::create(platform::ui::Rect(0, 0, 320, 20)));
    reloadData();
}

void F2NewsSearchSettingsViewController::viewDidLoad() {
    F2TableViewController::viewDidLoad();
    if (auto item = stackItem()) item->setHidesMasterViewWhenNotRoot(false);
    updateContent();
}

void F2NewsSearchSettingsViewController::viewWillAppear(bool animated) {
    F2TableViewController::viewWillAppear(animated);
    requestItemsIfNeeded();
}

// Gives a fetch that timed out or brought too few items another try; with a full list or a recent
// request pending, the call does nothing.
void F2NewsSearchSettingsViewController::transportRunningStateDidStart() { requestItemsIfNeeded(); }
