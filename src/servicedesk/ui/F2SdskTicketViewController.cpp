/*
 * Runs the screen of one service-desk ticket: it fetches the ticket as JSON, hands its "screen"
 * array to the content view and offers the actions on the ticket from a toolbar. Loading the view
 * builds the content view first, then the toolbar, then starts the first fetch. Notes,
 * representatives and subscriptions share one path: an action creates a form, a common presenter
 * shows it with a Done button, and the matching done method reads the form, starts a transaction
 * and closes the form. Failures come back as alerts over the ticket. The base class methods for
 * error texts and for leaving a screen are here too.
 */
#include "src/servicedesk/ui/F2SdskTicketViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/servicedesk/F2SdskTicketTransaction.h"
#include "src/servicedesk/ui/F2SdskActionForms.h"
#include "src/servicedesk/ui/F2SdskApp.h"
#include "src/servicedesk/ui/F2SdskTicketContentScrollView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"

using namespace platform::ui;

namespace {
// Height in points of the popover around a form. The phone presentation does not use it.
constexpr double kFormHeight = 560;
}  // namespace

// Fills the ticket number into the first "%d" of the message: "No ticket %d" with 4711 gives "No
// ticket 4711". A message without "%d" comes back unchanged, and a second "%d" would stay as it
// is, since this is a plain text replacement and not printf formatting.
std::string F2SdskViewController::errorText(const std::string& message, std::int32_t sdskNumber) {
    std::string text = message;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(sdskNumber));
    return text;
}

// With shouldPop the screen is left only when Close is tapped, so the message can be read first.
// The button holds the screen weakly, so if it is gone by then the tap just closes the alert.
void F2SdskViewController::showErrorAlert(const std::string& message, bool shouldPop) {
    auto alert = F2AlertView::create("Error", errorText(message, sdskNumber_));
    std::weak_ptr<F2SdskViewController> weak = sharedAs<F2SdskViewController>();
    alert->addButtonWithTitle("Close", [weak, shouldPop] {
        if (!shouldPop) return;
        if (auto self = weak.lock()) self->pop();
    });
    alert->show();
}

void F2SdskViewController::pop() {
    // The toolbar items sit on the stack item, not in this screen's view, so they are cleared by
    // hand, and before the pop, while the stack item can still be reached from here.
    if (auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{});
    const auto self = sharedAs<F2SdskViewController>();
    // Containers are tried from the most specific to the most general: the nearest
    // F2NavigationController among the ancestors, then the app stack, then the plain navigation
    // controller. The returns matter, because going on after a match could pop two screens for one
    // request.
    for (auto parent = self->parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto navigation = std::dynamic_pointer_cast<F2NavigationController>(parent)) {
            navigation->popViewControllerAnimated(true);
            return;
        }
    }
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) {
        stack->popViewControllerAnimated(true);
        return;
    }
    if (const auto navigation = navigationController()) navigation->popViewController(true);
}

std::shared_ptr<F2SdskTicketViewController> F2SdskTicketViewController::initWithSdskNumber(std::int32_t sdskNumber, bool isRoot,
                                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SdskTicketViewController>(sdskNumber, isRoot, userContext);
}

void F2SdskTicketViewController::viewDidLoad() {
    F2SdskViewController::viewDidLoad();
    // For ticket 4711 a root screen is titled "SDSK 4711", any other just "SDSK". Only the root
    // screen gets the APPR button.
    setTitle(isRoot_ ? "SDSK " + std::to_string(sdskNumber()) : std::string("SDSK"));
    std::weak_ptr<F2SdskTicketViewController> weak = sharedAs<F2SdskTicketViewController>();
    if (isRoot_) {
        auto appr = BarButtonItem::create("APPR", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onShowAppr();
        });
        navigationItem()->setRightBarButtonItem(appr);
    }
    // Has to exist before onRefresh below, because showScreenDescription drops an answer that
    // finds no content view.
    content_ = F2SdskTicketContentScrollView::create(view()->bounds(), userContext(), sdskNumber());
    content_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    content_->setOpaque(false);
    content_->setBackgroundColor(Color::black());
    content_->setUserInteractionEnabled(true);
    view()->addSubview(content_);
    setUpToolbar();
    onRefresh();
}

