#pragma once

#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../datacore/QueueSyncTestSupport.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "testing/gateway/mail/MailServices.h"

namespace mail_test {

// What the engine's callbacks heard, thread-safe.
class CallbackEar {
public:
    void add(std::string line) {
        std::lock_guard lock(earMutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(earMutex_);
        return lines_;
    }
    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& line : lines())
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    bool heard(const std::string& line) const {
        for (const auto& l : lines())
            if (l == line) return true;
        return false;
    }

private:
    mutable std::mutex earMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

inline Json::Value parse(const std::string& text) {
    Json::Value value;
    MSG::JsonRead::parse(text, value);
    return value;
}

// The queue gateway with the mail services; "alice" (4242) and a colleague, "bob" (5001).
class MailGatewayTest : public queue_test::QueueGatewayTest {
protected:
    static constexpr std::uint32_t kColleague = 5001;

    void SetUp() override {
        QueueGatewayTest::SetUp();
        mail_ = testgateway::MailServices::install(*gateway_, services_);
        mail_->addPerson({.uuid = kOwner, .userName = kUser, .firstName = "Alice", .lastName = "Example",
                          .custName = "Example Bank", .email = "alice@example.test", .firm = 7,
                          .presence = "ONLINE", .badgeStatus = ""});
        mail_->addPerson({.uuid = kColleague, .userName = "bob", .firstName = "Bob", .lastName = "Stone",
                          .custName = "Example Bank", .email = "bob@example.test", .firm = 7,
                          .presence = "AWAY", .badgeStatus = "In a meeting"});
        services_->addUser("bob", static_cast<std::int32_t>(kColleague));
    }

    std::shared_ptr<testgateway::MailServices> mail_;
};

}  // namespace mail_test
