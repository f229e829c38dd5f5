/*
 * Sends a privilege check and turns its reply into one call on the delegate. despatch attaches the
 * parser to the transaction before sending it; the parser reads the code when the reply arrives
 * and then passes the outcome to the main thread. A missing or unreadable code is reported as an
 * error, never as a refusal.
 */
#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequest.h"

#include <cerrno>
#include <cstdlib>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2TransactionJSONArgs.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequestDelegate.h"

namespace {

// The code's integer value: a number, or a text that holds one whole (blanks around allowed).
// A text without a number is no code: it must not read as 0, "valid".
std::optional<long long> privilegeCodeValue(const platform::Value& code) {
    if (code.isInteger()) return code.intValue();
    if (code.isReal()) return static_cast<long long>(code.doubleValue());
    if (!code.isString()) return std::nullopt;
    const std::string text = code.stringValue();
    // strtoll sets errno on overflow but doesn't clear it on success, so an old value would make a
    // good number look bad.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // No digits were read, as in "abc" or an empty text, or the number doesn't fit.
    if (end == text.c_str() || errno != 0) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    // Anything but blanks after the number rules it out: "0 " reads as 0, while "0x" is no code.
    if (*end != '\0') return std::nullopt;
    return value;
}

}  // namespace

std::shared_ptr<F2TransactionRequest> F2NewsInternalPrivilegeRequest::despatch(
    const std::string& requestName, const std::string& domain, std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate) {
    auto args = F2TransactionJSONArgs::argsWithAppId(kApplicationId, requestName);
    args->setIsCachable(false);
    args->setAllowCachedResponse(false);
    args->setComplete(makeResponseParser(domain, std::move(delegate)));
    return F2TransactionRequest::despatchWithTransaction(args);
}

F2TransactionArgs::CompleteBlock F2NewsInternalPrivilegeRequest::makeResponseParser(
    const std::string& domain, std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate) {
    // The block runs after despatch may have returned, so it holds its own copies of the domain
    // and the weak pointer.
    return [domain, delegate](std::shared_ptr<F2TransactionResponse> response) {
        // Three outcomes: true for code 0, false for another number, and empty for no usable
        // answer.
        std::optional<bool> valid;
        if (response && response->jsonResponse() && response->jsonResponse()->isDictionary()) {
            const platform::Value& general = (*response->jsonResponse())["GeneralResponse"];
            if (general.isDictionary() && general.contains("code"))
                if (const auto code = privilegeCodeValue(general["code"])) valid = *code == 0;
        }
        const auto deliver = [domain, delegate, valid] {
            // Locked at delivery, not when the reply arrives, so a delegate destroyed while the
            // call was queued is skipped.
            const auto target = delegate.lock();
            if (!target) return;
            if (valid)
                target->newsInternalPrivilegeResponse(*valid);
            else
                target->newsInternalPrivilegeError(
                    platform::Error(domain, 0, platform::Value::dictionary({{domain, platform::Value("Bad response")}})));
        };
        // On the main thread the delegate is called before this block returns; otherwise the call
        // is queued.
        if (platform::isMainThread())
            deliver();
        else
            platform::dispatch::Queue::main()->async(deliver);
    };
}
