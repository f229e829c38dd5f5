#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/mail/MSGManager/cMailboxHandler.h"

namespace MSG {

class cUnsentMessage;

// Keeps one user's drafts ("LOCAL_DRAFT") and messages handed over for sending ("LOCAL_UNSENT"),
// and sends them through the compose request journaled on the user's "MSG_OUTBOX" queue.
class cOutboxHandler : public cMailboxHandler {
public:
    static constexpr std::int32_t kApplicationId = 201;
    static constexpr int kPriority = -10;

    static std::shared_ptr<cOutboxHandler> create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user,
                                                  NewDataFunc newData, ErrorFunc error,
                                                  MessageContentReadyFunc contentReady, FolderType::Enum folderType,
                                                  RteDwnLoadType downloadType,
                                                  std::shared_ptr<cTerminalFolder> folder = nullptr);

    cOutboxHandler(std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData, ErrorFunc error,
                   MessageContentReadyFunc contentReady, FolderType::Enum folderType, RteDwnLoadType downloadType);

    void Connect() override;
    void SendMessage(const std::shared_ptr<cUnsentMessage>& message);
    void AddDraft(const std::shared_ptr<cUnsentMessage>& message);
    void DeleteDraft(int token);
    void connectOnUpdateDraft(UpdateDraftFunc callback);
    void ForceSync();
    void UpdateUnsentMessage(const Json::Value& request, const Json::Value& reply);

    static std::shared_ptr<cUnsentMessage> createUnsentMessage(const std::string& itemId, const Json::Value& item);
    // The stored item of a message; the caller holds the message's lock.
    static std::string encodeStoredItem(const cUnsentMessage& message);

    std::shared_ptr<Tarvo::Q::Core> GetUnsentQueue() const { return unsentQueue_; }
    std::shared_ptr<Tarvo::Q::Core> GetDraftQueue() const { return draftQueue_; }

    void AddOrUpdateMessage(const std::string& itemId, const Json::Value& json) override;
    using cMailboxHandler::RequestMessageContent;
    bool RequestMessageContent(const std::string& id) override;
    void OnResync() override;
    std::shared_ptr<cMessage> FindMessage(const std::string& id) override;
    std::size_t TotalNumberOfMessages() override;
    using cMailboxHandler::RemoveOldestMessages;
    void RemoveOldestMessages(Tarvo::Q::Transaction& transaction, std::size_t keep) override;

private:
    UpdateDraftFunc updateDraftCallback() const;

    std::shared_ptr<Tarvo::Q::Core> unsentQueue_;
    std::shared_ptr<Tarvo::Q::Core> draftQueue_;
    UpdateDraftFunc updateDraft_;  // guarded by handlerMutex_
};

}  // namespace MSG
