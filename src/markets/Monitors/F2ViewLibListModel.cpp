/*
 * Fetches one view through a ViewLibDataProvider and presents the first table of the reply as
 * sections and rows. requestList clears the ready flag, and dataProviderLoadedViewData stores the
 * table, sets the flag and tells the delegate. Row lookups go through sectionRange, which turns
 * the server's row group into a range that fits the table, and rowAt, which indexes into it.
 */
#include "src/markets/Monitors/F2ViewLibListModel.h"

#include <algorithm>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<F2ViewLibListModel> F2ViewLibListModel::create(std::int32_t appId, const std::string& viewKey,
                                                               const std::string& deviceModel) {
    auto model = std::make_shared<F2ViewLibListModel>(appId, viewKey, deviceModel);
    // Needs a shared_ptr to the model, which does not exist while the constructor runs.
    model->m_dataProvider->setUiCallback(model);
    return model;
}

F2ViewLibListModel::F2ViewLibListModel(std::int32_t appId, std::string viewKey, std::string deviceModel)
    : m_appId(appId), m_viewKey(std::move(viewKey)), m_deviceModel(std::move(deviceModel)), m_dataProvider(ViewLibDataProvider::create()) {}

F2ViewLibListModel::~F2ViewLibListModel() {
    // The provider can outlive the model, since dataProvider() hands out shared ownership.
    if (m_dataProvider) m_dataProvider->setUiCallback({});
}

std::string F2ViewLibListModel::viewKeyFromLink(const std::string& link) {
    constexpr std::size_t kPrefix = 5;  // "view:"
    if (link.find("view:") == std::string::npos) return {};
    const auto semicolon = link.find(';');
    // A ";" before offset 5 would make the unsigned length below wrap around. "view:ABC;x" has its
    // ";" at 8 and gives the 3 characters "ABC"; "view:;" gives an empty key.
    if (semicolon == std::string::npos || semicolon < kPrefix) return {};
    return link.substr(kPrefix, semicolon - kPrefix);
}

void F2ViewLibListModel::setDataProvider(std::shared_ptr<ViewLibDataProvider> provider) {
    // Detached first, so that a replaced provider still held elsewhere no longer reports to this
    // model. A null replacement is accepted, and requestList then does nothing.
    if (m_dataProvider) m_dataProvider->setUiCallback({});
    m_dataProvider = std::move(provider);
    if (m_dataProvider) m_dataProvider->setUiCallback(weak_from_this());
}

void F2ViewLibListModel::requestList(bool force) {
    if (!m_dataProvider || m_dataProvider->loading()) return;
    // Cleared before the request starts: an answer delivered during the call would otherwise have
    // its flag wiped. The loading check comes earlier still, so a refused call leaves the flag as
    // it was.
    m_responseIsReady.store(false);
    m_dataProvider->startViewRequest(m_viewKey, m_appId, m_deviceModel, force ? 0 : kMaxCacheAge);
}

std::size_t F2ViewLibListModel::numberOfSections() const {
    if (!responseIsReady() || !m_tableData) return 0;
    return m_tableData->rowGroups().size();
}

std::pair<std::size_t, std::size_t> F2ViewLibListModel::sectionRange(std::size_t section) const {
    if (!m_tableData || section >= m_tableData->rowGroups().size()) return {0, 0};
    const auto& group = m_tableData->rowGroups()[section];
    const std::size_t rows = m_tableData->rows().size();
    if (!group || group->startRow() < 0 || group->numRows() <= 0) return {0, 0};
    const auto start = static_cast<std::size_t>(group->startRow());
    if (start >= rows) return {start, 0};
    // With 10 rows, a group starting at 8 with 5 rows gives {8, 2}; one starting at 12 has already
    // returned {12, 0}. As start is below rows here, the subtraction cannot wrap.
    return {start, std::min(static_cast<std::size_t>(group->numRows()), rows - start)};
}

std::size_t F2ViewLibListModel::numberOfRowsInSection(std::size_t section) const {
    if (!responseIsReady()) return 0;
    return sectionRange(section).second;
}

std::string F2ViewLibListModel::titleForSection(std::size_t section) const {
    if (!m_tableData || section >= m_tableData->rowGroups().size() || !m_tableData->rowGroups()[section]) return {};
    return m_tableData->rowGroups()[section]->name();
}

std::shared_ptr<Row> F2ViewLibListModel::rowAt(std::size_t section, std::size_t row) const {
    const auto [start, count] = sectionRange(section);
    // Also covers a missing table, for which sectionRange gives a count of 0.
    if (row >= count) return nullptr;
    return m_tableData->rows()[start + row];
}

std::string F2ViewLibListModel::titleForSection(std::size_t section, std::size_t row) const {
    const auto found = rowAt(section, row);
    if (!found || found->dataCellCount() <= 0) return {};
    const auto& cell = found->dataCells().front();
    return cell ? cell->displayString() : std::string();
}

std::optional<std::string> F2ViewLibListModel::viewKeyForSection(std::size_t section, std::size_t row) const {
    if (section >= numberOfSections() || row >= numberOfRowsInSection(section)) return std::nullopt;
    const auto found = rowAt(section, row);
    // A row that exists but has no usable link gives an empty string, which callers can tell from
    // the nullopt of a position outside the list.
    return found ? viewKeyFromLink(found->link()) : std::string();
}

std::shared_ptr<Row> F2ViewLibListModel::rowPtrForSection(std::size_t section, std::size_t row) const { return rowAt(section, row); }

std::optional<F2ViewLibListModel::IndexPath> F2ViewLibListModel::indexPathForViewKey(const std::string& viewKey) const {
    const auto sections = numberOfSections();
    for (std::size_t s = 0; s < sections; ++s) {
        const auto rows = numberOfRowsInSection(s);
        for (std::size_t r = 0; r < rows; ++r) {
            // An empty viewKey matches the first row without a usable link.
            if (viewKeyForSection(s, r) == viewKey) return IndexPath{s, r};
        }
    }
    return std::nullopt;
}

bool F2ViewLibListModel::isEmpty() const {
    if (!responseIsReady() || !m_tableData) return true;
    // Counts the table's rows, not the sections: rows that no group covers still make the list
    // non-empty.
    return m_tableData->rows().empty();
}

void F2ViewLibListModel::dataProviderLoadedViewData(ViewLibDataProvider&, const std::shared_ptr<ViewData>& viewData, double, bool) {
    // A reply without a usable first table changes nothing: the flag keeps its value and the
    // delegate is not told.
    if (!viewData || viewData->tableModels().empty() || !viewData->tableModels().front()) return;
    m_viewData = viewData;
    m_tableData = viewData->tableModels().front();
    // Set after the table and before the delegate is called, because the counts read 0 until the
    // flag is up.
    m_responseIsReady.store(true);
    if (auto observer = delegate()) observer->responseReady(*this);
}

void F2ViewLibListModel::dataProviderLoadingFailedWithType(ViewLibDataProvider&, std::int32_t, const std::string& reason) {
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "reason: %s", reason.c_str());
}
