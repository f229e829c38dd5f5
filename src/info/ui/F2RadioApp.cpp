/*
 * Sends the user out of the application by URL, to the radio app or else to its store page. The
 * launch segue calls handOver, which chooses the branch, and each branch passes its own usage hit
 * to send before any URL is opened. A replaced sender takes the hit; otherwise it goes to the
 * transaction manager.
 */
#include "src/info/ui/F2RadioApp.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "src/info/Radio/RadioMetricTrakRequest.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/EmptyTransactionCallback.h"

namespace {

// A missing file, an unreadable one and an absent key all give an empty string, so the caller
// cannot tell them apart. The file is read again on each call.
std::string deploymentString(const char* key) {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    const auto settings = path ? platform::PropertyList::tryReadFile(*path) : std::nullopt;
    const auto* value = settings ? settings->find(key) : nullptr;
    return value ? value->stringValue() : std::string();
}

}  // namespace

bool F2RadioApp::isEnabled() const { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

std::shared_ptr<F2LaunchIconView> F2RadioApp::createLaunchIconView() {
    auto icon = F2App::createLaunchIconView();
    if (icon) icon->setShowExternalAppIndicator(true);
    return icon;
}

std::shared_ptr<F2Segue> F2RadioApp::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameKestrolanRadio);
    segue->setRequiresAppStack(false);
    segue->setRequiresDefaultApp(false);
    // A segue that is still waiting does not keep the app alive; if the app has gone by then,
    // performing it does nothing.
    std::weak_ptr<F2RadioApp> weak = std::static_pointer_cast<F2RadioApp>(shared_from_this());
    segue->setPerform([weak](F2Segue&) {
        if (auto app = weak.lock()) app->handOver();
    });
    return segue;
}

void F2RadioApp::handOver() {
    auto& application = platform::Application::shared();
    const auto radio = platform::Url::parse(kRadioAppUrl);
    if (radio && application.canOpenUrl(*radio)) {
        // Comes before openUrl, since opening the URL brings another application to the front.
        hitTrakMetricUserSentToSonavoxApp();
        application.openUrl(*radio);
        return;
    }
    hitTrakMetricUserSentToItunes();
    // The hit records that the radio app was not found, whether or not a store address exists;
    // without one that parses, nothing opens.
    if (const auto store = platform::Url::parse(deploymentString(kStoreUrlKey))) application.openUrl(*store);
}

void F2RadioApp::hitTrakMetricUserSentToSonavoxApp() { send(RadioMetricTrakRequest::createRequestForSonavoxAppFound()); }

void F2RadioApp::hitTrakMetricUserSentToItunes() { send(RadioMetricTrakRequest::createRequestForSonavoxAppNotFound()); }

void F2RadioApp::send(std::shared_ptr<RadioMetricTrakRequest> request) {
    if (hitSender_) {
        hitSender_(std::move(request));
        return;
    }
    // Without a manager for this transport the hit is dropped and the hand-over goes on.
    if (const auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME)) {
        manager->startTransaction(std::move(request), EmptyTransactionCallback::create(), true, true, false, true, 3000);
    }
}
