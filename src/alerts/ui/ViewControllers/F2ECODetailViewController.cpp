/*
 * Builds the detail screen of one alert and embeds a release screen supplied by another module.
 * Data flows one way: the data source's alert goes into a wrapper, the wrapper's fields into an
 * event model, and viewDidLoad passes that model to the provider found through the user context's
 * interface manager. Create the screen through initWithUserContext, since the constructor alone
 * leaves the wrapper and the model unfilled.
 */
#include "src/alerts/ui/ViewControllers/F2ECODetailViewController.h"

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2ACDetailViewDatasource.h"
#include "src/alerts/ui/Wrappers/F2ECOAlertWrapper.h"
#include "src/shell/Interfaces/F2ECOEventDetailInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"

using namespace platform::ui;

std::shared_ptr<F2ECODetailViewController> F2ECODetailViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACDetailViewDatasource>& datasource) {
    // No alert means no screen, so callers have to expect null. The check also comes first because
    // the alert is dereferenced below.
    if (!hasAlertToShow(datasource)) return nullptr;
    auto screen = std::make_shared<F2ECODetailViewController>(userContext);
    screen->setDatasource(datasource);
    screen->m_alertWrapper = F2ECOAlertWrapper::create();
    screen->m_alertWrapper->storeAlert(*datasource->alert());
    // Order matters here: the wrapper must hold the alert before its metadata is parsed, and
    // updateFields must run before the model is filled from those fields. The metadata itself is a
    // local that ends with this function.
    ACECOMeta::EcoTarvontfyMetadata metadata;
    screen->m_alertWrapper->alert()->ParseMetadata(metadata);
    screen->m_alertWrapper->updateFields(screen->m_alertWrapper->alert(), &metadata);
    screen->m_ecoEventDetailModel = populateEcoEventDetailModelFromAlertWrapper(*screen->m_alertWrapper);
    return screen;
}

std::shared_ptr<F2ECOEventDetailModel> F2ECODetailViewController::populateEcoEventDetailModelFromAlertWrapper(const F2ECOAlertWrapper& wrapper) {
    auto model = std::make_shared<F2ECOEventDetailModel>();
    model->ticker = wrapper.ticker;
    model->eventName = wrapper.securityName;
    model->countryName = wrapper.country;
    model->countryCode = wrapper.countryCalendarCode;
    // With no alert in the wrapper, the model's time keeps its default.
    if (const auto* alert = wrapper.alert()) model->time = platform::Date{static_cast<double>(alert->GetTime())};
    model->observationPeriod = wrapper.observationPeriod;
    model->survey = wrapper.survey;
    model->surveyMedian = wrapper.surveyMean;
    model->surveyHigh = wrapper.surveyHigh;
    model->surveyLow = wrapper.surveyLow;
    model->actual = wrapper.actual;
    model->prior = wrapper.prior;
    model->revised = wrapper.revised;
    model->relevance = wrapper.relevance;
    model->surprise = wrapper.surprise;
    model->surpriseOneStdDev = wrapper.surveyStdDeviation;
    model->subscriptionType = wrapper.subscriptionType;
    return model;
}

std::shared_ptr<F2AlertWrapper> F2ECODetailViewController::alertView() const { return m_alertWrapper; }

void F2ECODetailViewController::viewDidLoad() {
    F2AlertDetailViewController::viewDidLoad();
    const auto context = userContext();
    // Each lookup passes null on to the next, so a missing context, manager or provider ends at
    // the check below, and the screen stays as the base class made it.
    const auto& interfaces = context ? context->interfaceManager() : nullptr;
    const auto release = interfaces ? interfaces->providerForInterface<F2ECOEventDetailInterface>() : nullptr;
    const auto screen = release ? release->ecoDetailContainerViewControllerWithEcoDetailModel(m_ecoEventDetailModel, context, false) : nullptr;
    if (!screen) return;
    m_releaseViewController = screen;
    // The child is registered before its view is added and told of its new parent once the view is
    // in place.
    addChildViewController(screen);
    screen->view()->setFrame(view()->bounds());
    screen->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view()->addSubview(screen->view());
    // shared_from_this needs an object already owned by a shared pointer, which make_shared in the
    // factory provides.
    screen->didMoveToParentViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
}

void F2ECODetailViewController::viewWillAppear(bool animated) {
    F2AlertDetailViewController::viewWillAppear(animated);
    // Logged on each appearance, not once per load, so coming back to the screen counts again.
    F2ACUI::logEvent(userContext(), F2AlertsMetrics::metricsECODetail());
}
