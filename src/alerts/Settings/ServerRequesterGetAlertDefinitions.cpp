/*
 * Carries the outcome of an alert definitions transaction to the main thread and applies it there
 * to the settings model. Each transaction callback wraps its response or request in an operation,
 * together with a weak reference to the model, and queues that on the scheduler. The operation
 * finds the typed request again, picks the reader for its type and stores what was read, or passes
 * an error text to the request's group. Both operations end by finishing the request, whether or
 * not the model is still alive.
 */
#include "src/alerts/Settings/ServerRequesterGetAlertDefinitions.h"

#include <exception>

#include "src/alerts/Core/ACLog.h"
#include "src/alerts/Server/ACResponse.h"
#include "src/alerts/Server/Parsing/AlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/EcoAlertDefinitions.h"
#include "src/alerts/Server/Parsing/NlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/Service.h"
#include "src/alerts/Settings/ACRequestGetAlertDefinitions.h"
#include "src/alerts/Settings/ACRequestGroup.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"

namespace F2ACSettingsModelInternal {

namespace {

// Yields null for an empty pointer as well as for a request of another class, so callers need one
// check only. The result is borrowed and lasts no longer than the request it points into.
const ACRequestGetAlertDefinitions* definitionsRequest(const std::shared_ptr<const Request>& request) {
    return dynamic_cast<const ACRequestGetAlertDefinitions*>(request.get());
}

class RefreshAlertDefinitionsOnMainThread : public DurirUzidido::Core::Operation {
public:
    RefreshAlertDefinitionsOnMainThread(std::weak_ptr<F2ACSettingsModel> model, std::shared_ptr<ACResponse> response)
        : Operation("RefreshAlertDefinitionsOnMainThread"), m_model(std::move(model)), m_response(std::move(response)) {}
    void Run() override {
        const auto* request = definitionsRequest(m_response->getRequest());
        if (!request) return;
        // The model may have been destroyed while the operation was queued; the reply is then
        // dropped unread, but the request is still finished below.
        if (auto model = m_model.lock()) {
            // A definition that breaks the message rules fails the group with the error's text;
            // the cached definitions stay.
            try {
                const Json::Value& reply = m_response->getJson();
                switch (request->GetType()) {
                    case ACRequestGetAlertDefinitions::ECO: {
                        ACMobAlCatHttp::EcoAlertDefinitions definitions;
                        // The model is written only after the reader has answered true, from a
                        // local object, so a reply it turns down leaves the stored definitions as
                        // they were. The other two cases follow the same pattern.
                        if (ACMobAlCatHttp::Service::readGetEcoAlertDefinitionsResponse(reply, definitions)) {
                            model->setEcoAlertDefinitions(definitions.getDefinitions());
                        }
                        break;
                    }
                    case ACRequestGetAlertDefinitions::NLRT: {
                        ACMobAlCatHttp::NlrtAlertDefinitions definitions;
                        if (ACMobAlCatHttp::Service::readGetNlrtAlertDefinitionsResponse(reply, definitions)) {
                            model->setNlrtAlertDefinitions(definitions.getDefinitions());
                        }
                        break;
                    }
                    case ACRequestGetAlertDefinitions::ALRT: {
                        ACMobAlCatHttp::AlrtAlertDefinitions definitions;
                        if (ACMobAlCatHttp::Service::readGetAlrtAlertDefinitionsResponse(reply, definitions)) {
                            model->setAlrtAlertDefinitions(definitions.getDefinitions());
                        }
                        break;
                    }
                }
            } catch (const std::exception& e) {
                // The group is optional. Catching the error here also lets control go on to
                // Finish.
                if (request->GetGroup()) request->GetGroup()->fail(e.what());
            }
        }
        request->Finish();
    }

private:
    std::weak_ptr<F2ACSettingsModel> m_model;
    std::shared_ptr<ACResponse> m_response;
};

class FailedToGetAlertDefinitionsOnMainThread : public DurirUzidido::Core::Operation {
public:
    FailedToGetAlertDefinitionsOnMainThread(std::weak_ptr<F2ACSettingsModel> model, std::shared_ptr<ACRequest> request,
                                            std::string message)
        : Operation("FailedToGetAlertDefinitionsOnMainThread"),
          m_model(std::move(model)),
          m_request(std::move(request)),
          m_message(std::move(message)) {}
    void Run() override {
        const auto* request = definitionsRequest(m_request);
        if (!request) return;
        if (m_model.lock() && request->GetGroup()) request->GetGroup()->fail(m_message);
        request->Finish();
    }

private:
    std::weak_ptr<F2ACSettingsModel> m_model;
    std::shared_ptr<ACRequest> m_request;
    std::string m_message;
};

}  // namespace

ServerRequesterGetAlertDefinitions::ServerRequesterGetAlertDefinitions(std::weak_ptr<F2ACSettingsModel> model)
    : m_scheduler(DurirUzidido::Core::MainMultiScheduler::Create("acServerRequesterGetAlertDefinitions")),
      m_model(std::move(model)) {}

void ServerRequesterGetAlertDefinitions::onTransactionSuccess(std::shared_ptr<ACResponse> response) {
    // Run uses the response without a null check, so an empty one must stop here.
    if (!response) return;
    m_scheduler->Execute(std::make_shared<RefreshAlertDefinitionsOnMainThread>(m_model, std::move(response)));
}

void ServerRequesterGetAlertDefinitions::onTransactionError(std::shared_ptr<ACRequest> request, const std::string& message) {
    if (!request) return;
    // The operation takes its own copy of the message, because the caller's string may be gone by
    // the time it runs.
    m_scheduler->Execute(std::make_shared<FailedToGetAlertDefinitionsOnMainThread>(m_model, std::move(request), message));
}

}  // namespace F2ACSettingsModelInternal
