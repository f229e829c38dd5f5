#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/markets/MarketData/F2MarketViewDataMaker.h"
#include "src/markets/MonSv/CachedGridDetails.h"
#include "src/markets/MonSv/ComponentDetails.h"
#include "src/markets/MonSv/F2MonSvCoreServiceDelegate.h"
#include "src/markets/MonSv/LayoutDetails.h"

class F2DataRequester;
class F2MonSvCoreDelegate;
class F2MonSvCoreService;
class F2MonSvOptionDefList;

// The model behind one monitor-service grid screen, for one component and optionally one
// security: the component's layout tree and option definitions, the current layout with its grid
// tree and options, and a cache of the 4 grids received last. It accepts only answers that match
// what it asked for last and reports to its delegate on the main thread, in arrival order.
//
// Answers are read on the requester's thread under the core's locks (the core's own for the
// layouts and requested ids, the cache's for the cache); every delegate call is then queued to
// the main queue. docs/markets.md.
class F2MonSvCore : public F2MonSvCoreServiceDelegate, public std::enable_shared_from_this<F2MonSvCore> {
public:
    static std::shared_ptr<F2MonSvCore> create(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                               std::weak_ptr<F2MonSvCoreDelegate> delegate, std::string componentID,
                                               std::optional<std::string> security);
    ~F2MonSvCore() override;

    void requestLayouts();
    void requestLayoutDetails(const std::string& layoutID);
    // Force marks the request "fromAutoRefresh" false; any other request is a timed refresh.
    void requestGrid(const std::string& gridID, const std::vector<F2MonSvOption>& options, bool force);

    std::shared_ptr<F2MarketViewData> gridDataWithGridID(const std::string& gridID, const std::vector<F2MonSvOption>& options) const;
    std::optional<std::string> gridNameForID(const std::string& gridID) const;
    bool isValidGridID(const std::string& gridID) const;
    std::optional<std::string> layoutNameForID(const std::string& layoutID) const;
    bool isValidLayoutID(const std::string& layoutID) const;
    bool hasLayouts() const;

    std::vector<F2MonSvTreeNode::Node> layouts() const;
    std::optional<std::string> initialLayoutID() const;
    std::shared_ptr<const F2MonSvOptionDefList> optionDefs() const;
    std::vector<F2MonSvTreeNode::Node> grids() const;
    std::optional<std::string> currentLayoutID() const;
    std::vector<std::string> initialGridIDs() const;
    // A copy the caller may change freely.
    std::vector<F2MonSvOption> currentLayoutOptions() const;

    const std::string& componentID() const { return m_componentID; }
    std::optional<std::string> security() const;
    void setSecurity(std::optional<std::string> security);
    std::shared_ptr<F2MonSvCoreDelegate> delegate() const;
    void setDelegate(std::weak_ptr<F2MonSvCoreDelegate> delegate);
    // The grids in the cache, oldest first (for tests and diagnostics).
    std::vector<CachedGridDetails> cachedGrids() const;

    // The reply readers (also run by the fuzz target): invalid nodes and objects are left out.
    static std::optional<LayoutDetails> processLayoutDetails(const platform::Value& json);
    static std::vector<F2MonSvTreeNode::Node> processLayouts(const platform::Value& list);
    static std::vector<F2MonSvTreeNode::Node> processGrids(const platform::Value& list);
    static std::optional<GridDetails> processGridDetails(const platform::Value& json, const F2MarketViewDataMaker& maker);

    // F2MonSvCoreServiceDelegate (the requester's thread).
    void didGetLayoutsReponse(const platform::Value& layoutsResponse, const std::string& componentID,
                              platform::Date requestDate) override;
    void didGetLayoutDetailsResponse(const platform::Value& layoutDetailsResponse, const std::string& layoutID,
                                     platform::Date requestDate) override;
    void didGetGridDetailsReponse(const platform::Value& gridDetailsResponse, const std::string& gridID,
                                  const std::string& layoutID, const std::vector<F2MonSvOption>& options,
                                  platform::Date requestDate) override;
    void didNotGetLayoutsResponse() override;
    void didNotGetLayoutDetailsResponse() override;
    void didNotGetGridDetailsResponse(const std::string& gridID) override;
    void didEncounterError(const std::string& message, int failCode) override;

    void addGridToCache(const std::vector<std::shared_ptr<const GridDetails>>& grids, const std::optional<std::string>& layoutID,
                        const std::vector<F2MonSvOption>& options, bool clearCache);
    std::shared_ptr<const GridDetails> gridFromCacheWithGridID(const std::string& gridID, const std::string& layoutID,
                                                               const std::vector<F2MonSvOption>& options) const;
    void clearCachedGrids();

    static constexpr std::size_t kMaximumCachedGrids = 4;

private:
    F2MonSvCore(F2MarketViewDataMaker maker, std::string componentID, std::optional<std::string> security);
    std::vector<std::shared_ptr<const GridDetails>> processInitialGrids(const platform::Value& layoutDetails) const;
    std::optional<std::string> gridNameLocked(const std::string& gridID) const;
    // Runs `call` with the delegate on the main queue, after every call queued before it.
    void onMain(std::function<void(F2MonSvCoreDelegate&)> call);

    const F2MarketViewDataMaker m_maker;
    const std::string m_componentID;
    std::shared_ptr<F2MonSvCoreService> m_service;

    mutable std::mutex coreMutex_;  // guards the layouts, the requested ids, the security and the delegate
    std::shared_ptr<const ComponentDetails> m_componentDetails;
    std::shared_ptr<const LayoutDetails> m_currentLayout;
    std::optional<std::string> m_requestedGridID;
    std::optional<std::string> m_requestedGridLayoutID;
    std::optional<std::string> m_requestedLayoutID;
    std::optional<std::string> m_security;
    std::weak_ptr<F2MonSvCoreDelegate> m_delegate;

    mutable std::mutex cacheMutex_;  // guards m_cachedGrids
    std::vector<CachedGridDetails> m_cachedGrids;
};
