/*
 * Shows the customer support contacts, either inside a navigation stack or presented over the
 * whole application with a Close button. Creation goes through init, which runs setUp once the
 * object has a shared owner. viewDidLoad then builds the support view, and the appearance and
 * rotation callbacks pass their events on to it. When the screen disappears its delegate is told,
 * and presentOverApplication uses that to run the caller's callback once.
 */
#include "src/info/ui/F2LoginCustSupportViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/info/ui/F2CustomerSupportRotation.h"
#include "src/info/ui/F2CustomerSupportView.h"

using namespace platform::ui;

namespace {

// Tells the presenter once that the presented screen has gone.
class DismissOnce : public F2LoginCustSupportViewControllerDelegate {
public:
    explicit DismissOnce(std::function<void()> onDismiss) : onDismiss_(std::move(onDismiss)) {}
    void customerSupportControllerDidDismiss(F2LoginCustSupportViewController&) override {
        // The callback is moved out and the member cleared before the call, so a second report,
        // even one made from inside the callback, finds nothing to run. The explicit clearing is
        // needed because a moved-from std::function has an unspecified state.
        auto done = std::move(onDismiss_);
        onDismiss_ = {};
        if (done) done();
    }

private:
    std::function<void()> onDismiss_;
};

}  // namespace

bool F2LoginCustSupportViewController::presentOverApplication(std::function<void()> onDismiss) {
    const auto window = Window::keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    // With no root controller to present from, false is returned and the callback is dropped
    // without being called.
    if (!root) return false;
    auto screen = init();
    screen->setShowDismissButton(true);
    // viewDidDisappear locks delegate_ from a weak pointer, so this helper, which nobody else
    // holds, is handed over as an owned delegate to stay alive as long as the screen.
    screen->setOwnedDelegate(std::make_shared<DismissOnce>(std::move(onDismiss)));
    auto navigation = NavigationController::create(screen);
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    // Presents from the topmost controller, so the screen also appears above one that root is
    // already presenting.
    F2Utils::topPresentedViewController(root)->presentViewController(navigation, true);
    return true;
}

std::shared_ptr<F2LoginCustSupportViewController> F2LoginCustSupportViewController::init() {
    auto screen = std::make_shared<F2LoginCustSupportViewController>();
    // Not done in the constructor because setUp calls sharedAs, which needs an owning shared_ptr.
    // A screen made without init would have neither title nor Close button.
    screen->setUp();
    return screen;
}

std::shared_ptr<F2LoginCustSupportViewController> F2LoginCustSupportViewController::initWithSetColumns(std::size_t columns) {
    auto screen = init();
    // The count has to be set before the view loads, as viewDidLoad passes it to the support view.
    screen->setColumns(columns);
    return screen;
}

F2LoginCustSupportViewController::F2LoginCustSupportViewController() = default;

F2LoginCustSupportViewController::~F2LoginCustSupportViewController() = default;

void F2LoginCustSupportViewController::setUp() {
    setTitle(KXCustomLocalizedStringWithTable("Assistance", {}, "Info customer support view title"));
    // The screen owns the button and the button owns this closure, so a strong pointer here would
    // form a cycle and the screen would never be freed.
    std::weak_ptr<F2LoginCustSupportViewController> weak = sharedAs<F2LoginCustSupportViewController>();
    dismissButton_ = BarButtonItem::create("Close", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
        auto self = weak.lock();
        if (!self) return;
        // Dismissal goes through the presenting controller; if there is none, the button does
        // nothing.
        if (auto presenting = self->presentingViewController()) presenting->dismissViewController(true);
    });
}

void F2LoginCustSupportViewController::setShowDismissButton(bool show) {
    showDismissButton_ = show;
    auto item = navigationItem();
    // Must come after setUp, which creates dismissButton_. When the button is not wanted, the
    // item's back button takes the left place instead.
    item->setLeftBarButtonItem(show ? dismissButton_ : item->backBarButtonItem());
}

void F2LoginCustSupportViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    supportView_ = F2CustomerSupportView::create(view()->bounds());
    supportView_->setColumns(columns_);
    supportView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    supportView_->loadDataFromPListWithName(kContactsPList);
    view()->addSubview(supportView_);
}

void F2LoginCustSupportViewController::viewDidUnload() {
    // The other callbacks test supportView_ for null because of this reset; a later viewDidLoad
    // builds a new view and loads the contacts again.
    supportView_.reset();
    ViewController::viewDidUnload();
}

void F2LoginCustSupportViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    if (supportView_) supportView_->reloadView();
}

void F2LoginCustSupportViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // A second reload after the one in viewWillAppear, made once the screen is in place.
    if (supportView_) supportView_->reloadView();
}

void F2LoginCustSupportViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // Disappearing is itself the signal, so the Close button needs no report of its own. A
    // delegate that no longer exists is skipped.
    if (auto delegate = delegate_.lock()) delegate->customerSupportControllerDidDismiss(*this);
}

platform::InterfaceOrientationMask F2LoginCustSupportViewController::supportedInterfaceOrientations() const {
    // Tablets may turn freely; other devices stay in portrait.
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                             : platform::InterfaceOrientationMask::Portrait;
}

void F2LoginCustSupportViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // First half of a pair: the view is prepared here with the turn's duration, and didRotate
    // completes the change afterwards.
    F2CustomerSupportRotation::willRotate(supportView_, duration);
}

void F2LoginCustSupportViewController::didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) {
    ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    F2CustomerSupportRotation::didRotate(supportView_);
}
