/*
 * Wires the economic services together for one user and picks the layout by device. The setup step
 * builds from the bottom up: a data requester, the two fetchers that share it, then the provider
 * that joins both. Until it has run with a user context, the service getters return null.
 */
#include "src/economic/ui/App/F2ECOApp.h"

#include "platform/app/Device.h"
#include "src/analysts/history/F2MobHstRtCore.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/economic/F2ECOEventDetailRequester.h"
#include "src/economic/Model/Chart/F2ECOChartDataFetcher.h"
#include "src/economic/Model/F2ECOEventDetailFetcher.h"
#include "src/economic/Model/F2ECOProvider.h"
#include "src/economic/ui/App/F2ECOCommandParser.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailProvider.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

F2ECOApp::~F2ECOApp() = default;

int F2ECOApp::numberOfYearsToDisplayOnChart() {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? 10 : 5;
}

// The split stack is given this app as a shared pointer, so the app must already be owned by one
// when this is called. Other devices keep the stack of the base class.
std::shared_ptr<F2AppStackController> F2ECOApp::createAppStack() {
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) return F2App::createAppStack();
    return F2AppStackControllerSplit::create(std::static_pointer_cast<F2App>(shared_from_this()), userContext());
}

void F2ECOApp::setup() {
    const auto context = userContext();
    if (!context) return;
    if (const auto& commands = context->commandSystem()) commands->registerParser(F2ECOCommandParser::initWithUserContext(context));
    // Without a signed-in transport (screen tests) the services exist and answer nothing.
    std::shared_ptr<F2DataRequester> requester;
    // Both the transport and the manager are needed to make a requester; if either is absent it
    // stays null and is passed on as such.
    if (context->transport() && context->tarvoManager()) requester = F2MobHstRtCore::makeDataRequester(context->transport(), context->tarvoManager());
    eventDetailFetcher_ = F2ECOEventDetailFetcher::initWithRequester(F2ECOEventDetailRequester::initWithDataRequester(requester));
    chartDataFetcher_ = F2ECOChartDataFetcher::create(F2MobHstRtCore::create(requester));
    // Takes both fetchers as they are now, so they have to be assigned before this line.
    provider_ = F2ECOProvider::initWithEventDetailFetcher(eventDetailFetcher_, chartDataFetcher_);
    if (const auto& interfaces = context->interfaceManager())
        interfaces->registerProvider<F2ECOEventDetailInterface>(std::make_shared<F2ECOEventDetailProvider>());
}
