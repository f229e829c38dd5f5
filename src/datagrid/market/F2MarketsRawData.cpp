/*
 * Turns each reply of the view-library provider into sorted row lists and section descriptions,
 * and works out which cells changed since the previous reply. A reload only starts a request; the
 * result arrives later through the provider callbacks, which build the new state, compare it with
 * the old, swap it in and then tell the delegate. Rows and sections come from the same span walk,
 * so their indices match unless all rows are sorted as one list. The last view data is kept so
 * that a new sort order can be applied without another request.
 */
#include "src/datagrid/market/F2MarketsRawData.h"

#include <algorithm>
#include <utility>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/datagrid/datasources/RowComparator.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/datagrid/market/F2MarketsRawDataDelegate.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"

F2MarketsRawData::F2MarketsRawData(const Passkey&, std::string viewKey, std::int32_t appId,
                                   std::map<std::string, std::string> initialParameters)
    : viewKey_(std::move(viewKey)), appId_(appId), initialParameters_(std::move(initialParameters)) {}

std::shared_ptr<F2MarketsRawData> F2MarketsRawData::create(const std::string& viewKey, std::int32_t appId) {
    return create(viewKey, appId, {});
}

// The callback is registered here and not in the constructor because no shared pointer to the
// object exists until make_shared has returned.
std::shared_ptr<F2MarketsRawData> F2MarketsRawData::create(const std::string& viewKey, std::int32_t appId,
                                                           std::map<std::string, std::string> initialParameters) {
    auto rawData = std::make_shared<F2MarketsRawData>(Passkey{}, viewKey, appId, std::move(initialParameters));
    rawData->dataProvider_ = ViewLibDataProvider::create();
    rawData->dataProvider_->setUiCallback(rawData);
    return rawData;
}

// The provider is handed out as a shared pointer and may outlive this object, so the callback is
// taken back first.
F2MarketsRawData::~F2MarketsRawData() {
    if (dataProvider_) dataProvider_->setUiCallback({});
}

// Emptying the rows is what makes the next reply a full redraw: dataDiffFrom answers none when the
// old side is empty. The sections become an empty list, not none, and without view data
// setSortOptions only stores its options until a reply arrives.
void F2MarketsRawData::reloadDataClearingOldData(bool clearOldData) {
    if (clearOldData) {
        rows_.clear();
        sections_ = Sections{};
        viewData_.reset();
    }
    dataProvider_->startViewRequest(viewKey_, appId_, platform::Device::current().model(), 0);
}

void F2MarketsRawData::setParameters(ParameterList parameters) {
    parameters_ = std::move(parameters);
    // Initial values are applied last in provideArgumentsForParameters, so any left here would
    // overwrite the parameters just set.
    initialParameters_.clear();
}

void F2MarketsRawData::setSortOptions(GridSortOptions options) {
    sortOptions_ = options;
    if (viewData_) rows_ = sort(*viewData_, sortOptions_);
}

void F2MarketsRawData::provideArgumentsForParameters(ParameterList& parameters) {
    for (auto& entry : parameters) {
        if (!entry) continue;
        // The key is copied because the entry it came from may be replaced inside the loop. With
        // duplicate keys in the stored parameters, the last one wins.
        const std::string key = entry->key();
        for (const auto& set : parameters_) {
            if (set && set->key() == key) entry = set;
        }
        if (auto initial = initialParameters_.find(key); initial != initialParameters_.end()) {
            entry->setCurrentValue(initial->second);
        }
    }
}

namespace {

// One row list of the layout: rows [start, end) of all tables' rows in order, and the row group it
// shows (none for a run of rows outside the groups).
struct MarketRawDataSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    std::shared_ptr<RowGroup> group;
};

