#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"

namespace {

bool pumpUntil(const std::function<bool()>& pred) { return platform::RunLoop::main().runUntil(pred, 10); }

TEST(MessageNotificationsTest, UpdatesCarryTheirKeysAndArriveLaterOnTheMainThread) {
    F2MessageNotifications hub;
    auto owner = std::make_shared<int>(0);
    std::vector<platform::Notification> heard;
    hub.addMessageUpdateObserver(owner, [&](const platform::Notification& n) { heard.push_back(n); });

    const F2MessageIndexPath path("m1", "INBOX", 1000);
    const auto header = F2MessageHeader::fromJSONObject(Json::Value(Json::objectValue), path);
    hub.postMessageUpdate(nullptr, header, path);
    EXPECT_TRUE(heard.empty());  // never inside the poster's call
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    const auto& info = F2MessageNotificationInfo::from(heard[0]);
    EXPECT_EQ(heard[0].name, "F2MessageUpdateNotification");
    EXPECT_EQ(info.indexPath, path);
    EXPECT_EQ(info.header, header);
    EXPECT_FALSE(info.originalHeader);
    EXPECT_TRUE(info.onDevice);
    EXPECT_FALSE(info.movingMailbox);
    EXPECT_TRUE(heard[0].userInfo.contains("F2MessageUpdateOnDevice"));
    EXPECT_FALSE(heard[0].userInfo.contains("F2MessageUpdateMovingMailbox"));

    hub.postMessageUpdate(header, nullptr, path, false, false);
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    EXPECT_FALSE(F2MessageNotificationInfo::from(heard[1]).onDevice);
    EXPECT_FALSE(heard[1].userInfo.contains("F2MessageUpdateOnDevice"));

    // Posts of another thread arrive in their order.
    std::thread poster([&] {
        for (int i = 0; i < 20; ++i)
            hub.postMessageUpdate(nullptr, nullptr, F2MessageIndexPath(std::to_string(i), "INBOX", 1000));
    });
    poster.join();
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 22; }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(F2MessageNotificationInfo::from(heard[2 + i]).indexPath->messageId(), std::to_string(i));
}

TEST(MessageNotificationsTest, ContentErrorsFoldersAndRemovalPerName) {
    F2MessageNotifications hub;
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> heard;
    const auto note = [&](const platform::Notification& n) {
        const auto& info = F2MessageNotificationInfo::from(n);
        std::string line = n.name;
        if (info.contentError) line += " error:" + info.contentError->domain + std::to_string(info.contentError->code);
        if (info.content) line += " content";
        if (info.folderIdPath) line += " path:" + info.folderIdPath->folderId;
        if (info.folder) line += " folder";
        if (info.folderCount) line += " count:" + std::to_string(*info.folderCount);
        if (info.mailboxBadgeCount) line += " badge:" + std::to_string(*info.mailboxBadgeCount);
        heard.push_back(line);
    };
    hub.addMessageContentObserver(owner, note);
    hub.addFolderUpdateObserver(owner, note);
    hub.addFolderCountObserver(owner, note);
    hub.addMailboxBadgeCountObserver(owner, note);
    hub.addMessageUpdateObserver(owner, note);

    hub.postMessageContentError(platform::Error("Timed out", 7));
    hub.postFolderUpdate(nullptr, {"T9", 1000});
    hub.postFolderCount(4, {"00000001", 1000});
    hub.postMailboxBadgeCount(std::nullopt, {"INBOX", 1000});
    hub.removeMessageUpdateObserver(owner.get());
    hub.postMessageUpdate(nullptr, nullptr, F2MessageIndexPath("m", "INBOX", 1));
    hub.postMailboxBadgeCount(12, {"INBOX", 1000});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 5; }));
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "F2MessageContentNotification error:Timed out7",
                         "F2MessageFolderUpdateNotification path:T9",
                         "F2MessageFolderCountNotification path:00000001 count:4",
                         "F2MessageMailboxBadgeCountNotification path:INBOX",
                         "F2MessageMailboxBadgeCountNotification path:INBOX badge:12",
                     }));
    // A notification of another poster reads as an empty record.
    EXPECT_FALSE(F2MessageNotificationInfo::from(platform::Notification{"F2MessageUpdateNotification", nullptr, {}}).indexPath);
}

}  // namespace

namespace {

// What the mail engine changes in its draft and unsent queues reaches the lists as updates.
TEST(MessageNotificationsTest, DraftChangesBecomeUpdatesAndAMoveTwo) {
    const auto json = [](const std::string& text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return value;
    };
    const Json::Value none;
    const auto draft = json(R"({"pendingType":6,"subject":"Draft"})");
    const auto unsent = json(R"({"pendingType":5,"subject":"Draft","state":1})");
    struct Case {
        const char* name;
        Json::Value before, after;
        std::vector<std::string> heard;  // "old>new@mailbox" per update, "+move" when moving mailbox
    };
    const std::vector<Case> cases = {
        {"made", none, draft, {"->LOCAL_DRAFT@LOCAL_DRAFT"}},
        {"changed", draft, draft, {"LOCAL_DRAFT>LOCAL_DRAFT@LOCAL_DRAFT"}},
        {"sent from the drafts", draft, unsent,
         {"LOCAL_DRAFT>-@LOCAL_DRAFT+move", "->LOCAL_UNSENT@LOCAL_UNSENT+move"}},
        {"gone", unsent, none, {"LOCAL_UNSENT>-@LOCAL_UNSENT"}},
        {"no stored draft on either side", json(R"({"subject":"x"})"), json(R"({"pendingType":1})"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        F2MessageNotifications hub;
        auto owner = std::make_shared<int>(0);
        std::vector<std::string> heard;
        hub.addMessageUpdateObserver(owner, [&](const platform::Notification& n) {
            const auto& info = F2MessageNotificationInfo::from(n);
            heard.push_back((info.originalHeader ? info.originalHeader->mailboxId() : "-") + std::string(">") +
                            (info.header ? info.header->mailboxId() : "-") + "@" + info.indexPath->mailboxId() +
                            (info.movingMailbox ? "+move" : ""));
            EXPECT_EQ(info.indexPath->owner(), 4242);
            EXPECT_EQ(info.indexPath->messageId(), "-17");
        });
        hub.postDraftChange(4242, "-17", c.before, c.after);
        EXPECT_TRUE(pumpUntil([&] { return heard.size() >= c.heard.size(); }));
        platform::RunLoop::main().runUntil([] { return false; }, 0.02);  // and nothing more
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
