/*
 * Builds the container in its pad or phone form, hands it the panels, stacks their views once its
 * own view has loaded, and runs the calendar flow. That flow goes from the button tap through the
 * access request to a check of the release time, and then to the editor, directly or by way of an
 * alert. The detail panel's view model is the single source of the release data: the button state,
 * the time check and the editor each read it when they need it. Callbacks hold the container
 * weakly and stop if it is gone.
 */
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewControllerPad.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewControllerPhone.h"

#include "platform/app/Device.h"
#include "platform/app/EventStore.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/text/Calendar.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/ScrollView.h"
#include "src/economic/ViewModels/F2ECOEventDetailViewModel.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailViewController.h"
#include "src/economic/ui/ViewControllers/Views/F2ECOEventDetailContainerView.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/core/F2ECOEventDetailModel.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using namespace platform::ui;

namespace {

// In seconds: a release at 14:30 becomes a calendar event ending at 15:30.
constexpr double kEventLength = 3600;

}  // namespace

std::shared_ptr<F2ECOEventDetailContainerViewController> F2ECOEventDetailContainerViewController::ecoDetailViewController(
    std::shared_ptr<F2ECOEventDetailViewController> detail, Panel news, Panel quote, const std::shared_ptr<F2UserContext>& userContext,
    bool showCalendarInBar) {
    std::shared_ptr<F2ECOEventDetailContainerViewController> container;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        container = std::make_shared<F2ECOEventDetailContainerViewControllerPad>(userContext);
    else
        container = std::make_shared<F2ECOEventDetailContainerViewControllerPhone>(userContext);
    // Kept out of the constructors because setUp calls shared_from_this(), which needs the shared
    // pointer made above to own the object already.
    container->setUp(std::move(detail), std::move(news), std::move(quote), showCalendarInBar);
    return container;
}

// Defined here, where F2KVObserver is a complete type; the header only declares it, and destroying
// the unique_ptr member needs the full class.
F2ECOEventDetailContainerViewController::~F2ECOEventDetailContainerViewController() = default;

void F2ECOEventDetailContainerViewController::setUp(std::shared_ptr<F2ECOEventDetailViewController> detail, Panel news, Panel quote,
                                                    bool showCalendarInBar) {
    ecoDetailViewController_ = std::move(detail);
    newsViewController_ = std::move(news);
    quoteViewController_ = std::move(quote);
    // The container owns both the button and the observer, so a strong capture in their handlers
    // would form a cycle and keep the container alive.
    std::weak_ptr<F2ECOEventDetailContainerViewController> weak =
        std::static_pointer_cast<F2ECOEventDetailContainerViewController>(shared_from_this());
    // The button is made before the observer is registered, so that a value sent during
    // registration already finds a button to enable or disable. Without the flag calendarItem_
    // stays null.
    if (showCalendarInBar) {
        calendarItem_ = BarButtonItem::createWithImage(Image::named(kCalendarImageName), BarButtonItemStyle::Bordered,
                                                       [weak](BarButtonItem&) {
                                                           if (auto self = weak.lock()) self->addToCalendarTapped();
                                                       });
        calendarItem_->setAccessibilityLabel("Add to Calendar");
        F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), calendarItem_);
    }
    viewModelObserver_ = std::make_unique<F2KVObserver>();
    if (ecoDetailViewController_ && ecoDetailViewController_->viewModel()) {
        viewModelObserver_->observeKeyPath(F2ECOEventDetailViewModel::kDetailModelKey, ecoDetailViewController_->viewModel(),
                                           [weak](const F2KVObserverEvent&) {
                                               if (auto self = weak.lock()) self->eventDetailViewModelChanged();
                                           });
    }
}

// Keeps the button usable only while there is a model with a time, since the time becomes the
// start of the calendar event.
void F2ECOEventDetailContainerViewController::eventDetailViewModelChanged() {
    if (!calendarItem_) return;
    const auto model = ecoDetailViewController_ && ecoDetailViewController_->viewModel()
                           ? ecoDetailViewController_->viewModel()->detailModel()
                           : nullptr;
    calendarItem_->setEnabled(model && model->time);
}