void F2SdskTicketViewController::setUpToolbar() {
    std::weak_ptr<F2SdskTicketViewController> weak = sharedAs<F2SdskTicketViewController>();
    // Wraps a method that needs the tapped control, which it passes on as the view a form's
    // popover is anchored to. The .get() is needed because shared_ptr has no ->* operator.
    const auto senderAction = [weak](void (F2SdskTicketViewController::*method)(const std::shared_ptr<View>&)) {
        return [weak, method](Control& control, const Event*) {
            if (auto self = weak.lock()) (self.get()->*method)(control.sharedAs<View>());
        };
    };
    const auto plainAction = [weak](void (F2SdskTicketViewController::*method)()) {
        return [weak, method](Control&, const Event*) {
            if (auto self = weak.lock()) (self.get()->*method)();
        };
    };
    F2AppStackItem::BarItems items;
    // A null title leaves the item with whatever its factory gave it.
    const auto add = [&items](const std::shared_ptr<F2ActionItem>& item, const char* title) {
        if (title) item->setTitle(title);
        items.push_back(BarButtonItem::createWithCustomView(item));
    };
    add(F2ActionItemF2Toolbar::refreshItemTarget(weak,
                                                 [weak](Control&, const Event*) {
                                                     if (auto self = weak.lock()) self->onRefresh();
                                                 }),
        nullptr);
    add(F2ActionItemF2Toolbar::composeItemTarget(weak, senderAction(&F2SdskTicketViewController::onAddNote)), "Add Note");
    add(F2ActionItemF2Toolbar::actionItemTarget(weak, plainAction(&F2SdskTicketViewController::onSendAsAttachment)), "Attach");
    // The comparison is exact, on the same 320 points at which the content view takes its narrow
    // metrics. At that width three actions move behind the "more" item, whose sheet is built in
    // onMore; at any other width they get their own buttons.
    if (view()->frame().size.width == 320) {
        add(F2ActionItemF2Toolbar::moreItemTarget(weak, senderAction(&F2SdskTicketViewController::onMore)), nullptr);
    } else {
        add(F2ActionItemF2Toolbar::addUserItemTarget(weak, senderAction(&F2SdskTicketViewController::onAddRep)), "Add Rep.");
        add(F2ActionItemF2Toolbar::starItemTarget(weak, senderAction(&F2SdskTicketViewController::onSubscribeUser)), "Subscribe");
        add(F2ActionItemF2Toolbar::trashItemTarget(weak, plainAction(&F2SdskTicketViewController::onDispute)), "Dispute");
    }
    if (auto item = stackItem()) item->setToolbarItems(std::move(items));
}

void F2SdskTicketViewController::viewWillLayoutSubviews() {
    F2SdskViewController::viewWillLayoutSubviews();
    // A layout pass can come before viewDidLoad has created the content view. The frame is set
    // before show() because the content view picks its metrics by its width: a change from 768 to
    // 1024 points switches it to two columns. The elements it already holds are drawn again,
    // without a new request.
    if (content_) {
        content_->setFrame(view()->bounds());
        content_->show();
    }
}

void F2SdskTicketViewController::refresh(bool byUser) {
    F2SdskViewController::refresh(byUser);
    onRefresh();
}

namespace {

// Reports a failed transaction without leaving the ticket.
F2SdskTransaction::Failure errorAlertOf(const std::shared_ptr<F2SdskTicketViewController>& self) {
    return [self](const std::string& message) { self->showErrorAlert(message, false); };
}

}  // namespace

