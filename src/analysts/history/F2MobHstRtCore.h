#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/analysts/history/F2MobHstRtCoreServiceDelegate.h"

class F2DataRequester;
class F2MobHstRtCoreDelegate;
class F2MobHstRtCoreService;
class KXATarvoManager;
class TarvoTransport;

// The historical-data facade its users hold: `retrieveHistRtData` asks the service, and every
// result reaches the delegate on the main queue (asynchronously, so never from inside the call,
// kept copies included). The delegate is held weakly and read when a result is delivered: a user
// that sets a new delegate before each request gets the results of that request only.
//
// Dates are date numbers (year × 10000 + month × 100 + day); periods F2HstRtRequest::Period.
class F2MobHstRtCore : public F2MobHstRtCoreServiceDelegate, public std::enable_shared_from_this<F2MobHstRtCore> {
public:
    // The user's requester for the service: the request layer's default offline cache.
    static std::shared_ptr<F2DataRequester> makeDataRequester(std::shared_ptr<TarvoTransport> transport,
                                                              const std::shared_ptr<KXATarvoManager>& tarvoManager);
    static std::shared_ptr<F2MobHstRtCore> create(std::shared_ptr<F2DataRequester> requester);

    void setDelegate(std::weak_ptr<F2MobHstRtCoreDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2MobHstRtCoreDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<F2MobHstRtCoreService>& service() const { return service_; }

    void retrieveHistRtData(const std::string& ticker, const std::vector<std::string>& fieldIds, std::int32_t fromTime,
                            std::int32_t toTime, std::int32_t period);

    // F2MobHstRtCoreServiceDelegate.
    void mobHstRtCoreServiceDidGetHistRtData(F2MobHstRtCoreService& service, const platform::Value& fieldData,
                                             const std::string& tickerString, platform::Date requestDate) override;
    void mobHstRtCoreServiceDidNotGetHistRtData(F2MobHstRtCoreService& service, const std::string& message,
                                                int failCode) override;

    struct Passkey;
    explicit F2MobHstRtCore(const Passkey&);
    ~F2MobHstRtCore() override;

private:
    std::shared_ptr<F2MobHstRtCoreService> service_;
    std::weak_ptr<F2MobHstRtCoreDelegate> delegate_;
};

struct F2MobHstRtCore::Passkey {
private:
    Passkey() = default;
    friend class F2MobHstRtCore;
};
