/*
 * Gives each call its own F2PIBCore, which joins the security, a weak link back to this object and
 * the caller's delegate, and hands it to the shared core service along with the parse key. No
 * state is kept per call here, so calls may overlap without disturbing one another. The answer
 * travels through the core object, not through this class.
 */
#include "src/quote/PIB/F2PIBServiceImpl.h"

#include <utility>

#include "src/foundation/Utility/Security.h"
#include "src/quote/PIB/F2PIBCore.h"
#include "src/quote/PIB/F2PIBCoreService.h"

namespace {

// A null security gives an empty key and does not stop the call: the request is still passed on,
// and the core object gets the null security.
std::string parseKeyOf(const std::shared_ptr<Security>& security) { return security ? security->parsekeyable() : std::string(); }

}  // namespace

std::shared_ptr<F2PIBServiceImpl> F2PIBServiceImpl::create(std::shared_ptr<F2DataRequester> requester) {
    return std::make_shared<F2PIBServiceImpl>(std::move(requester));
}

F2PIBServiceImpl::F2PIBServiceImpl(std::shared_ptr<F2DataRequester> requester)
    : coreService_(std::make_shared<F2PIBCoreService>(std::move(requester))) {}

F2PIBServiceImpl::~F2PIBServiceImpl() = default;

void F2PIBServiceImpl::fetchTopicsForSecurity(const std::shared_ptr<Security>& security, bool userTemplate,
                                              std::shared_ptr<F2PIBServiceDelegate> delegate) {
    // The weak link lets the façade go away while a call is under way. It works only when a
    // shared_ptr owns this object, as create() ensures; otherwise it is empty from the start.
    auto core = F2PIBCore::initWithSecurity(security, weak_from_this(), std::move(delegate));
    coreService_->requestTopicsForSecurity(parseKeyOf(security), userTemplate, core);
}

void F2PIBServiceImpl::fetchTopicsDetailsForSecurity(const std::shared_ptr<Security>& security,
                                                     const std::optional<std::string>& ticker,
                                                     const std::optional<std::string>& exchange,
                                                     const std::vector<std::string>& topics,
                                                     std::shared_ptr<F2PIBServiceDelegate> delegate) {
    auto core = F2PIBCore::initWithSecurity(security, weak_from_this(), std::move(delegate));
    coreService_->requestTopicDetailsForSecurity(parseKeyOf(security), ticker, exchange, topics, core);
}

void F2PIBServiceImpl::generateReportForSecurity(const std::shared_ptr<Security>& security,
                                                 const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails,
                                                 std::shared_ptr<F2PIBServiceDelegate> delegate) {
    auto core = F2PIBCore::initWithSecurity(security, weak_from_this(), std::move(delegate));
    coreService_->generateAndSendReportForSecurity(parseKeyOf(security), topicDetails, core);
}
