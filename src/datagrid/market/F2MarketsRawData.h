#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"
#include "src/foundation/kxcpplib/viewlib/Parameter.h"

class F2MarketDataSection;
class F2MarketsRawDataDelegate;
class Row;
class ViewData;
class ViewLibDataProvider;

// The data behind one server-defined view (a view key under an application id: 117 market
// views, 144 monitors): asks the view-library provider for it, supplies the parameter values,
// lays the rows out in sections, sorts them, and compares each load with the previous one cell by
// cell so that the grid redraws only what changed. Main thread only.
class F2MarketsRawData : public ViewLibDataProviderUICallback,
                         public std::enable_shared_from_this<F2MarketsRawData> {
public:
    using RowList = std::vector<std::shared_ptr<Row>>;
    using RowLists = std::vector<RowList>;
    using Sections = std::vector<std::shared_ptr<F2MarketDataSection>>;
    using ChangedCells = std::optional<std::vector<platform::ui::IndexPath>>;

    static std::shared_ptr<F2MarketsRawData> create(const std::string& viewKey, std::int32_t appId);
    // `initialParameters`: values (by parameter key) applied until the parameters are set once.
    static std::shared_ptr<F2MarketsRawData> create(const std::string& viewKey, std::int32_t appId,
                                                    std::map<std::string, std::string> initialParameters);
    ~F2MarketsRawData() override;

    void reloadData() { reloadDataClearingOldData(false); }
    // With `clearOldData` the next load counts as a first one (everything redrawn).
    void reloadDataClearingOldData(bool clearOldData);

    // Replaces the parameters and drops the initial values; does not reload.
    void setParameters(ParameterList parameters);
    const ParameterList& parameters() const { return parameters_; }

    // Stores the options; with view data present the row lists are rebuilt at once (sections
    // stay, the delegate is not told).
    void setSortOptions(GridSortOptions options);
    const GridSortOptions& sortOptions() const { return sortOptions_; }

    const RowLists& rows() const { return rows_; }
    // While the delegate hears of a reply: the rows it replaced, those the changed cells were
    // found against. Empty otherwise.
    const RowLists& replacedRows() const { return replacedRows_; }
    // None until the first load.
    const std::optional<Sections>& sections() const { return sections_; }
    const std::shared_ptr<ViewData>& viewData() const { return viewData_; }
    const std::string& viewKey() const { return viewKey_; }
    std::int32_t appId() const { return appId_; }
    const std::shared_ptr<ViewLibDataProvider>& dataProvider() const { return dataProvider_; }

    std::shared_ptr<F2MarketsRawDataDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MarketsRawDataDelegate> delegate) { delegate_ = std::move(delegate); }

    // The layout steps, open for the screens and tests.
    static RowLists sort(const ViewData& viewData, GridSortOptions options);
    static Sections sectionFromViewData(const ViewData& viewData);
    // The paths of the cells whose display text differs; none when the layout differs.
    // `expected`: about how many there will be (room is made for them at once).
    static ChangedCells dataDiffFrom(const RowLists& oldRows, const RowLists& newRows, std::size_t expected = 0);

    // ViewLibDataProviderUICallback
    void dataProviderLoadedViewData(ViewLibDataProvider& provider, const std::shared_ptr<ViewData>& viewData,
                                    double timestamp, bool transactionComplete) override;
    void dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type,
                                           const std::string& reason) override;
    void provideArgumentsForParameters(ParameterList& parameters) override;

    struct Passkey;
    F2MarketsRawData(const Passkey&, std::string viewKey, std::int32_t appId,
                     std::map<std::string, std::string> initialParameters);

private:
    const std::string viewKey_;
    const std::int32_t appId_;
    std::shared_ptr<ViewLibDataProvider> dataProvider_;
    std::map<std::string, std::string> initialParameters_;
    std::optional<Sections> sections_;
    std::shared_ptr<ViewData> viewData_;
    RowLists rows_;
    std::size_t lastChangedCount_ = 0;  // cells the last reply changed
    RowLists replacedRows_;
    GridSortOptions sortOptions_;
    ParameterList parameters_;
    std::weak_ptr<F2MarketsRawDataDelegate> delegate_;
};

struct F2MarketsRawData::Passkey {
private:
    Passkey() = default;
    friend class F2MarketsRawData;
};
