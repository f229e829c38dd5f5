/*
 * Fetches the content of one alert and reports the outcome to a receiver on the main thread. A
 * fetch checks the queue name, submits a request and passes the requester along to get the
 * transaction's result. Success and error callbacks both end in an operation run by the main
 * scheduler, which calls the receiver if it still exists.
 */
#include "src/alerts/Settings/ServerRequesterGetAlertContent.h"

#include <exception>

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/Server/ACResponse.h"
#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/alerts/Server/Parsing/AlertContentResponseType.h"
#include "src/alerts/Server/Parsing/Service.h"
#include "src/alerts/Settings/ACRequestGetAlertContent.h"
#include "src/alerts/Settings/F2ACGetAlertContentDelegate.h"

namespace F2ACSettingsModelInternal {

namespace {

// Carries a fetched alert to the main thread. It owns the alert but holds the receiver weakly, so
// a closed screen isn't kept alive by a pending result.
class GetAlertContentOnMainThread : public DurirUzidido::Core::Operation {
public:
    GetAlertContentOnMainThread(std::weak_ptr<F2ACGetAlertContentDelegate> receiver,
                                std::shared_ptr<DurirUzidido::DataLayer::Alert> alert)
        : Operation("GetAlertContentOnMainThread"), m_receiver(std::move(receiver)), m_alert(std::move(alert)) {}
    void Run() override {
        // The receiver is locked when the operation runs, not when it is queued; if it has gone by
        // then, the result is dropped.
        if (auto receiver = m_receiver.lock()) receiver->OnGetAlertContentSuccess(m_alert);
    }

private:
    std::weak_ptr<F2ACGetAlertContentDelegate> m_receiver;
    std::shared_ptr<DurirUzidido::DataLayer::Alert> m_alert;
};

class FailedToGetAlertContentOnMainThread : public DurirUzidido::Core::Operation {
public:
    FailedToGetAlertContentOnMainThread(std::weak_ptr<F2ACGetAlertContentDelegate> receiver, std::string message)
        : Operation("FailedToGetAlertContentOnMainThread"), m_receiver(std::move(receiver)), m_message(std::move(message)) {}
    void Run() override {
        if (auto receiver = m_receiver.lock()) receiver->OnGetAlertContentError(m_message);
    }

private:
    std::weak_ptr<F2ACGetAlertContentDelegate> m_receiver;
    std::string m_message;
};

}  // namespace

ServerRequesterGetAlertContent::ServerRequesterGetAlertContent(std::weak_ptr<F2ACGetAlertContentDelegate> receiver)
    : m_scheduler(DurirUzidido::Core::MainMultiScheduler::Create("acServerRequesterGetAlertContent")),
      m_receiver(std::move(receiver)) {}

// The alert pointer doubles as the success flag: a null response, a request of another type,
// unreadable JSON or an exception all leave it null and lead to the single error path below.
void ServerRequesterGetAlertContent::onTransactionSuccess(std::shared_ptr<ACResponse> response) {
    std::shared_ptr<DurirUzidido::DataLayer::Alert> alert;
    try {
        const auto* request = response ? dynamic_cast<const ACRequestGetAlertContent*>(response->getRequest().get()) : nullptr;
        ACMobAlCatHttp::AlertContentResponseType content;
        if (request && ACMobAlCatHttp::Service::readAlertContentResponse(response->getJson(), content)) {
            const auto& contents = content.getAlertContents();
            // The queue comes from the request, while the event id and enrichment come from the
            // response.
            alert = std::make_shared<DurirUzidido::DataLayer::Alert>(contents.getEventId(), request->GetAppQueue(),
                                                                     contents.getEnrichment());
        }
    } catch (const std::exception&) {
        // Exceptions stop here and become an error report, so the receiver still hears about the
        // failure.
        alert.reset();
    }
    if (alert) {
        m_scheduler->Execute(std::make_shared<GetAlertContentOnMainThread>(m_receiver, alert));
    } else {
        m_scheduler->Execute(std::make_shared<FailedToGetAlertContentOnMainThread>(m_receiver, kInvalidResponse));
    }
}

void ServerRequesterGetAlertContent::onTransactionError(std::shared_ptr<ACRequest>, const std::string& message) {
    // The transaction's own message is passed on unchanged, unlike the fixed text used for an
    // invalid response.
    m_scheduler->Execute(std::make_shared<FailedToGetAlertContentOnMainThread>(m_receiver, message));
}

bool ServerRequesterGetAlertContent::fetch(const std::shared_ptr<ServerRequesterGetAlertContent>& requester,
                                           const std::string& alertId, const std::string& queueName) {
    DurirUzidido::DataLayer::AppQueue queue;
    // A queue name that can't be parsed ends the fetch before anything is sent: the caller gets
    // false and the receiver isn't called.
    if (!queue.SetFromString(queueName)) return false;
    ACMobAlCatHttp::AlertContentRequestType request;
    request.setAlertId(alertId);
    request.setQueueName(queueName);
    std::string text;
    ACMobAlCatHttp::Service::writeAlertContentRequest(request, text);
    return ACTransactionManager::submitRequest(ACRequestGetAlertContent::create(ACRequest::kAlertServiceAppId, queue, text),
                                               requester);
}

}  // namespace F2ACSettingsModelInternal