// The transactions' blocks hold the screen until they have run: a person who leaves the ticket
// before the answer still hears that a note, a representative or a dispute was not taken. The
// screen holds no transaction, so this makes no cycle.
void F2SdskTicketViewController::onRefresh(bool fresh) {
    auto self = sharedAs<F2SdskTicketViewController>();
    F2SdskTicketTransaction::retrieveTicketWithSdskNumber(
        sdskNumber(), [self](const std::string& json) { self->showScreenDescription(json); }, errorAlertOf(self), fresh);
}

// Text that does not parse, a missing "screen" or one that is not an array all end as an empty
// array, so the old content is cleared rather than left standing. The screen pointer points into
// parsed, which therefore has to live until the elements are set.
void F2SdskTicketViewController::showScreenDescription(const std::string& json) {
    const auto parsed = platform::JsonSerialization::tryParse(json);
    const platform::Value* screen = parsed ? parsed->find("screen") : nullptr;
    if (content_) {
        content_->setElements(screen && screen->isArray() ? *screen : platform::Value::array());
        content_->show();
    }
}

void F2SdskTicketViewController::onShowAppr() {
    F2ViewControllerSegue::performSegue(sharedAs<F2SdskTicketViewController>(), F2SdskSegue::segueForApprWithSdskNumber(sdskNumber(), false),
                                        true);
}

// Shows a form in a popover or, on a phone, modally, with a Done button that runs the given
// method. The caller stores the form in its member first, since that method reads the input from
// there.
void F2SdskTicketViewController::presentForm(const std::shared_ptr<F2ViewController>& form, const std::shared_ptr<View>& sender,
                                             void (F2SdskTicketViewController::*done)()) {
    std::weak_ptr<F2SdskTicketViewController> weak = sharedAs<F2SdskTicketViewController>();
    auto navigation = NavigationController::create(form);
    // The block must hold the screen weakly: the screen owns doneItem_, so a strong reference
    // would keep both alive forever.
    doneItem_ = BarButtonItem::createWithSystemItem(BarButtonSystemItem::Done, [weak, done](BarButtonItem&) {
        if (auto self = weak.lock()) (self.get()->*done)();
    });
    // Done starts disabled for every form, so it can't be tapped until something enables it
    // through doneItem_.
    doneItem_->setEnabled(false);
    form->navigationItem()->setRightBarButtonItem(doneItem_);
    if (platform::Device::current().idiom() != platform::Device::Idiom::Phone) {
        // Without a sender, as when the control is already gone, the popover is anchored to the
        // whole view.
        popover_ = F2PopoverController::presentViewController(navigation, sender ? sender : view(), F2PopoverController::kAnyDirection, true);
        // The forms are phone-sized: the date picker and the contact list are 320 points wide.
        popover_->setPopoverContentSize({320, kFormHeight}, false);
        return;
    }
    // Only the modal form gets a Cancel button; the popover branch has returned by now.
    form->navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->cancelForm();
    }));
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presentViewController(navigation, true);
}

// Must test the same device idiom as presentForm, so that the form is dismissed the way it was
// shown.
void F2SdskTicketViewController::closeForm() {
    if (platform::Device::current().idiom() != platform::Device::Idiom::Phone) {
        if (popover_) popover_->dismissPopoverAnimated(true);
        return;
    }
    dismissViewController(true);
}

void F2SdskTicketViewController::cancelForm() { closeForm(); }

void F2SdskTicketViewController::onAddNote(const std::shared_ptr<View>& sender) {
    // A new form each time, so no input from an earlier note is carried over.
    addNote_ = std::make_shared<F2SdskAddNoteViewController>(userContext());
    presentForm(addNote_, sender, &F2SdskTicketViewController::doneAddNote);
}

void F2SdskTicketViewController::onAddRep(const std::shared_ptr<View>& sender) {
    addRep_ = std::make_shared<F2SdskAddRepViewController>(userContext());
    presentForm(addRep_, sender, &F2SdskTicketViewController::doneAddRep);
}

