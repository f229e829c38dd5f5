/*
 * Builds a news alert's screen from the datasource and embeds the story container that matches the
 * alert's suid. initWithUserContext stores the alert in a wrapper and parses its metadata, and
 * viewDidLoad later reads the suid from that wrapper to create the story as a child controller. An
 * error label is placed first and stays uncovered whenever no story can be made. Rotation refits
 * the child, and the destructor detaches it.
 */
#include "src/alerts/ui/ViewControllers/F2NLRTDetailViewController.h"

#include "platform/ui/Label.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2ACDetailViewDatasource.h"
#include "src/alerts/ui/Wrappers/F2NLRTAlertWrapper.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/F2Label.h"

using namespace platform::ui;

std::shared_ptr<F2NLRTDetailViewController> F2NLRTDetailViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACDetailViewDatasource>& datasource) {
    // This guard has to come first, because the alert is dereferenced below; without an alert the
    // caller gets null instead of a screen.
    if (!hasAlertToShow(datasource)) return nullptr;
    auto screen = std::make_shared<F2NLRTDetailViewController>(userContext);
    screen->setDatasource(datasource);
    screen->m_alertWrapper = F2NLRTAlertWrapper::create();
    screen->m_alertWrapper->storeAlert(*datasource->alert());
    ACNLRTMeta::MetaDataJson metadata;
    // The metadata is parsed from the wrapper's stored alert and then handed to updateFields, so
    // storeAlert must run before both.
    screen->m_alertWrapper->alert()->ParseMetadata(metadata);
    screen->m_alertWrapper->updateFields(screen->m_alertWrapper->alert(), &metadata);
    return screen;
}

F2NLRTDetailViewController::~F2NLRTDetailViewController() {
    const auto& children = childViewControllers();
    if (children.empty()) return;
    // Holds its own reference, since removeFromParentViewController changes the list that children
    // refers to.
    const auto last = children.back();
    // Asking for view() on a controller whose view was not loaded could create it during teardown,
    // hence the check.
    if (last->isViewLoaded()) last->view()->removeFromSuperview();
    last->removeFromParentViewController();
}

std::shared_ptr<F2AlertWrapper> F2NLRTDetailViewController::alertView() const { return m_alertWrapper; }

void F2NLRTDetailViewController::viewDidLoad() {
    F2AlertDetailViewController::viewDidLoad();
    // The label spans y 100 to 188 across the full width. It is added before any early return, so
    // the text shows when there is no news app or no suid.
    m_errorLabel = F2Label::create(Rect{0, 100, view()->bounds().size.width, 88});
    m_errorLabel->setText(kErrorText);
    m_errorLabel->setTextAlignment(TextAlignment::Center);
    m_errorLabel->setFont(F2ACUI::font(F2GlobalUIFont::am13(), 13));
    m_errorLabel->setTextColor(F2GlobalUIColor::white());
    view()->addSubview(m_errorLabel);
    const auto context = userContext();
    // Logged before the story checks, so a screen that ends up with just the error text is counted
    // as well.
    F2ACUI::logEvent(context, F2AlertsMetrics::metricsNLRTDetail());
    const auto news = F2NewsApp::newsAppOfUserContext(context);
    if (!news || !m_alertWrapper->suid) return;
    auto components = F2NewsStoryComponentFactory::create(context, news->configuration());
    auto factory = F2NewsStoryViewControllerFactory::create(context, news->provider(), components);
    auto story = F2NewsStoryContainerViewController::create(*m_alertWrapper->suid, factory,
                                                           F2NewsStoryContainerLoader::withProvider(news->provider()), context);
    // Containment order matters: add the child, place its view, then tell it that it has moved to
    // its parent.
    addChildViewController(story);
    story->view()->setFrame(view()->bounds());
    story->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Inserted directly above the label, so the story covers the error text while the label stays
    // in the view tree.
    view()->insertSubviewAbove(story->view(), m_errorLabel.get());
    story->didMoveToParentViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
}

void F2NLRTDetailViewController::didRotateFromInterfaceOrientation(InterfaceOrientation orientation) {
    F2AlertDetailViewController::didRotateFromInterfaceOrientation(orientation);
    const auto& children = childViewControllers();
    // The isViewLoaded check keeps a rotation from loading the story's view early.
    if (!children.empty() && children.front()->isViewLoaded()) children.front()->view()->setFrame(view()->bounds());
}