void F2ECOEventDetailContainerViewController::loadView() {
    F2ViewController::loadView();
    setView(F2ECOEventDetailContainerView::create(Rect{}));
}

// The slot is a pointer to a member of the container view, which lets one function serve all three
// panels: with &F2ECOEventDetailContainerView::chartView, the panel's view is stored in chartView.
// The container's own view must be loaded first, hence the calls from viewDidLoad.
void F2ECOEventDetailContainerViewController::addPanel(const Panel& panel,
                                                       std::shared_ptr<View> F2ECOEventDetailContainerView::*slot) {
    if (!panel) return;
    addSectionViewController(panel);
    (*containerView()).*slot = panel->view();
    // Only panels that can change height have this base class; for the others the cast gives null
    // and no delegate is set.
    if (auto variable = std::dynamic_pointer_cast<F2VariableHeightViewController>(panel))
        variable->setDelegate(std::static_pointer_cast<F2ECOEventDetailContainerViewController>(shared_from_this()));
}

void F2ECOEventDetailContainerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    addPanel(ecoDetailViewController_, &F2ECOEventDetailContainerView::ecoDetailsView);
    addPanel(quoteViewController_, &F2ECOEventDetailContainerView::chartView);
    addPanel(newsViewController_, &F2ECOEventDetailContainerView::newsView);
    // Comes after the panels are added: addPanel has asked each one for its view by then, and the
    // panels register their observers in viewDidLoad, so changes set off by the refresh reach
    // them.
    refresh(false);
}

void F2ECOEventDetailContainerViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    // The detail pointer is of a derived class, so it is converted explicitly; a braced list in a
    // range-for needs one common element type.
    for (const Panel& panel : {Panel(ecoDetailViewController_), quoteViewController_, newsViewController_})
        if (panel) panel->refresh(force);
}

// Null until the view is loaded, because viewIfLoaded() does not load it. Code that can run
// earlier has to test the result.
std::shared_ptr<F2ECOEventDetailContainerView> F2ECOEventDetailContainerViewController::containerView() const {
    return std::dynamic_pointer_cast<F2ECOEventDetailContainerView>(viewIfLoaded());
}

// The order matters for containment: the child is registered with its parent, then its view enters
// the scroll view, and only then is the child told that the move is complete.
void F2ECOEventDetailContainerViewController::addSectionViewController(const std::shared_ptr<ViewController>& section) {
    addChildViewController(section);
    containerView()->scrollView()->addSubview(section->view());
    section->didMoveToParentViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
}

// The reported height is not used; a change in whichever panel simply asks the container view for
// a new layout pass.
void F2ECOEventDetailContainerViewController::variableHeightViewControllerDidChangeHeight(F2VariableHeightViewController&, float) {
    if (auto view = containerView()) view->setNeedsLayout();
}

