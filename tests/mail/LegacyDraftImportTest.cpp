#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/ItemCursor.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/mail/MSGManager/cLegacyDraftImport.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cUnsentMessage.h"

namespace {

using mail_test::parse;
using transport_test::waitFor;

// An older client's mail database: messages of every mailbox kind, each kind of recipient row.
const char* const kFixture = R"SQL(
CREATE TABLE PendingMessage (pendingId TEXT, timestamp INTEGER, subject TEXT, forwardingFlags INTEGER,
  pendingType INTEGER, composeType INTEGER, content TEXT, originalMessageId TEXT, delayedUntil INTEGER,
  frequency INTEGER, failReason, mailbox TEXT);
CREATE TABLE PendingRecipient (pendingId TEXT, userType INTEGER, uuid INTEGER, userNum, firmNum, email TEXT,
  displayName TEXT, phone TEXT, flags INTEGER);
CREATE TABLE PendingAttachment (pendingId TEXT, type TEXT, data TEXT, displayName TEXT);
INSERT INTO PendingMessage VALUES ('101', 1000, 'own draft', 1, 6, 0, 'body 1', '', 0, 8, NULL, '4242');
INSERT INTO PendingMessage VALUES ('102', 1001, 'own unsent', 7, 5, 0, 'body 2', '', 0, 99, NULL, '4242');
INSERT INTO PendingMessage VALUES ('103', 1002, 'drafts box', 0, 6, 0, 'body 3', '', 0, 8, NULL, 'Drafts');
INSERT INTO PendingMessage VALUES ('104', 1003, 'unsent box', 0, 5, 0, 'body 4', '', 2182573200, 2, NULL, 'Unsent');
INSERT INTO PendingMessage VALUES ('105', 1004, 'default draft', 0, 0, 0, 'body 5', 'XM77', 0, 8, NULL, 'DEFAULT');
INSERT INTO PendingMessage VALUES ('106', 1005, 'default unsent', 0, 1, 0, 'body 6', '', 0, 8, NULL, 'DEFAULT');
INSERT INTO PendingMessage VALUES ('107', 1006, 'nobody''s', 0, 6, 0, 'body 7', '', 0, 8, NULL, 'Other');
INSERT INTO PendingRecipient VALUES ('101', 0, 11, 0, 0, 'a@x.com', 'Ann', 'ANN', 2);
INSERT INTO PendingRecipient VALUES ('101', 1, 12, 0, 0, 'ignored', 'Ben', 'X', 3);
INSERT INTO PendingRecipient VALUES ('101', 2, 13, 0, 0, 'c@x.com', 'ignored', 'X', 1);
INSERT INTO PendingRecipient VALUES ('101', 3, 14, 0, 0, 'd@x.com', 'Dee', 'X', 1);
INSERT INTO PendingRecipient VALUES ('101', 9, 15, 0, 0, 'e@x.com', 'Eve', 'X', 1);
INSERT INTO PendingAttachment VALUES ('101', '15', 'DESC', 'name');
)SQL";

class LegacyDraftImportTest : public mail_test::MailGatewayTest {
protected:
    std::string makeDatabase(const std::string& sql, const std::string& name = "messagedb.sqlite") {
        const std::string path = (dir_.path() / name).string();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return path;
    }

    static std::map<std::string, Json::Value> itemsOf(const std::shared_ptr<Tarvo::Q::Core>& queue) {
        std::map<std::string, Json::Value> items;
        auto cursor = queue->store()->list();
        while (cursor.next()) items[cursor.id()] = parse(cursor.enrichment());
        return items;
    }

    static const Json::Value* bySubject(const std::map<std::string, Json::Value>& items, const std::string& subject,
                                        int* count = nullptr) {
        const Json::Value* found = nullptr;
        int n = 0;
        for (const auto& [id, item] : items)
            if (item["subject"].asString() == subject) {
                found = &item;
                ++n;
            }
        if (count) *count = n;
        return found;
    }
};

