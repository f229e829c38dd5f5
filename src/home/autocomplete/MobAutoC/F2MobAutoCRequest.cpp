/*
 * Carries one query through the sender and turns the JSON reply into either sections or an error.
 * Creation prepares the sender's callback, and start sends it. A reply is checked for an error
 * member first, and its sections are read only when there is none. Both outcomes end in a task on
 * the main queue that calls the delegate, provided the delegate still exists when the outcome is
 * known.
 */
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequest.h"

#include <json/value.h>

#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCQuery.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCServiceDelegate.h"

std::shared_ptr<F2MobAutoCRequest> F2MobAutoCRequest::create(std::shared_ptr<F2MobAutoCQuery> query,
                                                             std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                                                             std::shared_ptr<Tarvo::Sender> sender) {
    auto request = std::make_shared<F2MobAutoCRequest>(Passkey(), std::move(query), std::move(delegate), std::move(sender));
    // Preparation waits until the shared pointer exists, because weak_from_this gives an empty
    // pointer inside the constructor and the handlers would then never find the request. A null
    // query is sent as empty text.
    request->prepareWithRequest(request->query_ ? request->query_->requestString() : std::string());
    return request;
}

F2MobAutoCRequest::F2MobAutoCRequest(const Passkey&, std::shared_ptr<F2MobAutoCQuery> query,
                                     std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                                     std::shared_ptr<Tarvo::Sender> sender)
    : query_(std::move(query)), delegate_(std::move(delegate)), sender_(std::move(sender)) {}

F2MobAutoCRequest::~F2MobAutoCRequest() {
    if (callback_) callback_->cancel();
}

void F2MobAutoCRequest::prepareWithRequest(const std::string& requestText) {
    // Without a sender callback_ stays null, which start() reports as a connection failure.
    if (!sender_) return;
    // The request owns callback_, so handlers holding the request strongly could form a cycle that
    // keeps both alive.
    const std::weak_ptr<F2MobAutoCRequest> weak = weak_from_this();
    callback_ = sender_->createWithCallback(
        kApplicationId, requestText,
        [weak](const Json::Value& reply) {
            if (const auto self = weak.lock()) self->responseData(reply, self->query_);
        },
        [weak](Tarvo::Sender::Error error) {
            if (const auto self = weak.lock()) {
                self->failedWithQuery(self->query_, platform::Error(kMobAutoCErrorDomain, static_cast<int>(error)));
            }
        });
}

void F2MobAutoCRequest::start() {
    if (callback_) {
        callback_->send();
        return;
    }
    // No sender: the query cannot go out, which is a connection failure.
    failedWithQuery(query_, platform::Error(kMobAutoCErrorDomain, Tarvo::Sender::ConnectionError));
}

std::optional<platform::Error> F2MobAutoCRequest::responseErrorFromJson(const Json::Value& reply) {
    if (!reply.isObject()) return std::nullopt;
    // Indexing a const Json::Value yields a null value for a missing member and adds nothing, so
    // an absent error and an explicit null both count as no error.
    const Json::Value* error = &reply["error"];
    if (error->isNull()) return std::nullopt;
    // These defaults stand whenever a part is missing or has the wrong type: an error that is a
    // plain string gives code -1, and so does an errorCode sent as the string "12".
    std::int64_t code = -1;
    std::string message = "Unkown Error";
    if (error->isObject()) {
        const Json::Value& errorCode = (*error)["errorCode"];
        if (errorCode.isIntegral() && errorCode.isInt64()) code = errorCode.asInt64();
        const Json::Value& errorMsg = (*error)["errorMsg"];
        if (errorMsg.isString()) message = errorMsg.asString();
    }
    return platform::Error(kMobAutoCErrorDomain, code,
                           platform::Value::dictionary({{kMobAutoCErrorDomain, platform::Value(message)}}));
}

std::vector<F2MobAutoCSection> F2MobAutoCRequest::sectionsFromJson(const Json::Value& reply) {
    std::vector<F2MobAutoCSection> sections;
    if (!reply.isObject()) return sections;
    const Json::Value& results = reply["autocompleteResults"];
    if (!results.isObject()) return sections;
    const Json::Value& list = results["autocompleteResult"];
    if (!list.isArray()) return sections;
    for (const Json::Value& element : list) {
        F2MobAutoCSection section;
        if (element.isObject()) {
            const Json::Value& heading = element["heading"];
            if (heading.isString() && !heading.asString().empty()) section.heading = heading.asString();
            const Json::Value& name = element["section"];
            if (name.isString() && !name.asString().empty()) section.sectionName = name.asString();
            const Json::Value& more = element["more"];
            // The flag may come as a boolean or a number: true and 1 give true, while 0, a string
            // or a missing member gives false.
            section.hasMore = more.isBool() ? more.asBool() : (more.isNumeric() && more.asDouble() != 0);
            const Json::Value& records = element["record"];
            if (records.isArray()) {
                for (const Json::Value& record : records) {
                    // Through text and back: only what reads as a JSON object is kept.
                    auto read = platform::JsonSerialization::tryParse(platform::JsonSerialization::writeJsonCpp(record));
                    if (read && read->isDictionary()) section.records.push_back(std::move(*read));
                }
            }
        }
        // An element that is not an object still adds an empty section, so the result has as many
        // sections as the list has elements: [{}, 5] gives two.
        sections.push_back(std::move(section));
    }
    return sections;
}

void F2MobAutoCRequest::responseData(const Json::Value& reply, const std::shared_ptr<F2MobAutoCQuery>& query) {
    if (auto error = responseErrorFromJson(reply)) {
        failedWithQuery(query, *error);
        return;
    }
    auto sections = sectionsFromJson(reply);
    if (const auto target = delegate_.lock()) {
        // The task holds the delegate strongly, so it stays alive until the call has run. It also
        // owns the sections and the query, so it needs neither the reply nor this request by then.
        platform::dispatch::Queue::main()->async([target, sections = std::move(sections), query] {
            target->didGetAutoCompleteData(sections, query);
        });
    }
}

void F2MobAutoCRequest::failedWithQuery(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& error) {
    if (const auto target = delegate_.lock()) {
        // Queued even when start() fails at once, so a caller on the main thread gets control back
        // before the delegate is told.
        platform::dispatch::Queue::main()->async([target, query, error] { target->mobAutoCQueryFailed(query, error); });
    }
}
