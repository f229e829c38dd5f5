#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/markets/Markets/F2MarketMonitor.h"
#include "src/markets/MonSv/F2MonSvComponentServiceDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class CocoaTransactionResult;
class CocoaTransactionCallback;
class F2DataRequester;
class F2MonSvComponentService;
class ListGroupedMonitorsRequest;
class ListGroupedMonitorsResponse;
class F2MarketMonitorsListModel;

using F2MarketMonitorGroups = std::vector<std::shared_ptr<const F2MarketMonitorGroup>>;
using F2MarketMonitorMap = std::map<std::string, std::shared_ptr<const F2MarketMonitor>>;

class F2MarketMonitorsListModelObserver {
public:
    virtual ~F2MarketMonitorsListModelObserver() = default;
    virtual void observedObjectDidChange(F2MarketMonitorsListModel& model) = 0;
};

class F2MarketsMonitorsListDatasourceDelegate {
public:
    virtual ~F2MarketsMonitorsListDatasourceDelegate() = default;
    virtual void didGetResponseWithGroups(F2MarketMonitorGroups groups, F2MarketMonitorMap monitors) = 0;
};

// The older grouped-monitors transaction, asked only when the monitor service gives nothing and
// nothing is known yet. A failure changes nothing and tells no one. Main thread.
class F2MarketsMonitorsListDatasource : public std::enable_shared_from_this<F2MarketsMonitorsListDatasource> {
public:
    static std::shared_ptr<F2MarketsMonitorsListDatasource> create(std::string deviceModel);
    ~F2MarketsMonitorsListDatasource();

    void refresh(bool force);
    void setDelegate(std::weak_ptr<F2MarketsMonitorsListDatasourceDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<ListGroupedMonitorsRequest>& request() const { return m_request; }
    void onTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);

    // The conversion of a reply into groups (kept even when empty) and the short-name map.
    static void convert(const ListGroupedMonitorsResponse& response, F2MarketMonitorGroups& groups, F2MarketMonitorMap& monitors);

private:
    F2MarketsMonitorsListDatasource() = default;
    std::shared_ptr<CocoaTransactionCallback> m_callback;
    std::shared_ptr<ListGroupedMonitorsRequest> m_request;
    std::shared_ptr<ListGroupedMonitorsResponse> m_response;
    std::weak_ptr<F2MarketsMonitorsListDatasourceDelegate> m_delegate;
};

// The Markets app's market monitors in named groups, from the monitor service's components (a
// member whose id starts "*LEGACY*", in any case, is a view-library view) or, when the service
// gives none and nothing is known yet, from the grouped-monitors transaction. New lists replace
// the old ones on the main thread, then every observer hears of it; a failure never empties them.
// docs/markets.md.
class F2MarketMonitorsListModel : public platform::Object,
                                  public TarvoTransportStateRunningObserver,
                                  public F2MonSvComponentServiceDelegate,
                                  public F2MarketsMonitorsListDatasourceDelegate {
public:
    // Asks the service at once.
    static std::shared_ptr<F2MarketMonitorsListModel> create(std::shared_ptr<F2DataRequester> requester, std::string deviceModel);
    ~F2MarketMonitorsListModel() override;

    void refresh(bool force);
    void runningStateDidStart() override { refresh(false); }

    // Not retained; an observer removes itself before it goes.
    void addObserver(F2MarketMonitorsListModelObserver* observer);
    void removeObserver(F2MarketMonitorsListModelObserver* observer);

    // Empty (not yet answered) until the first answer: `hasAnswered` tells the two apart.
    const F2MarketMonitorGroups& groups() const { return m_groups; }
    const F2MarketMonitorMap& monitors() const { return m_monitors; }
    bool hasAnswered() const { return m_answered; }
    std::shared_ptr<const F2MarketMonitorGroup> groupAtIndex(std::size_t index) const;
    std::shared_ptr<const F2MarketMonitor> monitorForDisplayName(const std::string& name) const;

    struct IndexPath {
        std::size_t section = 0;
        std::size_t row = 0;
        bool operator==(const IndexPath&) const = default;
    };
    std::optional<IndexPath> indexPathOfMonitor(const F2MarketMonitor* monitor) const;
    std::optional<IndexPath> indexPathOfMonitorByComponentId(const std::optional<std::string>& componentID) const;

    void didGetComponentsReponse(const platform::Value& componentsResponse) override;
    void didEncounterError(const std::string& message, int failCode) override;
    void didGetResponseWithGroups(F2MarketMonitorGroups groups, F2MarketMonitorMap monitors) override;

    const std::shared_ptr<F2MarketsMonitorsListDatasource>& legacyDataSource() const { return m_legacyDataSource; }

private:
    F2MarketMonitorsListModel() = default;
    std::weak_ptr<F2MarketMonitorsListModel> weakSelf();
    void didNotGetComponents();
    void apply(F2MarketMonitorGroups groups, F2MarketMonitorMap monitors);

    std::vector<F2MarketMonitorsListModelObserver*> m_observers;
    std::shared_ptr<F2MonSvComponentService> m_monsvComponentService;
    std::shared_ptr<F2MarketsMonitorsListDatasource> m_legacyDataSource;
    F2MarketMonitorGroups m_groups;
    F2MarketMonitorMap m_monitors;
    bool m_answered = false;
};
