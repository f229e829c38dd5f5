#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class F2DataRequester;
class F2HstRtRequest;
class F2MobHstRtCoreServiceDelegate;

// Sends one historical-data request at a time and passes on only what answers the latest one:
// a reply or failure whose request key differs from the latest request's is dropped, and a live
// reply ends the wait (a kept copy does not, so the live reply after it still counts). A request
// equal to one still on its way is not sent again: that reply answers both. Thread-safe; the
// delegate (held weakly) is called on the thread the outcome arrived on.
class F2MobHstRtCoreService : public std::enable_shared_from_this<F2MobHstRtCoreService> {
public:
    static std::shared_ptr<F2MobHstRtCoreService> create(std::shared_ptr<F2DataRequester> requester,
                                                         std::weak_ptr<F2MobHstRtCoreServiceDelegate> delegate);

    void requestHistRtData(const std::string& ticker, const std::vector<std::string>& fieldIds, std::int32_t fromTime,
                           std::int32_t toTime, std::int32_t period);

    const std::shared_ptr<F2DataRequester>& dataRequester() const { return requester_; }
    // The latest request, or none once its live reply arrived.
    std::shared_ptr<F2HstRtRequest> inFlightHistRtDataRequest() const;

    struct Passkey;
    F2MobHstRtCoreService(const Passkey&, std::shared_ptr<F2DataRequester> requester,
                          std::weak_ptr<F2MobHstRtCoreServiceDelegate> delegate);
    ~F2MobHstRtCoreService();

private:
    // Whether `key` is the latest request's; clears it when asked.
    bool answersLatest(const std::string& key, bool clear);

    const std::shared_ptr<F2DataRequester> requester_;
    const std::weak_ptr<F2MobHstRtCoreServiceDelegate> delegate_;
    mutable std::mutex latestMutex_;  // guards latest_
    std::shared_ptr<F2HstRtRequest> latest_;
};

struct F2MobHstRtCoreService::Passkey {
private:
    Passkey() = default;
    friend class F2MobHstRtCoreService;
};
