/*
 * Supplies the default answers for the questions a data source may leave alone, so a subclass
 * needs to write only the pure virtual ones. The defaults fall into two kinds: plain values that
 * can be used directly, and an empty optional or null pointer that leaves the choice to the
 * caller.
 */
#include "src/datagrid/gridview/F2GridViewDataSource.h"

#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridTunables.h"

double F2GridViewDataSource::heightForRow(F2GridView&, std::size_t, std::size_t) { return kF2GridTunableDataRowHeght; }

std::size_t F2GridViewDataSource::numberOfSectionsInGridView(F2GridView&) { return 1; }

double F2GridViewDataSource::heightForSectionHeader(F2GridView&, std::size_t) { return 0; }

// Null means the section has no header, so the default height of 0 goes with it.
std::shared_ptr<platform::ui::View> F2GridViewDataSource::headerViewForSection(F2GridView&, std::size_t) {
    return nullptr;
}

void F2GridViewDataSource::updateCell(F2GridView&, F2GridViewCell&, const platform::ui::IndexPath&) {}

std::optional<platform::ui::TextAlignment> F2GridViewDataSource::textAlignmentForColumn(std::size_t) {
    return std::nullopt;
}

// F2MarketDataHeader reads a missing answer as 0 rows and then builds no titles.
std::optional<std::size_t> F2GridViewDataSource::numberOfHeaderRows() { return std::nullopt; }

std::optional<std::size_t> F2GridViewDataSource::numberOfHeaderColumnsInRow(std::size_t) { return std::nullopt; }

std::optional<double> F2GridViewDataSource::heightForHeaderRow(F2GridView&, std::size_t) { return std::nullopt; }

// F2MarketDataHeader turns a missing width into 0, which gives a title without width.
std::optional<double> F2GridViewDataSource::widthForHeaderColumn(F2GridView&, std::size_t, std::size_t) {
    return std::nullopt;
}

std::shared_ptr<F2TableGridHeaderCell> F2GridViewDataSource::cellForHeaderColumn(F2GridView&, std::size_t,
                                                                                  std::size_t) {
    return nullptr;
}

void F2GridViewDataSource::didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell&) {}

bool F2GridViewDataSource::shouldSelectHeaderCell(F2GridView&, F2TableGridHeaderCell&) { return true; }

std::optional<std::string> F2GridViewDataSource::textForHeaderColumn(std::size_t, std::size_t) { return std::nullopt; }

bool F2GridViewDataSource::isGroupComponentInColumn(std::size_t, std::size_t) { return false; }

// F2MarketDataHeader treats a missing answer as visible, so only an explicit false hides a row.
std::optional<bool> F2GridViewDataSource::isVisibleHeaderRow(std::size_t) { return std::nullopt; }

bool F2GridViewDataSource::gridVIewCellShouldSpill(F2GridView&, std::size_t, std::size_t, std::size_t) { return false; }
