// Fuzz target for the portfolio view: a view-and-data reply as the view provider receives it, read
// into a view, then interpreted as the portfolio screens do (view state, level and all-positions
// tables, row tree, heat map, sorting). The displayable rows must stay a subsequence of the table.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Model/F2PRTDataSource.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"

// Runs the whole interpretation twice over the same view and the same model, once for each
// hideZero value, so the second pass starts from whatever the first left behind. Refused input
// returns 0; a broken rule aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ViewLibResponse response(nullptr, true);
    try {
        // Only KXException counts as a refusal. Another exception type leaves the function and
        // ends the run as a failure.
        response.initWithPayload(reinterpret_cast<const char*>(data), size, "TrSv");
    } catch (const KXException&) {
        return 0;
    }
    const auto& view = response.viewData();
    if (!view) return 0;
    auto model = F2PrtViewStateModel::create("PRT FUZZ", "Linux");
    for (const bool hideZero : {false, true}) {
        // Set before the load because the check below reads displayableRows_ straight after it,
        // ahead of the explicit computeDisplayableRows calls.
        model->viewState()->hideZeroDataRows_ = hideZero;
        model->dataProviderLoadedViewData(*model->dataProvider(), view, 0, true);
        const auto& state = *model->viewState();
        if (model->tableDataModel()) {
            const auto& rows = model->tableDataModel()->rows();
            std::size_t at = 0;
            for (const auto& shown : state.displayableRows_) {
                while (at < rows.size() && rows[at] != shown) ++at;
                if (at == rows.size()) std::abort();  // not a subsequence
                // Steps past the match, so one table entry cannot account for a row shown twice.
                ++at;
            }
        }
        // Leaves mode_ at 1 for the calls below.
        for (std::int32_t mode = 0; mode < 2; ++mode) {
            model->viewState()->mode_ = mode;
            model->viewState()->computeDisplayableRows();
        }
        // The indexes are not limited to the view's size, so a small or empty view is also asked
        // about rows and columns it does not have.
        for (std::size_t i = 0; i < 4; ++i) (void)state.isSelectableNonSecurityRow(i), (void)state.isDisplayableColumnIndex(i);
        model->sortHoldingsByColumn("Market Value", true);
        (void)F2PRTDataSource::holdingsTableFromViewState(*model);
        (void)F2PRTDataSource::holdingsSectionFromViewState(*model);
        (void)F2PRTDataSource::prtTableFromViewState(*model);
        (void)F2PRTDataSource::prtTableFromViewState(*model, 2);
        (void)F2PRTDataSource::rowsFromViewState(*model, 1);
        const auto root = F2PRTDataSource::prtNodeFromViewState(*model);
        (void)F2PRTDataSource::pieModelFromPrtNode(root);
        // A view may give no tree. The pie reader above gets the root before this test, so it has
        // to accept null.
        if (root) {
            root->sortChildrenUsingComparator([](const auto& a, const auto& b) { return F2PRTRowWrapper::compareRow(a, b, {1, 1, 3}); });
            (void)root->childMktValue();
            (void)root->childLeafNodeCount();
        }
        for (const auto& row : state.holdings_) (void)F2PRTDataSource::securityForRow(row);
    }
    return 0;
}