void F2SdskTicketViewController::onSubscribeUser(const std::shared_ptr<View>& sender) {
    subscribe_ = std::make_shared<F2SdskSubscribeViewController>(userContext());
    presentForm(subscribe_, sender, &F2SdskTicketViewController::doneSubscribe);
}

// Sends the note and closes the form without waiting for the answer. Success reloads the ticket
// with the fresh flag; a failure shows up as an alert once the form has been told to close.
void F2SdskTicketViewController::doneAddNote() {
    auto self = sharedAs<F2SdskTicketViewController>();
    const std::string note = addNote_ ? addNote_->text() : std::string();
    F2SdskAddNoteTransaction::addNoteToSdskNumber(sdskNumber(), note, [self] { self->onRefresh(true); }, errorAlertOf(self));
    closeForm();
}

void F2SdskTicketViewController::doneAddRep() {
    auto self = sharedAs<F2SdskTicketViewController>();
    // With no one chosen nothing is sent and Done merely closes the form.
    if (addRep_ && addRep_->uuid()) {
        F2SdskAddRepTransaction::addRepToSdskNumber(
            sdskNumber(), *addRep_->uuid(), addRep_->date(),
            [self] {
                self->onRefresh(true);
                F2MessageDialogView::displayMessage("Representative has been added.", 0);
            },
            errorAlertOf(self));
    }
    closeForm();
}

void F2SdskTicketViewController::doneSubscribe() {
    auto self = sharedAs<F2SdskTicketViewController>();
    if (subscribe_ && subscribe_->uuid()) {
        // Unlike a note or a new representative, a subscription does not reload the ticket; it
        // only shows a confirmation.
        F2SdskSubscribeTransaction::subscribeToSdskNumber(
            sdskNumber(), *subscribe_->uuid(), [] { F2MessageDialogView::displayMessage("Contact has been subscribed.", 0); }, errorAlertOf(self));
    }
    closeForm();
}

void F2SdskTicketViewController::onSendAsAttachment() {
    // Opens a message with the ticket number given twice: in the subject, such as "SDSK 4711", and
    // as a number of its own.
    F2ViewControllerSegue::performSegue(sharedAs<F2SdskTicketViewController>(),
                                        F2MessageSegue::composeSegueWithSubjectAndSdskNumber("SDSK " + std::to_string(sdskNumber()), sdskNumber()),
                                        true);
}

void F2SdskTicketViewController::onDispute() {
    std::weak_ptr<F2SdskTicketViewController> weak = sharedAs<F2SdskTicketViewController>();
    auto alert = F2AlertView::create("Are you sure?", "");
    alert->addButtonWithTitle("Cancel", nullptr);
    // While the question is open the screen is held weakly, so leaving it drops the dispute. Once
    // confirmed, the transaction's blocks hold it strongly until the answer is in.
    alert->addButtonWithTitle("Dispute", [weak] {
        const auto self = weak.lock();
        if (!self) return;
        F2SdskDisputeTransaction::disputeSdskNumber(self->sdskNumber(), [self] { self->onRefresh(true); }, errorAlertOf(self));
    });
    alert->show();
}

void F2SdskTicketViewController::onMore(const std::shared_ptr<View>& sender) {
    std::weak_ptr<F2SdskTicketViewController> weak = sharedAs<F2SdskTicketViewController>();
    // The tapped control may be gone by the time a choice is made. The lock then gives null and
    // presentForm falls back to the whole view.
    std::weak_ptr<View> weakSender = sender;
    auto sheet = F2ActionSheet::create("");
    sheet->addButtonWithTitle("Add Representative", [weak, weakSender] {
        if (auto self = weak.lock()) self->onAddRep(weakSender.lock());
    });
    sheet->addButtonWithTitle("Subscribe User", [weak, weakSender] {
        if (auto self = weak.lock()) self->onSubscribeUser(weakSender.lock());
    });
    sheet->addButtonWithTitle("Dispute", [weak] {
        if (auto self = weak.lock()) self->onDispute();
    });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(view());
}
