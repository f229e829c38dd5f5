#pragma once

// What the tests of the chat app share: a connection requester whose sign-on and sign-off
// exchanges the test answers, a pull requester that only counts (heartbeat threads send through
// it too), and fixed sort orders.

#include <atomic>
#include <memory>
#include <vector>

#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/core/connection/IZQConnectionRequester.h"
#include "src/chat/core/network/pull/IPullRequester.h"

namespace chat_test {

class SignOnRequester : public IZQConnectionRequester {
public:
    std::vector<std::shared_ptr<IZQSignOnListener>> signOns;
    std::vector<std::shared_ptr<IZQSignOffListener>> signOffs;
    void requestSignOn(const std::shared_ptr<IZQSignOnListener>& l) override { signOns.push_back(l); }
    void requestSignOff(const std::shared_ptr<IZQSignOffListener>& l) override { signOffs.push_back(l); }
};

class CountingPullRequester : public IPullRequester {
public:
    std::atomic<int> sent{0};
    void sendRequest(std::shared_ptr<IZQRequestBuilder>, std::shared_ptr<IZQResponseParser>, bool, bool, bool) override {
        ++sent;
    }
};

class Orders : public F2ChatSortOrderProvider {
public:
    std::int32_t transient = F2ChatListSortOrderByActivityNewestFirst;
    std::int32_t persistent = F2ChatListSortOrderByNameAlphabetically;
    std::int32_t transientChatSortOrder() const override { return transient; }
    std::int32_t persistentChatSortOrder() const override { return persistent; }
};

}  // namespace chat_test
