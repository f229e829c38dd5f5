#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;
class ViewServices;

// The markets app's demo on application 117: function 8 (the grouped monitors, the list the app
// falls back on when the monitor service gives none) is answered here; every other function goes
// on to the view service. Reply layout and demo data: docs/markets.md.
//
//   "8|<device model>" → "0|" then big-endian: group count, per group its name and views (view
//   key, a number, name, a flag, an extra text — followed by one more text when not empty —,
//   other text, short name, a byte count and the bytes).
class MarketsServices : public std::enable_shared_from_this<MarketsServices> {
public:
    static constexpr std::int32_t kApplicationId = 117;
    static constexpr int kGroupedMonitorsFunctionId = 8;

    // Takes application 117 over from the view service, which keeps answering its functions.
    static std::shared_ptr<MarketsServices> install(TestGateway& gateway, const std::shared_ptr<ViewServices>& views);

    // The next grouped-monitors request is answered "<code>|<message>|" (for example -5).
    void scriptError(int code, const std::string& message);
    // The next grouped-monitors reply is cut to its first `bytes` bytes.
    void scriptCut(std::size_t bytes);
    // Device models of the grouped-monitors requests received, in order.
    std::vector<std::string> groupedRequests() const;

    // The demo reply whole.
    static std::vector<std::uint8_t> groupedMonitorsReply();

    struct Passkey;
    explicit MarketsServices(const Passkey&);

private:
    std::vector<std::uint8_t> answerGrouped(const std::string& deviceModel);

    mutable std::mutex marketsMutex_;  // guards every field below
    std::vector<std::string> groupedRequests_;
    std::optional<std::pair<int, std::string>> scriptedError_;
    std::optional<std::size_t> scriptedCut_;
};

struct MarketsServices::Passkey {
private:
    Passkey() = default;
    friend class MarketsServices;
};

}  // namespace testgateway
