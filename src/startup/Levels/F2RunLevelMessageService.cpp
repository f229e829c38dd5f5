/*
 * Creates the user's message service and file upload service and publishes both in `services_` for
 * the levels above. The order in enterFromPush matters: the message service comes before the
 * uploads, whose progress its compose observer follows, and the next level is pushed last because
 * it is built from `services_` as filled here. If the application was launched from a message
 * notification, the content of that message is requested ahead of its display. Leaving stops the
 * uploads, and destruction also waits for the mailboxes to finish opening.
 */
#include "src/startup/Levels/F2RunLevelMessageService.h"

#include <algorithm>
#include <cctype>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/API/F2MessageContentFetcher.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/F2MessageUserMetricsSink.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/upload/F2FileUploadService.h"

std::shared_ptr<F2RunLevelMessageService> F2RunLevelMessageService::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelMessageService>(new F2RunLevelMessageService(std::move(services)));
}

F2RunLevelMessageService::F2RunLevelMessageService(F2RunLevelServices services)
    : F2RunLevelSession(std::move(services)) {}

void F2RunLevelMessageService::willPop() {
    // Log-off or quit: nothing of the channel reaches the user's documents any more.
    if (fileUploadService_) fileUploadService_->stop();
}

F2RunLevelMessageService::~F2RunLevelMessageService() {
    // Repeated here for a level destroyed without a pop. willPop keeps the pointer, so after a
    // normal pop this is a second stop().
    if (fileUploadService_) fileUploadService_->stop();
    // None of the user's mailboxes may be opening once the level is gone (a wipe may follow).
    if (messageService_) messageService_->waitUntilOpened();
}

void F2RunLevelMessageService::enterFromPush() {
    // The synced queues are running: the service opens the user's mailboxes and folders now, on a
    // worker, so that the user view does not wait for them (the badge and counts follow).
    if (const auto tarvoManager = services_.tarvoManager.lock()) {
        metricsSink_ = std::make_shared<F2MessageUserMetricsSink>(services_.metrics);
        messageService_ = F2MessageService::messageServiceWithTransport(
            tarvoManager->sender(), static_cast<std::int32_t>(tarvoManager->userUuid()), tarvoManager,
            services_.tarvoPrefManager.lock(), metricsSink_, true);
        // Published at once, while the mailboxes may still be opening on the worker; users of the
        // service cannot take them as open.
        services_.messageService = messageService_;
        const auto notifyManager = services_.notifyManager.lock();
        const auto launch = notifyManager ? notifyManager->launchNotification() : std::nullopt;
        // Two conditions for fetching ahead: the user's settings load content along with headers,
        // and the launch came from a notification. Commands that name no message give an empty id
        // and are passed over.
        if (messageService_->settings()->fetchHeaderWithContent() && launch) {
            const auto messageId = launchMessageId((*launch)["command"].stringValue());
            if (!messageId.empty()) fetchContentForMessageId(messageId);
        }
    }
    // The user's uploads over the secure channel; unsent messages waiting for theirs are sent when
    // they finish.
    F2MessageFileUploadLink::registerUploadLinkClass();
    // The link class is registered just above, before this service exists, so that it is known
    // when the service looks at its uploads. Either argument may be null if its owner is gone.
    fileUploadService_ = F2FileUploadService::fileUploadServiceWithWidebandTransport(services_.widebandTransport.lock(),
                                                                                   services_.tarvoPrefManager.lock());
    services_.fileUploadService = fileUploadService_;
    // Skipped without a message service, which happens when the queue manager was gone on entry;
    // uploads then run without the compose observer.
    if (fileUploadService_ && messageService_ && messageService_->composeObserver())
        messageService_->composeObserver()->startObservingWithFileUploadService(fileUploadService_);
    if (auto root = services_.rootViewController.lock()) services_.educationPopoverManager = root->educationPopoverManager();
    pushLevel(F2RunLevelService::create(services_));
}

// Takes the message id from a notification command, or gives an empty string when there is none.
// "MSG1 /ID 42AB " passes the prefix test, the last non-blank is at 12 and the blank before the
// word at 8, so the result is the 4 characters from 9: "42AB".
std::string F2RunLevelMessageService::launchMessageId(const std::string& command) {
    static const std::string prefix = "msg1 /id";
    // The length test comes first because std::equal reads as many characters of the command as
    // the prefix has. Only the command is lowered, so the prefix itself must stay in lower case.
    if (command.size() < prefix.size() ||
        !std::equal(prefix.begin(), prefix.end(), command.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        return {};
    // The last word, trailing blanks ignored.
    auto end = command.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    auto start = command.find_last_of(" \t\r\n", end);
    start = start == std::string::npos ? 0 : start + 1;
    // For a bare "msg1 /id" the last word starts at 5, inside the 8 characters of the prefix, and
    // is rejected. An id written without a blank, as in "msg1 /id42", is rejected the same way.
    if (start < prefix.size()) return {};  // no word after the prefix
    return command.substr(start, end - start + 1);
}

void F2RunLevelMessageService::fetchContentForMessageId(const std::string& messageId) {
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s fetchContentForMessageId %s", className().c_str(), messageId.c_str());
    const auto transport = services_.transport.lock();
    if (!messageService_ || !transport) return;
    const auto indexPath = F2MessageIndexPath::messageIndexPathForMessageId(messageId, kF2TarvoMsgFolderIdAllIncoming,
                                                                            messageService_->mainUser());
    // Held in a member so that the fetcher outlives this call while the fetch is running; a new
    // call replaces it.
    contentFetcher_ = F2MessageContentFetcher::fetcherWithMessageIndexPath(indexPath, messageService_, transport);
    const std::string name = className();
    // The completion captures copies of the name and the id and not the level, so it can still run
    // after the level is gone. It only logs: the content passed to it is not used here.
    contentFetcher_->startWithCompletion(
        [name, messageId](const std::shared_ptr<const F2MessageContent>&) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s fetchContentForMessageId %s completion", name.c_str(),
                       messageId.c_str());
        },
        F2MessageService::kContentOptionIncludeEvents);
}
