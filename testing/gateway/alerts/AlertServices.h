#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

#include "testing/gateway/DemoSeries.h"

namespace testgateway {

class PreferenceServices;
class QueueServices;
class TestGateway;

// The alert service of the test gateway (JSON on application id 349; docs/alerts.md gives the
// wire format and the demo data). Each body is answered by its one top-level member:
// "BackfillAlertRequest", "GetAlertDefinitions", "AlertContentRequest",
// "UpdateNotifyStatusRequest". The demo user's eighteen alert queues live in QueueServices
// (owner 1000): NOTIFICATIONS.{ALRT,NLRT,ECO}.{0..5}.
//
// A test can script the answer per request name, read the bodies received, move a price
// (`triggerPriceMove`) and read the device pushes that raised. Thread-safe.
class AlertServices : public std::enable_shared_from_this<AlertServices> {
public:
    static constexpr std::int32_t kApplicationId = 349;
    static constexpr std::int32_t kDemoOwner = 1000;
    // Seconds from a device's write that allows a market rule with push on to the scripted move.
    static constexpr double kPriceMoveDelay = 15;

    enum class Script { Normal, Error, Silent, NoMember, NotJson, Empty };

    // `preferences` may be null (no scripted move after writes, no device pushes).
    static std::shared_ptr<AlertServices> install(TestGateway& gateway, std::shared_ptr<QueueServices> queues,
                                                  std::shared_ptr<PreferenceServices> preferences = nullptr,
                                                  std::string pushDir = {});

    // Sessions of `userName` (any case) own the alert queues of `owner`.
    void addUser(const std::string& userName, std::int32_t owner);
    // Requests of that name get the scripted answer (Error: {"error": text}) until Normal. A name
    // followed by ":" and a text argument ("GetAlertDefinitions:NLRT") scripts only the requests
    // with that argument.
    void setScript(const std::string& requestName, Script script, const std::string& errorText = {});

    // A new market alert of that definition ("ALRT-0101", then "ALRT-0102", ...) in
    // NOTIFICATIONS.ALRT.0 with "syncQueue", and a device push for each device whose rules allow
    // it with push on. The new entry id. With price moves set, the alerted security's price moves
    // first to the price the alert names, so that its quote shows it.
    std::string triggerPriceMove(const std::string& definitionId);
    // The gateway's price moves, shared with the services that quote the demo series.
    void setPriceMoves(std::shared_ptr<DemoSeries::Moves> moves);

    std::vector<std::string> requests() const;
    std::vector<std::string> requestNames() const;
    std::size_t countRequests(const std::string& requestName) const;
    // The device pushes raised, as JSON texts, in order.
    std::vector<std::string> pushes() const;

    struct Passkey;
    AlertServices(const Passkey&, std::shared_ptr<QueueServices> queues, std::shared_ptr<PreferenceServices> preferences,
                  std::string pushDir);
    ~AlertServices();

private:
    std::optional<std::string> answer(const std::string& body, const std::string& user);
    std::string handle(const std::string& name, const std::string& body, std::int32_t owner);
    void seed();
    void onPreferenceWrite(std::int32_t owner, const std::string& deviceId);
    void runMover();
    bool deviceAllows(std::int32_t owner, const std::string& deviceId, const std::string& definitionId) const;

    const std::shared_ptr<QueueServices> m_queues;
    const std::shared_ptr<PreferenceServices> m_preferences;
    const std::string m_pushDir;
    mutable std::mutex m_mutex;  // guards every field below
    std::map<std::string, std::int32_t> m_ownersByUser;
    std::map<std::string, std::pair<Script, std::string>> m_scripts;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_requestNames;
    std::vector<std::string> m_pushes;
    int m_nextPriceMove = 101;
    std::shared_ptr<DemoSeries::Moves> m_priceMoves;
    // The scripted move: due at this platform-clock time (0: none), watched by m_mover.
    double m_priceMoveDue = 0;
    bool m_moving = false;  // the mover is making the move
    bool m_stopping = false;
    std::condition_variable m_moverWake;
    std::thread m_mover;
};

struct AlertServices::Passkey {
private:
    Passkey() = default;
    friend class AlertServices;
};

}  // namespace testgateway
