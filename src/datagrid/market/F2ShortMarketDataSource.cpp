/*
 * Cuts the row lists of a market view down to a small layout before the base data source receives
 * them, and translates changed-cell paths into that layout. setRows runs one of the two static
 * cuts, records in placements_ where the rows of each incoming section went, and hands the result
 * to F2MarketDataSource::setRows. shownChangedCells reads the same table, so its answers fit only
 * the rows last given to setRows.
 */
#include "src/datagrid/market/F2ShortMarketDataSource.h"

#include <algorithm>

F2ShortMarketDataSource::F2ShortMarketDataSource(const Passkey&, std::weak_ptr<F2MarketDataSourceDelegate> delegate)
    : F2MarketDataSource(Subclass{}, std::move(delegate)) {}

std::shared_ptr<F2ShortMarketDataSource> F2ShortMarketDataSource::create(
    const std::string& viewKey, std::int32_t appId, std::weak_ptr<F2MarketDataSourceDelegate> delegate,
    Parameters parameters) {
    // The constructor is public so that make_shared can call it, but only this class can make a
    // Passkey, so outside callers have to go through create and its setUp.
    auto dataSource = std::make_shared<F2ShortMarketDataSource>(Passkey{}, std::move(delegate));
    dataSource->setUp(viewKey, appId, std::move(parameters));
    dataSource->refreshData();
    return dataSource;
}

F2MarketsRawData::RowLists F2ShortMarketDataSource::concatanateRowData(const F2MarketsRawData::RowLists& rows,
                                                                       std::uint32_t limit) {
    // No sections in gives no section out, while sections that are all empty still give one empty
    // section.
    if (rows.empty()) return {};
    F2MarketsRawData::RowList joined;
    for (const auto& section : rows) {
        // joined never grows past limit, so this unsigned difference cannot wrap. With a limit of
        // 10 and sections of 4, 5 and 6 rows, room is 10, 6 and 1, and the third section gives one
        // row.
        const std::size_t room = limit - joined.size();
        if (section.size() > room) {
            joined.insert(joined.end(), section.begin(), section.begin() + static_cast<std::ptrdiff_t>(room));
            break;
        }
        joined.insert(joined.end(), section.begin(), section.end());
    }
    return {joined};
}

F2MarketsRawData::RowLists F2ShortMarketDataSource::limitRows(const F2MarketsRawData::RowLists& rows,
                                                              std::uint32_t totalLimit, std::uint32_t maxSections,
                                                              std::uint32_t maxRowsInSection) {
    F2MarketsRawData::RowLists result;
    if (rows.empty() || maxSections == 0) return result;
    std::size_t taken = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& section = rows[index];
        const std::size_t allowed = totalLimit > taken ? totalLimit - taken : 0;
        // With a total of 10, at most 4 rows per section and sections of 6, 3 and 9 rows, n is 4,
        // 3 and 3.
        const std::size_t n = std::min({section.size(), static_cast<std::size_t>(maxRowsInSection), allowed});
        // An empty section is kept and uses up one of maxSections, so a section has the same index
        // in the result as in rows. setRows relies on this for placements_.
        result.emplace_back(section.begin(), section.begin() + static_cast<std::ptrdiff_t>(n));
        taken += n;
        // Tested after the section is added, so a totalLimit of 0 still gives one empty section.
        if (taken >= totalLimit || result.size() >= maxSections) break;
    }
    return result;
}

void F2ShortMarketDataSource::setRows(const F2MarketsRawData::RowLists& rows,
                                      const F2MarketsRawData::Sections& sections) {
    F2MarketsRawData::RowLists cut;
    // Every incoming section gets an entry. One that is cut away keeps rows at 0, which
    // shownChangedCells takes as not shown.
    placements_.assign(rows.size(), Placement{});
    if (concatenateSections_) {
        // The joined section has to respect both limits, hence the smaller one; maxSections_ plays
        // no part here.
        cut = concatanateRowData(rows, std::min(maxRowsPerSection_, maxRows_));
        std::size_t offset = 0;
        const std::size_t shown = cut.empty() ? 0 : cut.front().size();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            // The inner min keeps the subtraction from wrapping. Sections of 4, 5 and 6 rows under
            // a limit of 10 get the placements {0, 0, 4}, {0, 4, 5} and {0, 9, 1}.
            const std::size_t taken = std::min(rows[index].size(), shown - std::min(shown, offset));
            placements_[index] = Placement{0, offset, taken};
            offset += taken;
        }
    } else {
        cut = limitRows(rows, maxRows_, maxSections_, maxRowsPerSection_);
        for (std::size_t index = 0; index < cut.size(); ++index) placements_[index] = Placement{index, 0, cut[index].size()};
    }
    // Descriptions are matched by position and either list may be the shorter one. Joined rows
    // keep just the first description.
    const std::size_t kept = std::min(cut.size(), sections.size());
    F2MarketDataSource::setRows(cut, F2MarketsRawData::Sections(sections.begin(),
                                                                sections.begin() + static_cast<std::ptrdiff_t>(kept)));
}

const F2MarketDataSource::ChangedCells& F2ShortMarketDataSource::shownChangedCells(const ChangedCells& changedCells,
                                                                                ChangedCells& shown) const {
    // Cleared before changedCells is read, so the two arguments must be different objects. An
    // unset result asks for a full reload; a set but empty list says that no changed cell is
    // shown.
    shown.reset();
    if (!changedCells) return shown;
    std::vector<platform::ui::IndexPath> paths;
    for (const auto& path : *changedCells) {
        if (path.length() < 3) return shown;  // not a cell path: reload everything
        const std::size_t section = path.indexAt(0);
        const std::size_t row = path.indexAt(1);
        if (section >= placements_.size() || row >= placements_[section].rows) continue;  // not shown
        const Placement& placement = placements_[section];
        // With 4 rows joined ahead of it, row 2 of section 1 becomes row 6 of section 0.
        paths.push_back(platform::ui::IndexPath{placement.section, placement.firstRow + row, path.indexAt(2)});
    }
    shown = std::move(paths);
    return shown;
}
