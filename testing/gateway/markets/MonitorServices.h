#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The demo monitor service (application id 338): components in groups, each with layouts,
// layout details, option definitions and grids in the market view data form. Every grid-details
// request steps a seeded walk of the grid's numbers (about half the rows move); a grid comes
// whole (no paging). Wire format and demo data: docs/markets.md.
//
//   {"componentsRequest":{...}}     → {"componentsResponse":{"components":[groups...]}}
//   {"layoutsRequest":{...}}        → {"layoutsResponse":{"initialLayoutId","initialLayout","optionDefList","layouts"}}
//   {"layoutDetailsRequest":{...}}  → {"layoutDetailsResponse":{"layoutDetails":{...}}}
//   {"gridDetailsRequest":{...}}    → {"gridDetailsResponse":{"gridDetails":[{...}]}}
// An unknown component, layout or grid, or a malformed body, gets {"error":{"code","message"}}.
class MonitorServices : public std::enable_shared_from_this<MonitorServices> {
public:
    static constexpr std::int32_t kApplicationId = 338;

    // One component as other features register it: its entry in the components list, and its
    // layouts answer, layout details and grids.
    struct Component {
        std::string group;           // the group it is listed under ("" for a top-level entry)
        Json::Value entry;           // {"componentId", "name", "longName"}
        Json::Value layouts;         // the "layoutsResponse" object but "initialLayout"
        std::map<std::string, Json::Value> layoutDetails;  // layout id → layout-details object
        // (grid id, options of the request, step, the request's security or "") → grid-details
        // object; null for an unknown grid
        std::function<Json::Value(const std::string& gridId, const Json::Value& options, int step, const std::string& security)> grid;
    };

    // How a kind of request ("components", "layouts", "layoutDetails", "gridDetails") is answered.
    enum class Script { Normal, Error, NoReplyKey, Silent };

    // Installs the handler on `gateway`, which holds the services weakly and must outlive them.
    static std::shared_ptr<MonitorServices> install(TestGateway& gateway);
    ~MonitorServices();

    // Adds (or replaces) a component; the groups keep the order in which they first appear.
    void registerComponent(const std::string& componentId, Component component);
    void setScript(const std::string& kind, Script script);
    // Answers to a kind of request wait `seconds` of real time (0: none) on a thread of the
    // services, while the other answers go at once: a request answered late is overtaken by the
    // requests after it. The delay applies to requests received while it is set; answers already
    // waiting keep theirs.
    void setDelay(const std::string& kind, double seconds);
    // Request bodies received, in order of arrival.
    std::vector<std::string> requests() const;
    std::vector<std::string> requestsOfKind(const std::string& kind) const;

    struct Passkey;
    explicit MonitorServices(const Passkey&);

private:
    using Clock = std::chrono::steady_clock;
    struct Delayed {
        Clock::time_point due;
        GatewayFrame frame;
        int session = 0;
    };

    // The answer to `body`; `delay` receives the delay of its kind.
    std::optional<Reply> answer(const std::string& body, double& delay);
    void sendLater(const GatewayFrame& request, int session, Reply reply, double delay);
    void runDelayed();
    Json::Value componentsList() const;
    Json::Value gridDetailsFor(const Component& component, const std::string& gridId, const Json::Value& options,
                               const std::string& security);

    mutable std::mutex monitorMutex_;  // guards every field below
    std::vector<std::string> requests_;
    std::vector<std::string> groupOrder_;
    std::vector<std::string> componentOrder_;
    std::map<std::string, Component> components_;
    std::map<std::string, Script> scripts_;
    std::map<std::string, int> steps_;  // grid key → requests answered
    std::map<std::string, double> delays_;

    TestGateway* gateway_ = nullptr;  // set at install
    std::mutex delayMutex_;            // guards delayed_, sending_ and stopping_
    std::condition_variable delayWake_;
    std::vector<Delayed> delayed_;
    std::size_t sending_ = 0;  // answers taken from delayed_ and not yet handed to the gateway
    bool stopping_ = false;
    std::thread delayThread_;  // started with the first delayed answer
};

struct MonitorServices::Passkey {
private:
    Passkey() = default;
    friend class MonitorServices;
};

}  // namespace testgateway
