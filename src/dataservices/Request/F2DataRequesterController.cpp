/*
 * Chooses between a kept copy and a live request by the copy's age, and falls back to a copy when
 * the live request fails. All of it runs in a scheduled block that owns the requester, the request
 * and both callbacks. It uses the requester's executeOffline and executeLive directly, not its
 * execute, so the requester's once-per-key delivery rule does not limit copies here. A caller
 * normally hears once: a reply, fresh or kept, or an error.
 */
#include "src/dataservices/Request/F2DataRequesterController.h"

#include <optional>
#include <utility>

#include "src/datacore/TarvoUtil/Async.h"
#include "src/dataservices/Request/F2ServiceRequestImplementation.h"

namespace {

struct RequesterControllerCopy {
    platform::Value reply;
    platform::Date requestDate;
};

// The kept copy, when the request accepts one.
std::optional<RequesterControllerCopy> requesterControllerCopy(F2DataRequester& requester,
                                                               const F2DataRequester::Request& request) {
    if (!request->canGetOfflineResponse()) return std::nullopt;
    std::optional<RequesterControllerCopy> copy;
    // Capturing the local by reference works only because executeOffline calls back before it
    // returns. The empty error callback leaves the result empty when there is no copy.
    requester.executeOffline(
        request,
        [&copy](const F2DataRequester::Request&, const platform::Value& reply, platform::Date date, bool) {
            copy = RequesterControllerCopy{reply, date};
        },
        F2DataRequester::ErrorCallback());
    return copy;
}

// The live request, or its refusal as a live error when the request forbids live replies.
void requesterControllerLive(const std::shared_ptr<F2DataRequester>& requester, const F2DataRequester::Request& request,
                             F2DataRequester::ResponseCallback response, F2DataRequester::ErrorCallback error) {
    if (!request->canGetLiveResponse()) {
        // Passing the refusal through the error callback lets the caller's fallback apply to it
        // too, so a request that forbids live replies can still end with its stale copy.
        if (error) error(request, F2DataRequester::kNoOfflineDataMessage, F2DataRequester::FailCodeNoOfflineData);
        return;
    }
    requester->executeLive(request, std::move(response), std::move(error));
}

}  // namespace

std::shared_ptr<F2DataRequesterController> F2DataRequesterController::create(
    std::shared_ptr<F2DataRequester> dataRequester) {
    return std::make_shared<F2DataRequesterController>(std::move(dataRequester));
}

F2DataRequesterController::F2DataRequesterController(std::shared_ptr<F2DataRequester> dataRequester)
    : dataRequester_(std::move(dataRequester)) {}

F2DataRequesterController::~F2DataRequesterController() = default;

void F2DataRequesterController::execute(const F2DataRequester::Request& request,
                                        F2DataRequester::ResponseCallback response,
                                        F2DataRequester::ErrorCallback error, bool force) {
    if (!request || !dataRequester_) return;
    // Read now, so the block needs nothing from the controller and the controller may be destroyed
    // before it runs.
    const double staleTime = staleTimeInSeconds();
    Tarvo::Async::schedule([requester = dataRequester_, request, response = std::move(response),
                            error = std::move(error), force, staleTime] {
        // A live error falls back to a copy; which copy depends on the mode.
        auto fallBack = [requester, response, error](std::optional<RequesterControllerCopy> copy) {
            return [requester, response, error, copy](const F2DataRequester::Request& failed,
                                                      const std::string& message, int code) {
                // A copy already in hand is used as it is; without one, the store is asked at this
                // moment. When a copy is found the live error is swallowed, and the caller can
                // tell only by the true cache flag.
                auto kept = copy ? copy : requesterControllerCopy(*requester, failed);
                if (kept) {
                    if (response) response(failed, kept->reply, kept->requestDate, true);
                } else if (error) {
                    error(failed, message, code);
                }
            };
        };
        if (force) {
            // The copy is looked up only once the live request has failed: it may have changed.
            requesterControllerLive(requester, request, response, fallBack(std::nullopt));
            return;
        }
        auto copy = requesterControllerCopy(*requester, request);
        if (!copy) {
            // The plain error callback, since the store has just been found to hold no usable
            // copy.
            requesterControllerLive(requester, request, response, error);
            return;
        }
        const double age = platform::Date::now().timeIntervalSince(copy->requestDate);
        // With a stale time of 60, a copy aged 59 seconds is returned without a live request,
        // while one aged exactly 60 goes live. A stale time of 0 sends any copy with an age of
        // zero or more to the live path.
        if (age < staleTime) {
            if (response) response(request, copy->reply, copy->requestDate, true);
            return;
        }
        // The stale copy travels with the fallback, so it can still be delivered if it expires
        // from the store while the live request is out.
        requesterControllerLive(requester, request, response, fallBack(std::move(copy)));
    });
}
