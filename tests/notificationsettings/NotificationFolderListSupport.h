#pragma once

// A folder list of one owner fed by folder notifications, as the mail lists keep it, for the
// notification settings' folder and category split and the Message page's folder sections.
#include <json/json.h>

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageFolderList.h"

namespace notification_test {

class NoOrderStore : public F2MessageFolderOrderStore {
public:
    std::optional<std::string> value() const override { return std::nullopt; }
    void write(const std::string&) override {}
    void remove() override {}
    std::shared_ptr<void> observe(std::function<void()>) override { return std::make_shared<int>(0); }
};

class FolderListFixture {
public:
    static constexpr std::int32_t kOwner = 1000;
    FolderListFixture() {
        F2MessageFolderFilter filter;
        filter.owner = kOwner;
        filter.includeCategories = true;
        list = std::make_shared<F2MessageFolderList>(filter, std::weak_ptr<F2MessageTagsTarvoQ>(),
                                                     std::vector<F2MessageFolder::Ptr>{F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner})},
                                                     notifications, std::make_shared<NoOrderStore>());
        list->start();
    }
    // A folder (category 0) or category (1), posted and processed.
    void add(const std::string& id, const std::string& name, int category, int order) {
        Json::Value json(Json::objectValue);
        json["name"] = name;
        json["order"] = order;
        json["category"] = category;
        json["visible"] = true;
        notifications->postFolderUpdate(F2MessageFolder::tagWithIdPath({id, kOwner}, json), {id, kOwner});
        platform::RunLoop::main().pump();
        list->processUpdates();
    }

    std::shared_ptr<F2MessageNotifications> notifications = std::make_shared<F2MessageNotifications>();
    std::shared_ptr<F2MessageFolderList> list;
};

}  // namespace notification_test
