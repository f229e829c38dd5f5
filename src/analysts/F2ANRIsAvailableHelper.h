#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvComponentServiceDelegate.h"

class F2DataRequester;
class F2MonSvComponentService;

// Whether the analyst-recommendation panel may be shown for a security: the service must offer
// the monitor-service component "ANR" (learnt from the components reply for a fixed probe
// security, once seen for the rest of the login) and the security must be of a kind analysts
// cover. Replies are read on the main thread only: a live one hops there, a stored one delivered
// on the main thread inside the request counts at once. Main thread only.
class F2ANRIsAvailableHelper : public F2MonSvComponentServiceDelegate, public std::enable_shared_from_this<F2ANRIsAvailableHelper> {
public:
    static constexpr const char* kProbeSecurity = "IBM US Equity";
    static constexpr const char* kComponentId = "ANR";

    // Sends the first components request. Without a requester (no signed-in transport) it
    // answers NO for ever.
    static std::shared_ptr<F2ANRIsAvailableHelper> create(std::shared_ptr<F2DataRequester> requester);

    // Asks for the components of the probe security, a stored answer allowed.
    void requestComponents();
    // YES when the security qualifies and the component was seen. Asks again while no reply was
    // read, or when forced; the question never waits for the answer.
    bool isANRAvailable(bool force, const std::string& security, std::int32_t type);
    // Type 0 never qualifies: always NO; its use is the refresh it starts.
    bool isANRAvailable(bool force, const std::string& security) { return isANRAvailable(force, security, 0); }

    // `observer` hears, on the main thread, each components reply once it has been read (the
    // answers may have changed), for as long as the returned handle lives: a question answered NO
    // before the first reply can be asked again.
    std::shared_ptr<void> addAnswerObserver(std::function<void()> observer);

    bool isANREnabled() const { return anrEnabled_; }
    bool hasReceivedSuccessResponse() const { return hasReceivedSuccessResponse_; }
    const std::shared_ptr<F2MonSvComponentService>& componentService() const { return componentService_; }

    // Type 4, or type 2 with the yellow key Equity.
    static bool securityQualifies(const std::string& security, std::int32_t type);
    // Whether a group (an entry with an empty or missing id) of the "componentsResponse" lists "ANR".
    static bool replyListsANR(const platform::Value& componentsResponse);

    void didGetComponentsReponse(const platform::Value& componentsResponse) override;
    void didEncounterError(const std::string& message, int failCode) override;

    struct Passkey;
    explicit F2ANRIsAvailableHelper(const Passkey&);

private:
    void readReply(bool listsANR);

    std::shared_ptr<F2MonSvComponentService> componentService_;
    bool anrEnabled_ = false;
    bool hasReceivedSuccessResponse_ = false;
    std::vector<std::weak_ptr<std::function<void()>>> answerObservers_;
};
