// Sending from a mailbox: the outbox queue journals the compose request of an unsent message.
#include <json/json.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageComposeRequest.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

constexpr int kComposePriority = -10;
constexpr std::int32_t kComposeApplicationId = 201;
constexpr std::int64_t kStateFailed = 2;
constexpr std::int64_t kStateSending = 4;

std::shared_ptr<const F2DraftMessage> withState(const F2DraftMessage& message, std::int64_t state) {
    Json::Value json = message.json();
    json["state"] = static_cast<Json::Int64>(state);
    return std::make_shared<const F2DraftMessage>(std::move(json), message.indexPath());
}

}  // namespace

void F2MessageMailboxTarvoQ::sendMessage(const F2DraftMessage& message,
                                         const std::shared_ptr<F2MessageMailboxTarvoQ>& unsent) {
    if (message.state() != 1 || message.mailboxId() != kF2TarvoMsgFolderIdUnsent || !unsent)
        throw std::invalid_argument("unsupported");
    const auto sending = withState(message, kStateSending);
    std::string request, error;
    // An upload attachment still without its server node would go out without its file: the
    // message fails instead (the compose observer sends only once every upload is in).
    const auto& uploads = message.fileUploadAttachments();
    if (std::any_of(uploads.begin(), uploads.end(), [](const Json::Value& upload) {
            return !upload.isObject() || !upload.isMember("fileNode") || upload["fileNode"].isNull();
        }))
        error = "an upload attachment has no file node";
    if (error.empty()) {
        try {
            request = F2MessageComposeRequest::textFromDraftMessage(*sending);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!error.empty()) {
        // Never left "being sent" without a request: the user sees it failed and can send again.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s sendMessage %s compose request failed: %s", description().c_str(),
                    message.indexPath().description().c_str(), error.c_str());
        unsent->addOrUpdateLocalMessages({withState(message, kStateFailed)});
        return;
    }
    unsent->addOrUpdateLocalMessages({sending});
    tarvoQ_->activity()->pushRequest(kComposePriority, kComposeApplicationId, request, Tarvo::Q::Activity::kSendOnce);
}