// The layout of the rows of all tables: the groups in order with the runs of rows between them
// and after the last. Starts count from each table's first row; groups are clipped to the rows
// there are and to the end of the previous group, so a server's overlapping or overlong group
// cannot index outside the rows. Rows and section descriptions both follow this one walk.
std::vector<MarketRawDataSpan> marketRawDataSpans(const ViewData& viewData, std::size_t& total) {
    std::vector<MarketRawDataSpan> spans;
    total = 0;
    std::size_t position = 0;
    for (const auto& table : viewData.tableModels()) {
        if (!table) continue;
        const auto tableStart = static_cast<long long>(total);
        total += table->rows().size();
        // Example: one table of 10 rows with groups at start 2, count 3 and start 4, count 4. The
        // first gives [0,2) without a group and [2,5). The second is pushed to start at 5 and
        // keeps its count, giving [5,9); the row left over becomes [9,10). The arithmetic is
        // signed so that a negative start is clamped instead of wrapping, and a negative count
        // gives an empty span.
        for (const auto& group : table->rowGroups()) {
            const auto start = static_cast<std::size_t>(
                std::clamp<long long>(tableStart + group->startRow(), static_cast<long long>(position),
                                      static_cast<long long>(total)));
            const auto end = static_cast<std::size_t>(std::clamp<long long>(
                static_cast<long long>(start) + std::max(group->numRows(), 0), static_cast<long long>(start),
                static_cast<long long>(total)));
            if (start != position) spans.push_back({position, start, nullptr});
            spans.push_back({start, end, group});
            position = end;
        }
    }
    // Without any group the result stays empty even when there are rows; both callers test for
    // that and treat the view as one list.
    if (position < total && !spans.empty()) spans.push_back({position, total, nullptr});
    return spans;
}

}  // namespace

// Always returns at least one list: a view with no rows gives a single empty list, while
// sectionFromViewData gives no section for it. The lists share the Row objects with the view data,
// so sorting moves pointers only and leaves the server's order intact for a later re-sort.
F2MarketsRawData::RowLists F2MarketsRawData::sort(const ViewData& viewData, GridSortOptions options) {
    RowList flat;
    for (const auto& table : viewData.tableModels()) {
        if (table) flat.insert(flat.end(), table->rows().begin(), table->rows().end());
    }
    std::size_t total = 0;
    const auto spans = marketRawDataSpans(viewData, total);
    RowLists lists;
    if (options.sortOption == GridSortOptionAllRows || spans.empty()) {
        lists.push_back(std::move(flat));
    } else {
        for (const auto& span : spans) {
            lists.emplace_back(flat.begin() + static_cast<std::ptrdiff_t>(span.start),
                               flat.begin() + static_cast<std::ptrdiff_t>(span.end));
        }
    }
    if (options.sortOption != GridSortOptionNone) {
        const RowComparator comparator(options);
        for (auto& list : lists) std::sort(list.begin(), list.end(), comparator);
    }
    return lists;
}

F2MarketsRawData::Sections F2MarketsRawData::sectionFromViewData(const ViewData& viewData) {
    std::size_t total = 0;
    const auto spans = marketRawDataSpans(viewData, total);
    Sections sections;
    if (spans.empty()) {
        // No row groups: one list of every row, described when there are rows.
        if (total > 0) sections.push_back(F2MarketDataSection::create(std::nullopt, std::nullopt, false));
        return sections;
    }
    for (const auto& span : spans) {
        if (span.group) sections.push_back(F2MarketDataSection::create(span.group->name(), span.group->link(), true));
        else sections.push_back(F2MarketDataSection::create(std::nullopt, std::nullopt, false));
    }
    return sections;
}

