#pragma once

#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../datacore/QueueSyncTestSupport.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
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
    void TearDown() override {
        beside_.clear();
        QueueGatewayTest::TearDown();
    }

    // Runs `sql` on a second connection to the queue's file (kept open for the test) and gives the
    // first column of the last row it returned (empty for none): a test watches or breaks what the
    // queue stores through it, as another connection on the device could.
    std::string besideQueue(const std::shared_ptr<Tarvo::Q::Core>& queue, const std::string& sql) {
        const auto who = queue->ownerNameAndId();
        beside_.push_back(Tarvo::Sql::SqliteSeeFactory::create(Tarvo::Paths::databasePath(Tarvo::Q::Core::fileName(who.owner, who.name)),
                                                               owner_->keyStore()->key(KXATarvoManager::kQueueKeyName), false));
        std::string last;
        char* error = nullptr;
        const int rc = sqlite3_exec(
            beside_.back()->handle(), sql.c_str(),
            [](void* out, int columns, char** values, char**) {
                *static_cast<std::string*>(out) = columns > 0 && values[0] ? values[0] : "";
                return 0;
            },
            &last, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
        return last;
    }

    std::shared_ptr<testgateway::MailServices> mail_;
    std::vector<std::shared_ptr<Tarvo::Sql::Database>> beside_;
};

}  // namespace mail_test
