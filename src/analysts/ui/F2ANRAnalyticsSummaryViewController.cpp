/*
 * Shows a short grid without a header or taps, fetched late and refreshed when its date changes.
 * Creation may leave out the grid request, and then the first scroll report sends it; one flag
 * shared by both steps keeps the request from going out twice. Layout answers pass through the
 * base class first and then reach a weakly held listener.
 */
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewController.h"

#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryProtocol.h"
#include "src/analysts/ui/F2ANRSummaryViewMarketData.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"
#include "src/theme/Components/F2ModalLoadingView.h"

std::shared_ptr<F2ANRAnalyticsSummaryViewController> F2ANRAnalyticsSummaryViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& layoutID, const std::string& gridID, bool requestGridData,
    const std::string& security) {
    auto summary = F2MonSvGridViewController::create<F2ANRAnalyticsSummaryViewController>(
        userContext, {.title = "", .componentID = "ANR", .security = security, .layoutID = layoutID, .gridID = gridID,
                      .requestGridData = requestGridData});
    // Starting the flag from the choice made at creation keeps onScrollViewAppear from asking
    // again for a grid that was already requested.
    summary->m_hasRequestedGridData = requestGridData;
    return summary;
}

void F2ANRAnalyticsSummaryViewController::onScrollViewAppear() {
    if (m_hasRequestedGridData) return;
    // Set before the request goes out, so a further scroll report returns early.
    m_hasRequestedGridData = true;
    requestGridData();
}

void F2ANRAnalyticsSummaryViewController::viewDidLayoutSubviews() {
    F2ANRMonSvViewController::viewDidLayoutSubviews();
    if (m_gridContainer) {
        auto frame = m_gridContainer->frame();
        frame.origin.y = kGridTop;
        m_gridContainer->setFrame(frame);
    }
    // Done on each layout pass, so a grid view or header that arrives later is stripped too; a
    // pass without a grid view does nothing here.
    if (auto grid = m_dataGrid->gridView()) {
        if (grid->gridHeaderView()) grid->setGridHeaderView(nullptr);
        grid->setUserInteractionEnabled(false);
    }
}

void F2ANRAnalyticsSummaryViewController::showLoadingView() {
    if (auto grid = m_dataGrid->gridView()) grid->setHidden(true);
    if (m_modalLoadingView && isViewLoaded()) m_modalLoadingView->showLoadingInView(view(), kLoadingText, true);
}

void F2ANRAnalyticsSummaryViewController::setAsOfDateOption(platform::Date date) {
    F2MonSvOption option("as_of_date", F2MonSvOptionValueTypeDate, {platform::Value(date)});
    // Taken before updateUserOptions, so the comparison below sees the options as they were and
    // not the date just set.
    const auto current = gridOptions();
    updateUserOptions({option});
    if (current.empty() || !current.front().isEqual(option)) refresh(true);
}

void F2ANRAnalyticsSummaryViewController::didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                                          const std::optional<std::string>& gridID,
                                                                          const std::optional<std::string>& gridName,
                                                                          const std::vector<F2MonSvOption>& options,
                                                                          platform::Date requestDate) {
    F2ANRMonSvViewController::didGetLayoutDetailsWithGridData(gridData, gridID, gridName, options, requestDate);
    // The listener is held weakly: once it is gone delegate() gives null and the options go no
    // further.
    if (auto listener = delegate()) listener->didGetOptions(options);
}

std::shared_ptr<F2ANRMarketViewData> F2ANRAnalyticsSummaryViewController::makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) {
    return F2ANRSummaryViewMarketData::create(gridData);
}
