/*
 * Holds the input forms for the ticket actions: one for a note, one for a representative with a
 * date, and one for a subscriber. Each keeps what was entered for its owner to read and enables
 * the Done button once there is something to send. The two contact forms share one path: the
 * selector reports a contact or a person, both are reduced to a number, and chooseUuid accepts or
 * refuses it.
 */
#include "src/servicedesk/ui/F2SdskActionForms.h"

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/chat/ui/invites/F2ZQInviteSelectorFactory.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/servicedesk/ui/F2SdskTicketContentScrollView.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

namespace {

// The forms do not create the button themselves; when the navigation item has none, nothing
// happens.
void enableDone(ViewController& form, bool enabled) {
    if (const auto done = form.navigationItem()->rightBarButtonItem()) done->setEnabled(enabled);
}

}  // namespace

void F2SdskAddNoteViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle("Note");
    // Keeps the stored note in step with the new text view, which starts empty.
    text_.clear();
    textView_ = F2ThemeTextView::create();
    textView_->setDelegate(std::static_pointer_cast<TextViewDelegate>(sharedAs<F2SdskAddNoteViewController>()));
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    textView_->setFont(sdskFont(pad ? 15 : 13, false));
    textView_->setTextColor(UIColorF2Theme::colorWithRedByte(253, 155, 41, 255));
    textView_->setBackgroundColor(Color::black());
    view()->addSubview(textView_);
}

void F2SdskAddNoteViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Set on every appearance, so the text view takes the size the view has once it is on screen.
    textView_->setFrame(view()->bounds());
    textView_->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleHeight | AutoresizingMask::FlexibleBottomMargin);
    // The form is for typing: the keyboard comes up with it.
    textView_->becomeFirstResponder();
}

// Runs on edits only, so the state of Done before the first one is not set here. Deleting the
// whole text disables it again; a single space counts as text.
void F2SdskAddNoteViewController::didChange(TextView& textView) {
    text_ = textView.text();
    enableDone(*this, !text_.empty());
}

std::shared_ptr<F2ContactSelectionViewController> F2SdskContactForm::createContactsViewController() {
    // The form owns the selector through contacts_. A strong pointer in the selector's blocks
    // would keep the two alive together, so a choice made after the form is gone is dropped.
    std::weak_ptr<F2SdskContactForm> weak = sharedAs<F2SdskContactForm>();
    auto factory = F2ZQInviteSelectorFactory::initWithUserContext(userContext());
    return factory->contactSelectorForInvite(
        [weak](const std::shared_ptr<const MSG::cContact>& contact, int) {
            if (auto self = weak.lock()) self->chooseContact(contact);
        },
        [weak](const MSG::cPersonage& person) {
            if (auto self = weak.lock()) self->choosePerson(person);
        },
        "Select Contact");
}

// A missing contact, or one that is not a user of the service, becomes 0, the value that
// chooseUuid refuses with an alert.
void F2SdskContactForm::chooseContact(const std::shared_ptr<const MSG::cContact>& contact) {
    chooseUuid(contact && contact->isKestrolanUser() ? static_cast<std::uint32_t>(contact->getUUID()) : 0u);
}

void F2SdskContactForm::choosePerson(const MSG::cPersonage& person) { chooseUuid(person.uuid); }

// A refused choice returns before anything is stored: after a valid 3002, an invalid pick shows
// the alert and leaves 3002 and the enabled Done button in place.
void F2SdskContactForm::chooseUuid(std::uint32_t uuid) {
    if (uuid == 0) {
        auto alert = F2AlertView::create(kInvalidTitle, kInvalidMessage);
        alert->addButtonWithTitle("Ok", nullptr);
        alert->show();
        return;
    }
    uuid_ = MSG::UUID(uuid).toString();
    enableDone(*this, true);
}

void F2SdskAddRepViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle("Rep. & Exp. Date");
    contacts_ = createContactsViewController();
    const Rect bounds = view()->bounds();
    if (contacts_) {
        addChildViewController(contacts_);
        view()->addSubview(contacts_->view());
        contacts_->view()->setFrame({bounds.origin, {bounds.size.width, bounds.size.height - kPickerHeight}});
    }
    // The picker starts where the contact list ends. With a view 600 high and a picker of 200, the
    // list takes 0 to 400 and the picker starts at 400; without a list the same 400 comes from the
    // view's height.
    const double top = contacts_ ? contacts_->view()->frame().origin.y + contacts_->view()->frame().size.height : bounds.size.height - kPickerHeight;
    datePicker_ = DatePicker::create({{0, top}, {320, kPickerHeight}});
    datePicker_->setDatePickerMode(DatePickerMode::Date);
    // A flexible top margin keeps the picker at the bottom edge when the view's height changes.
    datePicker_->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin);
    datePicker_->setBackgroundColor(Color::whiteColor());
    // The clock is read once, so the minimum, the maximum and the initial date share one base and
    // the initial date cannot fall before the minimum.
    const platform::Date now = platform::Clock::now();
    datePicker_->setMinimumDate(now);
    datePicker_->setMaximumDate(platform::Date{now.secondsSince1970 + kLatestDateSeconds});
    datePicker_->setDate(now);
    view()->addSubview(datePicker_);
}

// The picker exists only after viewDidLoad; until then the current time is returned.
platform::Date F2SdskAddRepViewController::date() const { return datePicker_ ? datePicker_->date() : platform::Clock::now(); }

void F2SdskSubscribeViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle("Subscriber");
    contacts_ = createContactsViewController();
    // Without a selector the form stays empty and chooseUuid is never reached from it.
    if (!contacts_) return;
    addChildViewController(contacts_);
    view()->addSubview(contacts_->view());
    // No picker shares this form, so the list takes the whole view.
    contacts_->view()->setFrame(view()->bounds());
}