// Rows are compared by position, not identity, so two rows that swap places report their differing
// cells at both positions. An empty result means nothing changed, unlike none. All list sizes are
// checked before the walk, which then indexes both sides alike.
F2MarketsRawData::ChangedCells F2MarketsRawData::dataDiffFrom(const RowLists& oldRows, const RowLists& newRows,
                                                             std::size_t expected) {
    if (oldRows.empty() || newRows.empty() || oldRows.size() != newRows.size()) return std::nullopt;
    for (std::size_t list = 0; list < oldRows.size(); ++list) {
        if (oldRows[list].size() != newRows[list].size()) return std::nullopt;
    }
    std::vector<platform::ui::IndexPath> changed;
    changed.reserve(expected);
    std::vector<int> columns;
    for (std::size_t list = 0; list < oldRows.size(); ++list) {
        for (std::size_t row = 0; row < oldRows[list].size(); ++row) {
            const Row& before = *oldRows[list][row];
            const Row& after = *newRows[list][row];
            // A differing cell count drops the paths gathered so far, since the whole grid has to
            // be redrawn anyway.
            if (before.dataCellCount() != after.dataCellCount()) return std::nullopt;
            // The texts as read: a reply's rows make their cells only where they are shown.
            columns.resize(static_cast<std::size_t>(after.dataCellCount()));
            const std::size_t differing = before.differingCells(after, columns.data());
            for (std::size_t i = 0; i < differing; ++i)
                changed.push_back(platform::ui::IndexPath{list, row, static_cast<std::size_t>(columns[i])});
        }
    }
    return changed;
}

// A null reply changes nothing and tells nobody. Otherwise the comparison must come before the
// swap, while rows_ still holds the previous reply.
void F2MarketsRawData::dataProviderLoadedViewData(ViewLibDataProvider&, const std::shared_ptr<ViewData>& viewData,
                                                  double timestamp, bool transactionComplete) {
    if (!viewData) return;
    RowLists newRows = sort(*viewData, sortOptions_);
    Sections newSections = sectionFromViewData(*viewData);
    // About as many cells change as at the last reply.
    ChangedCells changed = dataDiffFrom(rows_, newRows, lastChangedCount_ + lastChangedCount_ / 8);
    lastChangedCount_ = changed ? changed->size() : 0;
    const platform::Date requestTime{timestamp};
    const Sections& oldSections = sections_ ? *sections_ : Sections{};
    bool sameSections = oldSections.size() == newSections.size();
    for (std::size_t i = 0; sameSections && i < newSections.size(); ++i) {
        sameSections = newSections[i]->isEqual(*oldSections[i]);
    }
    // Cell paths cannot express a changed section, so any difference there asks for a full redraw
    // even if the cell texts match.
    if (!sameSections) changed.reset();

    replacedRows_ = std::exchange(rows_, std::move(newRows));
    viewData_ = viewData;
    sections_ = std::move(newSections);

    // Keeps this object alive if the delegate lets go of its last owner during a call; members are
    // still used afterwards.
    auto self = shared_from_this();
    // Run before this returns (here or on the main thread while this one waits): the changed
    // cells, thousands in a large view, are not copied.
    const auto tellUpdated = [self, &changed, requestTime] {
        if (auto delegate = self->delegate()) delegate->marketDataUpdatedDataCells(*self, changed, requestTime);
    };
    // A sync onto the main queue from the main thread would wait for itself, so there the call is
    // made directly.
    if (platform::isMainThread()) tellUpdated();
    else platform::dispatch::Queue::main()->sync(tellUpdated);
    replacedRows_.clear();

    // The delegate is looked up again because the update call may have replaced or released it.
    if (auto delegate = self->delegate()) {
        if (transactionComplete) delegate->marketDataRequestCompeletedWithTimestamp(*self, requestTime);
        else delegate->marketDataRequestCachedWithTimestamp(*self, requestTime);
    }
}

// Rows are left alone, so the next successful reply is compared with the last one that loaded.
void F2MarketsRawData::dataProviderLoadingFailedWithType(ViewLibDataProvider&, std::int32_t type,
                                                         const std::string& reason) {
    if (auto delegate = this->delegate()) delegate->marketDataRequestFailedWithError(*this, platform::Error(reason, type));
}
