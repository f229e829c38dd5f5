/*
 * Takes one request from start to its outcome. start hands the text set by prepareWithRequest to
 * the sender, whose callbacks lead to the subclass's responseReceived or failedWithError; the
 * subclasses report through call, which posts to the main queue. The text must be set before
 * start, which reads it once.
 */
#include "src/flights/API/F2DuzRequest.h"

#include <json/value.h>

#include <cmath>
#include <exception>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"

F2DuzRequest::F2DuzRequest(std::weak_ptr<F2DuzDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender)
    : m_delegate(std::move(delegate)), m_sender(std::move(sender)) {}

void F2DuzRequest::start() {
    if (m_started) return;
    // Set before the sender is checked, so a request that failed for want of a sender is not tried
    // again by a second start.
    m_started = true;
    if (!m_sender) {
        failedWithError(std::nullopt);
        return;
    }
    // The handle's functions hold the request until its outcome.
    const auto self = shared_from_this();
    auto callback = m_sender->createForAppFrameWithCallback(
        kApplicationId, m_requestText,
        [self](const Json::Value& reply) {
            // This also catches what a subclass throws while it reads the reply, so the delegate
            // still gets an outcome.
            try {
                self->responseReceived(reply);
            } catch (const std::exception&) {
                // A reply of an unexpected shape is no answer.
                self->failedWithError(std::nullopt);
            }
        },
        [self](Tarvo::Sender::Error) { self->failedWithError(std::nullopt); });
    callback->send();
}

std::optional<platform::Error> F2DuzRequest::responseErrorFromJson(const Json::Value& reply) {
    if (!reply.isObject()) return std::nullopt;
    const Json::Value& err = reply["err"];
    if (err.isNull()) return std::nullopt;
    std::int64_t code = 0;
    std::string message;
    // An "err" that is no object, such as plain text, still counts as an error, with code 0 and an
    // empty message.
    if (err.isObject()) {
        const Json::Value& c = err["code"];
        // A code of 7.9 becomes 7. The 1e15 bound keeps the cast within the range of int64; a
        // larger number or a text leaves 0.
        if (c.isInt64()) code = c.asInt64();
        else if (c.isDouble() && std::fabs(c.asDouble()) < 1e15) code = static_cast<std::int64_t>(c.asDouble());
        const Json::Value& m = err["msg"];
        if (m.isString()) message = m.asString();
    }
    return errorWithMessage(code, message);
}

platform::Error F2DuzRequest::errorWithMessage(std::int64_t code, const std::string& message) {
    return platform::Error(kDuzErrorDomain, code, platform::Value::dictionary({{kDuzErrorDomain, platform::Value(message)}}));
}

void F2DuzRequest::call(std::function<void(F2DuzDataServiceDelegate&)> invocation) const {
    // The main queue runs in order, so screens see outcomes in reply order; the reply thread never
    // waits on the main thread.
    platform::dispatch::Queue::main()->async([delegate = m_delegate, invocation = std::move(invocation)] {
        // The lock keeps the delegate alive while the invocation runs.
        if (const auto target = delegate.lock()) invocation(*target);
    });
}
