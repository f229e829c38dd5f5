#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

class DocumentServer;

// The demo corporate events service (application 340, docs/events.md):
// - {"GetEventListVX": {...}} answers {"EventListVX": {"Rows": [...], "TotalFound": n}} with the
//   events of "ABC US Equity", "XYZ US Equity" and "AAPL US Equity", of the lists "USR:1" (ABC
//   and XYZ) and "U1001" (2,400 matches, the first 1,500 sent), dated from the gateway's day
//   (UTC), filtered by security, date range and "EventFilters", earliest first.
// - {"GetDetailsV8": {"Keys": [id], ...}} answers {"EventDetailV8": {...}} for a demo event's id,
//   {"ErrorResponse": {...}} for any other.
// Scripting (setFault): "error" answers every request with "ErrorResponse", "nonjson" with text
// that is no JSON, "silent" leaves every request unanswered, "hold" keeps each answer back until
// releaseHeld sends it (the gateway must outlive that call). Bodies are recorded.
class EventsServices : public std::enable_shared_from_this<EventsServices> {
public:
    static constexpr std::int32_t kApplicationId = 340;
    static constexpr int kLargeListMatches = 2400;
    static constexpr int kRecordLimit = 1500;

    static std::shared_ptr<EventsServices> install(TestGateway& gateway);
    // The transcripts the demo events name ("CF_" + "CFDocid").
    static void installDocuments(DocumentServer& server);

    std::vector<std::string> requests() const;
    void setFault(const std::string& fault);
    // Sends the answers kept back under "hold", in the order their requests came.
    void releaseHeld();
    std::size_t heldCount() const;

    std::optional<Reply> answer(const std::string& body);

    struct Passkey;
    explicit EventsServices(const Passkey&);

private:
    mutable std::mutex eventsMutex_;  // guards the fields below
    struct Held {
        GatewayFrame frame;
        int session = 0;
    };
    std::vector<std::string> requests_;
    std::string fault_;
    std::vector<Held> held_;
    TestGateway* gateway_ = nullptr;
};

struct EventsServices::Passkey {
private:
    Passkey() = default;
    friend class EventsServices;
};

}  // namespace testgateway
