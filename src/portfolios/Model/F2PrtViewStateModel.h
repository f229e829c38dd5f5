#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"

class F2PrtViewStateModelDelegate;
class PrtViewState;
class TableDataModel;
class ViewData;
class ViewLibDataProvider;

// Fetches one portfolio, named by its view key, from the view library (application 154) and keeps
// what came back: the reply, its first table and the view state that interprets it. Remembers the
// benchmark the user asked for and the portfolio's default benchmark (the first reply's), closes
// the portfolio's server session on demand and sorts the positions after each reply. Main thread.
class F2PrtViewStateModel : public ViewLibDataProviderUICallback, public std::enable_shared_from_this<F2PrtViewStateModel> {
public:
    static constexpr std::int32_t kAppId = 154;
    static constexpr int kDefaultMaxCacheAge = 60;

    // `deviceModel` goes with every request (the device's model name).
    static std::shared_ptr<F2PrtViewStateModel> create(const std::string& viewKey, const std::string& deviceModel);
    F2PrtViewStateModel(std::string viewKey, std::string deviceModel);
    // Closes the session first; no callback reaches the model after that.
    ~F2PrtViewStateModel() override;

    // Nothing while the provider is still loading. The first request asks without parameters; later
    // ones with a copy of the held reply's (timestamp cleared, session kept, the requested benchmark).
    void refresh(bool force = false);
    // Sent with every request after the first reply; a benchmark set before it is dropped.
    void setBenchmarkToRequest(const std::string& benchmarkLid, const std::string& benchmarkName);
    void defaultBenchmarkLid(std::string& lid, std::string& name) const;
    void sortHoldings();
    void sortHoldingsByColumn(const std::string& columnDescription, bool descending);
    // Closes the server session when a reply named one; the next request starts a new one.
    void cleanupSession();

    const std::shared_ptr<PrtViewState>& viewState() const { return m_viewState; }
    const std::shared_ptr<TableDataModel>& tableDataModel() const { return m_tableDataModel; }
    const std::shared_ptr<ViewData>& viewData() const { return m_viewData; }
    const std::string& viewKey() const { return m_viewKey; }
    void setDelegate(std::weak_ptr<F2PrtViewStateModelDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<F2PrtViewStateModelDelegate> delegate() const { return m_delegate.lock(); }
    const std::shared_ptr<ViewLibDataProvider>& dataProvider() const { return m_dataProvider; }
    // Tests hand in a provider of their own; the model becomes its callback.
    void setDataProvider(std::shared_ptr<ViewLibDataProvider> provider);
    int maxCacheAge() const { return m_maxCacheAge; }
    void setMaxCacheAge(int seconds) { m_maxCacheAge = seconds; }
    const std::optional<std::string>& sortHoldingsColumn() const { return m_sortHoldingsColumn; }
    void setSortHoldingsColumn(std::optional<std::string> column) { m_sortHoldingsColumn = std::move(column); }
    bool sortHoldingsDescending() const { return m_sortHoldingsDescending; }
    void setSortHoldingsDescending(bool descending) { m_sortHoldingsDescending = descending; }

    void dataProviderLoadedViewData(ViewLibDataProvider& provider, const std::shared_ptr<ViewData>& viewData, double timestamp,
                                    bool transactionComplete) override;
    void dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type, const std::string& reason) override;

private:
    std::string m_viewKey;
    std::string m_deviceModel;
    std::weak_ptr<F2PrtViewStateModelDelegate> m_delegate;
    std::shared_ptr<ViewLibDataProvider> m_dataProvider;
    int m_maxCacheAge = kDefaultMaxCacheAge;
    std::optional<std::string> m_sortHoldingsColumn;
    bool m_sortHoldingsDescending = false;
    std::shared_ptr<PrtViewState> m_viewState;
    std::shared_ptr<ViewData> m_viewData;
    std::shared_ptr<TableDataModel> m_tableDataModel;
    std::string m_defaultBenchmarkLid, m_defaultBenchmarkName;
    std::string m_benchmarkLidToRequest, m_benchmarkNameToRequest;
    bool m_receivedDefaultBenchmark = false;
    bool m_isRequestBenchmarkSet = false;
};