TEST_F(LegacyDraftImportTest, ImportsEachRowOnceAndDeletesTheFile) {
    startOwner();
    const std::string path = makeDatabase(kFixture);
    auto drafts = manager_->findOrCreate(kOwner, "LOCAL_DRAFT");
    auto unsent = manager_->findOrCreate(kOwner, "LOCAL_UNSENT");
    ASSERT_TRUE(MSG::cLegacyDraftImport::ImportFile(path, unsent, drafts, MSG::UUID(kOwner)));
    EXPECT_FALSE(std::filesystem::exists(path));

    const auto draftItems = itemsOf(drafts);
    const auto unsentItems = itemsOf(unsent);
    const struct {
        const char* subject;
        bool inDrafts;
    } placed[] = {{"own draft", true},      {"own unsent", true},     {"drafts box", true},
                  {"unsent box", false},    {"default draft", true},  {"default unsent", true}};
    for (const auto& p : placed) {
        int count = 0;
        const Json::Value* item = bySubject(p.inDrafts ? draftItems : unsentItems, p.subject, &count);
        ASSERT_TRUE(item) << p.subject;
        EXPECT_EQ(count, 1) << p.subject;  // "DEFAULT" rows too: once, not once per import
        EXPECT_EQ((*item)["pendingType"].asInt(), 6) << p.subject;
        EXPECT_EQ((*item)["state"].asInt(), 0) << p.subject;
    }
    EXPECT_FALSE(bySubject(draftItems, "nobody's"));
    EXPECT_FALSE(bySubject(unsentItems, "nobody's"));
    EXPECT_EQ(draftItems.size() + unsentItems.size(), 6u);
    EXPECT_TRUE(draftItems.count("101"));
    EXPECT_FALSE(draftItems.count("105"));  // a fresh token
    EXPECT_EQ((*bySubject(draftItems, "default draft"))["originalMessageId"].asString(), "M77");
    EXPECT_EQ((*bySubject(unsentItems, "unsent box"))["delayUntil"].asInt64(), 2182573200);  // 2039: past 32 bits
    EXPECT_EQ((*bySubject(unsentItems, "unsent box"))["frequency"].asInt(), 2);
    // Numbers that name no forwarding mode or frequency read as absent.
    EXPECT_EQ((*bySubject(draftItems, "own unsent"))["forwardingFlags"].asInt(), 0);
    EXPECT_EQ((*bySubject(draftItems, "own unsent"))["frequency"].asInt(), 0);

    const auto message = MSG::cOutboxHandler::createUnsentMessage("101", draftItems.at("101"));
    cLockableGuard guard(*message);
    const auto& r = message->GetRecipients();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].alias, "ANN");
    EXPECT_EQ(r[0].type, 2);
    EXPECT_EQ(r[0].email, "a@x.com");
    EXPECT_EQ(r[1].name, "Ben");
    EXPECT_EQ(r[1].email, "");
    EXPECT_EQ(r[1].uuid, 12u);
    EXPECT_EQ(r[2].name, "c@x.com");
    EXPECT_EQ(r[2].alias, "c@x.com");
    EXPECT_EQ(r[3].uuid, 0u);
    EXPECT_EQ(r[3].email, "d@x.com");
    EXPECT_EQ(r[4].name, "");
    EXPECT_EQ(r[4].uuid, 0u);
    ASSERT_EQ(message->GetAttachments().size(), 1u);
    EXPECT_EQ(message->GetAttachments()[0].mimeType, "application/x-kestrolan-unknown-15");
    EXPECT_EQ(message->GetForwardingMode(), MSG::NO_FORWARD);
}

// A failed import logs why and keeps the file for the next try; what it had written stays. The
// tables that cannot be emptied come first, so that the queues hold items when the file without
// its table fails; no file at all is no failure and logs nothing.
TEST_F(LegacyDraftImportTest, AFailureKeepsWhatWasWrittenAndTheFile) {
    startOwner();
    auto lines = std::make_shared<std::vector<std::string>>();
    auto linesMutex = std::make_shared<std::mutex>();
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "ERROR";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"LOG", level}}));
    kxConsole_installTap([lines, linesMutex](LogLevelType, const std::string& text) {
        std::lock_guard guard(*linesMutex);
        lines->push_back(text);
    });
    const auto heard = [&](const std::string& part) {
        std::size_t n = 0;
        std::lock_guard guard(*linesMutex);
        for (const auto& line : *lines) n += line.find(part) != std::string::npos;
        return n;
    };
    auto drafts = manager_->findOrCreate(kOwner, "LOCAL_DRAFT");
    auto unsent = manager_->findOrCreate(kOwner, "LOCAL_UNSENT");
    const struct {
        const char* what;
        std::string sql;
        std::size_t drafts;
        std::size_t unsent;
    } cases[] = {
        {"tables that cannot be emptied",
         std::string(kFixture) +
             "CREATE TRIGGER kept BEFORE DELETE ON PendingMessage BEGIN SELECT RAISE(ABORT, 'read only'); END;",
         5, 1},
        {"no PendingMessage table", "CREATE TABLE Unrelated (x);", 5, 1},
    };
    std::size_t failures = 0;
    for (const auto& c : cases) {
        const std::string path = makeDatabase(c.sql, std::string(c.what) + ".sqlite");
        EXPECT_FALSE(MSG::cLegacyDraftImport::ImportFile(path, unsent, drafts, MSG::UUID(kOwner))) << c.what;
        EXPECT_TRUE(std::filesystem::exists(path)) << c.what;
        EXPECT_EQ(itemsOf(drafts).size(), c.drafts) << c.what;
        EXPECT_EQ(itemsOf(unsent).size(), c.unsent) << c.what;
        ++failures;
        EXPECT_TRUE(waitFor([&] { return heard("Warning: Failed to upgrade old drafts") == failures; })) << c.what;
    }
    EXPECT_FALSE(MSG::cLegacyDraftImport::ImportFile((dir_.path() / "none.sqlite").string(), unsent, drafts,
                                                     MSG::UUID(kOwner)));
    KXLOG_ERROR(KXConsoleCategory::LOG, "after the missing file");
    EXPECT_TRUE(waitFor([&] { return heard("after the missing file") == 1; }));
    EXPECT_EQ(heard("Warning: Failed to upgrade old drafts"), failures);
    EXPECT_EQ(itemsOf(drafts).size(), 5u);
    EXPECT_EQ(itemsOf(unsent).size(), 1u);
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
}

}  // namespace
