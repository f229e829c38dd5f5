/*
 * Declares what mailboxes over a server queue share and leaves to the subclass how the folder is
 * filled, searched, counted and trimmed. The base drives the flow and calls the pure virtual
 * methods on store events, on a resync and when the message limit is applied. A subclass that
 * overrides one overload of a name hides the others unless it brings them in with a using
 * declaration.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSGManager/cQueueHandler.h"

namespace Json {
class Value;
}
namespace Tarvo::Q {
class Transaction;
}

namespace MSG {

class cMessage;
class cTerminalFolder;

// A mailbox over one of the user's server mail queues: its messages in a folder held in memory,
// their bodies fetched on demand, deletes, state refreshes and the device's message limit. The
// program attaches no folder, which leaves this side switched off; tests attach one.
class cMailboxHandler : public cQueueHandler {
public:
    // Counts on both sides of the limit: trimming starts above the limit plus this and goes down
    // to the limit minus this.
    static constexpr int kLimitSlack = 250;
    static constexpr std::size_t kDeleteBatch = 20;
    // In seconds, with the bound included: exactly 5 seconds after a request is still too soon.
    static constexpr std::uint32_t kAlternateRequestInterval = 5;

    cMailboxHandler(unsigned messageLimit, std::string folderName, const std::string& queueName,
                    std::shared_ptr<Tarvo::Q::Manager> manager, UUID user, NewDataFunc newData, ErrorFunc error,
                    MessageContentReadyFunc contentReady, FolderType::Enum folderType, RteDwnLoadType downloadType);

    // Before Connect: the folder the mailbox keeps its messages in.
    void AttachFolder(std::shared_ptr<cTerminalFolder> folder);

    void Connect() override;
    void Reset() override;

    virtual void AddOrUpdateMessage(const std::string& itemId, const Json::Value& json) = 0;
    virtual void Delete(const std::vector<std::string>& ids, bool sendToServer, bool suspicious);
    void Delete(const std::string& id, bool sendToServer, bool suspicious);
    virtual bool RequestMessageContent(const std::string& id);
    // deliverFromDevice governs the stored copy alone; content that arrives in a server reply is
    // delivered whatever was passed here.
    virtual bool RequestMessageContent(const std::string& id, bool requestEvenWhenOnDevice, bool deliverFromDevice);
    virtual bool checkMessageContentFormat(const std::string& id);
    virtual bool IsContentOnDevice(const std::string& id);
    virtual void TrackMessageState(const std::string& id);
    virtual void OnResync() = 0;
    virtual std::shared_ptr<cMessage> FindMessage(const std::string& id) = 0;
    virtual std::size_t TotalNumberOfMessages() = 0;
    // ApplyMessageLimit commits the transaction after this returns, so an override just adds its
    // erasures to it.
    virtual void RemoveOldestMessages(Tarvo::Q::Transaction& transaction, std::size_t keep) = 0;
    virtual bool UpdateMessageContent(const Json::Value& request, const Json::Value& reply);

    void OnResyncWithReason(int reason);
    void HandleLoadMessages();
    void ApplyMessageLimit();
    void DeleteMessage(const std::string& itemId);
    void DeleteBatch(const std::vector<std::string>& ids, bool sendToServer, bool suspicious);
    void RemoveOldestMessages(Tarvo::Q::Transaction& transaction, std::vector<std::shared_ptr<cMessage>> messages,
                              std::size_t keep);

    bool CheckError(const Json::Value& reply) const;
    bool CheckError(const Json::Value& reply, const char* key) const;

    static bool isAlternateContentFetchRequired(const Json::Value& body, bool richTextOn);
    // A body that is not an object is replaced by a new, empty one before the time is written.
    static void addRqTimeStampToMessageContent(Json::Value& body, bool richText);
    static bool isLastRequestTimeTooRecent(const std::string& text, std::uint32_t intervalSeconds);
    static std::string extractPlainTextFromRichText(const std::string& text);
    static std::string outputDownloadMsgContentType(RteDwnLoadType type);

protected:
    // Null until AttachFolder is called, so methods test it under handlerMutex_ before use.
    std::shared_ptr<cTerminalFolder> folder_;
    const unsigned messageLimit_;
    const std::string folderName_;
    const FolderType::Enum folderType_;
    const RteDwnLoadType downloadType_;
};

}  // namespace MSG
