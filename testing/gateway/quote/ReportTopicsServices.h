#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

class MailServices;

// The demo report-topics service (application 346, docs/quote.md):
//   {"topicsRequest":{"parseKey":K,"fetchUserTemplate":"true"|"false"}}
//       → {"topicsResponse":{"topic":[...]}}: four topics for an equity (two with details, three
//         enabled), none for anything else;
//   {"topicDetailsRequest":{"parseKey":K,"topicId":[...]}}
//       → {"topicDetailsResponse":{"topicDetails":[...]}}, each with an opaque "topicRecord" array;
//   {"generateAndSendReportRequest":{"parseKey":K,"topicDetails":[...]}}
//       → {"generateAndSendReportResponse":{"requestToken":T}}, and the report mail "<T>:0" (one
//         attachment) in the user's "MSG_INBOX" through the mail services, when set.
// Scripts: an "errorResponse" code for generating (1, 7, ...), a malformed reply, silence, the
// gateway's error reply, details that leave out one topic, and a failing mail ("<T>:1").
class ReportTopicsServices : public std::enable_shared_from_this<ReportTopicsServices> {
public:
    static constexpr std::int32_t kApplicationId = 346;

    enum class Fault { None, Malformed, Silent, GatewayError };

    static std::shared_ptr<ReportTopicsServices> install(TestGateway& gateway);

    // Where report mails go (held weakly); without it generating only answers.
    void setMailServices(const std::shared_ptr<MailServices>& mail);
    // Every request answered with this fault until it is set back to None.
    void setFault(Fault fault);
    // Generating answers {"errorResponse":{"code":C[,"description":D]}} while set.
    void setErrorResponse(std::optional<int> code, std::optional<std::string> description = std::nullopt);
    // Details replies leave this topic out while set.
    void setDroppedTopic(std::optional<std::string> topicId);
    // The next reports' mails are the failure form ("<token>:1").
    void setMailFails(bool fails);

    std::vector<std::string> requests() const;
    std::vector<std::string> tokens() const;

    struct Passkey;
    explicit ReportTopicsServices(const Passkey&);

private:
    std::optional<Reply> answer(const std::string& body, const std::string& user);

    mutable std::mutex reportMutex_;  // guards every field below
    std::vector<std::string> requests_;
    std::vector<std::string> tokens_;
    Fault fault_ = Fault::None;
    std::optional<int> errorCode_;
    std::optional<std::string> errorDescription_;
    std::optional<std::string> droppedTopic_;
    bool mailFails_ = false;
    std::int64_t nextToken_ = 1;
    std::weak_ptr<MailServices> mail_;
};

struct ReportTopicsServices::Passkey {
private:
    Passkey() = default;
    friend class ReportTopicsServices;
};

}  // namespace testgateway
