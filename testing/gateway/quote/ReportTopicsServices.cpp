/*
 * Serves a fixed table of report topics over JSON and hands out tokens for generated reports.
 * install connects the gateway to answer, which records the body, applies the scripted fault and
 * then branches on the request member it finds: topics, topic details or generate. Generating also
 * sends a mail whose subject carries the token, provided a mail service is set and still alive.
 * The setters change what later requests get, and one mutex guards the scripts, the records and
 * the token counter. That mutex is released before the mail is delivered.
 */
#include "testing/gateway/quote/ReportTopicsServices.h"

#include <json/json.h>

#include <utility>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/mail/MailServices.h"

namespace testgateway {

namespace {

// One row of the fixed topic table. The flags shape the topics reply only; a details request is
// answered for any known id, whatever hasDetails or enabled say.
struct DemoTopic {
    const char* id;
    const char* name;
    const char* title;
    const char* details;
    bool hasDetails;
    bool enabled;
    bool sendsHasDetails = true;  // false: the topic leaves "hasTopicDetails" out, as older replies do
};

// Replies list the topics in this order. The last row is the exception case: it is not enabled and
// sends neither "hasTopicDetails" nor "isEnabled".
constexpr DemoTopic kEquityTopics[] = {
    {"OVERVIEW", "Company Overview", "Overview", "Business description and key facts", false, true},
    {"FINANCIALS", "Financials", "Financial Statements", "Income statement, balance sheet, cash flow", true, true},
    {"ESTIMATES", "Estimates", "Consensus Estimates", "Analyst consensus for the next four quarters", true, true},
    {"OWNERSHIP", "Ownership", "Top Holders", "Largest institutional holders", false, false, false},
};

bool isEquity(const std::string& parseKey) {
    constexpr std::string_view suffix = " Equity";
    // The key must be longer than the suffix, so " Equity" without a ticker does not count.
    return parseKey.size() > suffix.size() && parseKey.compare(parseKey.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Ids match exactly, including case. The pointer refers to the static table and stays valid for
// the whole run; an unknown id gives null.
const DemoTopic* topicById(const std::string& id) {
    for (const auto& t : kEquityTopics)
        if (id == t.id) return &t;
    return nullptr;
}

}  // namespace

std::shared_ptr<ReportTopicsServices> ReportTopicsServices::install(TestGateway& gateway) {
    auto services = std::make_shared<ReportTopicsServices>(Passkey());
    gateway.setServiceHandler(kApplicationId, services,
                              [](ReportTopicsServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  return self.answer(request.bodyText(), session.user);
                              });
    return services;
}

ReportTopicsServices::ReportTopicsServices(const Passkey&) {}

// Only a weak reference is kept, so this service does not prolong the mail service's life. Once
// that is gone, generating still returns a token but sends nothing.
void ReportTopicsServices::setMailServices(const std::shared_ptr<MailServices>& mail) {
    std::lock_guard guard(reportMutex_);
    mail_ = mail;
}

void ReportTopicsServices::setFault(Fault fault) {
    std::lock_guard guard(reportMutex_);
    fault_ = fault;
}

// The code is the switch: without one, a description has no effect and generating works normally.
void ReportTopicsServices::setErrorResponse(std::optional<int> code, std::optional<std::string> description) {
    std::lock_guard guard(reportMutex_);
    errorCode_ = code;
    errorDescription_ = std::move(description);
}

void ReportTopicsServices::setDroppedTopic(std::optional<std::string> topicId) {
    std::lock_guard guard(reportMutex_);
    droppedTopic_ = std::move(topicId);
}

void ReportTopicsServices::setMailFails(bool fails) {
    std::lock_guard guard(reportMutex_);
    mailFails_ = fails;
}

std::vector<std::string> ReportTopicsServices::requests() const {
    std::lock_guard guard(reportMutex_);
    return requests_;
}

// Holds only tokens really issued; a generate request answered with the scripted error adds none.
std::vector<std::string> ReportTopicsServices::tokens() const {
    std::lock_guard guard(reportMutex_);
    return tokens_;
}

std::optional<Reply> ReportTopicsServices::answer(const std::string& body, const std::string& user) {
    // These are filled under the lock and used after it, so that the mail service is never called
    // with reportMutex_ held and could call back here without a deadlock.
    std::shared_ptr<MailServices> mail;
    std::string mailSubject;
    Json::Value out(Json::objectValue);
    {
        std::lock_guard guard(reportMutex_);
        // Recorded before the fault is looked at, so requests that get silence or a malformed
        // reply are still listed.
        requests_.push_back(body);
        switch (fault_) {
            case Fault::Silent: return std::nullopt;
            case Fault::Malformed: return Reply::ofText("{\"topicsResponse\":");
            case Fault::GatewayError: {
                Reply notice = Reply::ofText("Request refused");
                notice.requestType = 158;  // the gateway's error reply
                return notice;
            }
            case Fault::None: break;
        }
        const auto parsed = GatewayJson::parse(body);
        if (!parsed || !parsed->isObject()) return Reply::ofText(GatewayJson::error("unknown request"));
        if ((*parsed)["topicsRequest"].isObject()) {
            // A missing parse key is null and reads as an empty string, which is no equity, so the
            // reply has an empty topic list and not an error.
            const std::string key = (*parsed)["topicsRequest"]["parseKey"].asString();
            Json::Value& topics = out["topicsResponse"]["topic"];
            // Set to an array up front, so a reply without topics carries [] and not null.
            topics = Json::Value(Json::arrayValue);
            if (isEquity(key)) {
                for (const auto& t : kEquityTopics) {
                    Json::Value topic(Json::objectValue);
                    topic["topicId"] = t.id;
                    topic["displayName"] = t.name;
                    topic["title"] = t.title;
                    topic["displayDetails"] = t.details;
                    if (t.sendsHasDetails) topic["hasTopicDetails"] = t.hasDetails;
                    // A disabled topic leaves the member out; false is never sent.
                    if (t.enabled) topic["isEnabled"] = true;
                    topics.append(topic);
                }
            }
        } else if ((*parsed)["topicDetailsRequest"].isObject()) {
            const Json::Value& request = (*parsed)["topicDetailsRequest"];
            Json::Value& list = out["topicDetailsResponse"]["topicDetails"];
            list = Json::Value(Json::arrayValue);
            // Follows the order of the request and repeats an id that is asked for twice. Unknown
            // ids, values that are not strings and the dropped topic are skipped without an error,
            // so the list can be shorter than the request.
            for (const Json::Value& id : request["topicId"]) {
                const DemoTopic* t = id.isString() ? topicById(id.asString()) : nullptr;
                if (!t || (droppedTopic_ && *droppedTopic_ == t->id)) continue;
                Json::Value details(Json::objectValue);
                details["topicId"] = t->id;
                details["title"] = t->title;
                details["displayDetails"] = t->details;
                Json::Value record(Json::objectValue);
                record["recordId"] = std::string(t->id) + "-1";
                record["parseKey"] = request["parseKey"];
                record["columns"] = Json::Value(Json::arrayValue);
                record["columns"].append("FY");
                record["columns"].append("Q1");
                details["topicRecord"] = Json::Value(Json::arrayValue);
                details["topicRecord"].append(record);
                list.append(details);
            }
        } else if ((*parsed)["generateAndSendReportRequest"].isObject()) {
            // The error path uses up no token and sends no mail.
            if (errorCode_) {
                out["errorResponse"]["code"] = *errorCode_;
                if (errorDescription_) out["errorResponse"]["description"] = *errorDescription_;
            } else {
                // The counter starts at 1, so the first token is "PIB100001" and the next
                // "PIB100002".
                const std::string token = "PIB" + std::to_string(100000 + nextToken_++);
                tokens_.push_back(token);
                out["generateAndSendReportResponse"]["requestToken"] = token;
                // Taking shared ownership here keeps the mail service alive until the delivery
                // after the lock is released.
                mail = mail_.lock();
                // Gives "PIB100001:0", or "PIB100001:1" while mails are set to fail. The reply
                // itself is the same in both cases.
                mailSubject = token + (mailFails_ ? ":1" : ":0");
            }
        } else {
            return Reply::ofText(GatewayJson::error("unknown request"));
        }
    }
    // Delivered before the reply is returned, to the user of the session that asked.
    if (mail) mail->deliverReport(user, mailSubject);
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace testgateway