void F2ECOEventDetailContainerViewController::addToCalendarTapped() {
    // Created at the first tap and kept, so later taps and the alert's "Proceed" work with the
    // same store.
    if (!eventStore_) eventStore_ = platform::EventStore::create();
    std::weak_ptr<F2ECOEventDetailContainerViewController> weak =
        std::static_pointer_cast<F2ECOEventDetailContainerViewController>(shared_from_this());
    // This copy keeps the store alive for the callbacks on its own, as the container is captured
    // only weakly and may be gone when the answer arrives.
    const auto store = eventStore_;
    eventStore_->requestAccessToEntityType(platform::EventStore::EntityType::Event, [weak, store](bool granted) {
        auto self = weak.lock();
        if (!self) return;
        if (!granted) {
            // The access callback does not count on running on the main queue, so whatever it
            // shows, this alert or the outcome below, is sent there first.
            platform::dispatch::Queue::main()->async([weak] {
                if (auto me = weak.lock()) me->presentNoPermissionsAlert();
            });
            return;
        }
        // Mixing the getter's result with nullptr yields a temporary pointer, whose life the const
        // reference extends to the end of the scope.
        const auto& viewModel = self->ecoDetailViewController_ ? self->ecoDetailViewController_->viewModel() : nullptr;
        const auto model = viewModel ? viewModel->detailModel() : nullptr;
        // One calendar day back: across a daylight-saving change that is 23 or 25 hours.
        const auto cutoff = platform::text::Calendar::adding(platform::Date::now(), platform::text::Calendar::Unit::Day, -1);
        // With now at 12:00 on the 10th the cutoff is 12:00 on the 9th: a release at 13:00 on the
        // 9th is recent, one at 11:00 is not, and one exactly at the cutoff still is. A missing
        // model or time gives false.
        const bool recent = model && model->time && model->time->secondsSince1970 >= cutoff.secondsSince1970;
        platform::dispatch::Queue::main()->async([weak, store, recent] {
            // Locked again because the container may have gone away between the access answer and
            // this block.
            auto me = weak.lock();
            if (!me) return;
            if (recent) me->presentEventEditViewControllerWithEventStore(store);
            else me->presentEventInPastAlert();
        });
    });
}

void F2ECOEventDetailContainerViewController::presentNoPermissionsAlert() {
    const auto ok = platform::Bundle::main().localizedString("OK");
    // The delegate is empty since "OK" only closes the alert and nothing follows from it.
    AlertView::create(kNoPermissionTitle, kNoPermissionMessage, {}, ok)->show();
}

void F2ECOEventDetailContainerViewController::presentEventInPastAlert() {
    const auto& bundle = platform::Bundle::main();
    std::weak_ptr<F2ECOEventDetailContainerViewController> weak =
        std::static_pointer_cast<F2ECOEventDetailContainerViewController>(shared_from_this());
    // The container is the delegate, so the choice comes back through clickedButtonAtIndex.
    // "Proceed" is the first of the other buttons, the one tested there.
    AlertView::create(kPastTitle, kPastMessage, weak, bundle.localizedString("Cancel"), {bundle.localizedString("Proceed")})->show();
}

void F2ECOEventDetailContainerViewController::clickedButtonAtIndex(AlertView& alert, long buttonIndex) {
    if (buttonIndex != alert.firstOtherButtonIndex()) return;
    std::weak_ptr<F2ECOEventDetailContainerViewController> weak =
        std::static_pointer_cast<F2ECOEventDetailContainerViewController>(shared_from_this());
    // Queued rather than called directly, so that the alert's callback returns before the editor
    // is presented. The store is the one kept from the tap.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->presentEventEditViewControllerWithEventStore(self->eventStore_);
    });
}

void F2ECOEventDetailContainerViewController::presentEventEditViewControllerWithEventStore(const std::shared_ptr<platform::EventStore>& store) {
    const auto& viewModel = ecoDetailViewController_ ? ecoDetailViewController_->viewModel() : nullptr;
    const auto model = viewModel ? viewModel->detailModel() : nullptr;
    if (!model || !model->time) return;  // the button is disabled without a time
    auto editor = EventEditViewController::create();
    editor->setEventStore(store);
    platform::CalendarEvent event;
    // Country "US" and event "CPI YoY" give "US - CPI YoY". A missing part becomes empty but the
    // separator stays, as in " - CPI YoY".
    event.title = model->countryCode.value_or("") + " - " + model->eventName.value_or("");
    event.startDate = *model->time;
    event.endDate = model->time->addingTimeInterval(kEventLength);
    // A release is a moment to watch, not an appointment: it leaves the user's time free.
    event.availability = platform::EventAvailability::Free;
    // Set before the editor is shown, so that its completion reaches the pad or phone override
    // that closes it.
    editor->setEditViewDelegate(std::static_pointer_cast<F2ECOEventDetailContainerViewController>(shared_from_this()));
    editor->setEvent(std::move(event));
    // Virtual: the pad form uses the button as the popover's anchor, the phone form ignores it.
    presentCalendarViewController(editor, calendarItem_);
}
