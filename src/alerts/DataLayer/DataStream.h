#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/Gen/NullableValue.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

namespace platform::dispatch {
class Queue;
}
namespace Tarvo {
class Sender;
namespace Q {
class Backfill;
class Core;
class Manager;
}  // namespace Q
}  // namespace Tarvo
namespace ACMobAlCatHttp {
class NotificationIdentifier;
}
namespace DurirUzidido::Core {
class Operation;
}

namespace DurirUzidido::DataLayer {

class Manager;

// Follows one alert queue (one application and filter dial) in the synced-queue store: offers its
// entries to the manager, forwards every change, reloads after a resynchronisation, backfills
// older alerts, pauses and resumes the queue, and sends the user's state changes of an alert to
// the alert service while it edits the entry's "flags" locally at once. Every callback it
// registers is bound to a weak reference of the stream.
class DataStream : public std::enable_shared_from_this<DataStream> {
public:
    static constexpr std::int32_t kAlertServiceAppId = 349;

    static std::shared_ptr<DataStream> Create(Manager& manager, const AppQueue& queue,
                                              std::shared_ptr<Tarvo::Q::Manager> queueManager);
    DataStream(Manager& manager, const AppQueue& queue, std::shared_ptr<Tarvo::Q::Manager> queueManager);
    ~DataStream();
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    void DoCreateQueue();
    void DoReload(const Core::Operation& op);
    void DoConnect(std::shared_ptr<Tarvo::Sender> sender);
    bool DoPause();
    bool DoResume();
    // Main thread: the user opened, starred or unstarred the alert of that entry.
    void DoUpdateAlertWithTransaction(const std::string& tarvoQId, const ACMobAlCatHttp::NotificationIdentifier& identifier,
                                      const Gen::NullableValue<bool>& isInteracted,
                                      const Gen::NullableValue<bool>& isBookmarked);
    const AppQueue& GetAppQueue() const { return m_appQueue; }
    void ReloadData(const Core::Operation* op);
    const std::shared_ptr<Tarvo::Q::Core>& GetCore() const { return m_core; }

    // The application names "ALRT", "NLRT", "ECO" by id (empty text for any other id).
    static std::string MakeAppName(AppQueue::AppId app);
    // "NOTIFICATIONS.<app>.<dial>".
    static std::string MakeQueueName(const AppQueue& queue);
    // {"BackfillAlertRequest":{"application":"<app>", "filterDial":"<dial>"}} (no line end).
    static std::string MakeBackfillRequest(const AppQueue& queue);

private:
    void OnAddOrUpdate(const std::string& id, const std::string& previous, const std::string& enrichment);
    void OnRemove(const std::string& id);
    void OnDataSynced();
    void OnResync();
    void OnBackfill(const std::string& key, std::int32_t& appId, std::string& request);
    void SendRequestWithTransaction(const std::string& request, const std::string& id, const std::string& key,
                                    const std::vector<std::string>& add, const std::vector<std::string>& remove);
    void SendUnknownAlertRequest(const std::string& request, const std::string& id);

    const std::string m_queueName;
    const std::shared_ptr<Tarvo::Q::Manager> m_queueManager;
    // The manager, held weakly: a store callback that arrives on a queue's thread while the manager
    // goes does nothing.
    const std::weak_ptr<Manager> m_manager;
    const AppQueue m_appQueue;
    std::shared_ptr<Tarvo::Q::Core> m_core;
    std::shared_ptr<platform::dispatch::Queue> m_backfillQueue;
    std::shared_ptr<Tarvo::Q::Backfill> m_backfill;
    CMutex m_mutex{true};  // held for a whole reload
};

}  // namespace DurirUzidido::DataLayer
