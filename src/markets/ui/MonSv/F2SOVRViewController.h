#pragma once

#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

class F2MonSvOptionDef;
class F2MonSvOptionDefList;

// Sovereign Risk: settings and views (no toggle); its settings are the "history" item list alone.
// A screen carrying user options (a linked one) asks for its preferred grid with them instead of
// showing the layout's own grid; a link within SOVR opens another SOVR screen with them.
class F2SOVRViewController : public F2MonSvGridViewController {
public:
    using F2MonSvGridViewController::F2MonSvGridViewController;

    const F2MonSvOptionDef* historicalRangeOptionDef() const;
    void onSettings(const std::shared_ptr<platform::Object>& sender) override;
    bool shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;
    void didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;
    void didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                        const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                        platform::Date requestDate) override;
    void performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                 const std::string& gridID, const std::string& title) override;

private:
    void enableRightButton();
    std::shared_ptr<const F2MonSvOptionDefList> m_historyDefs;  // keeps the definition the settings show alive
};
