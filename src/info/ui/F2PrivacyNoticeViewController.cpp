/*
 * Shows a fixed text in a read-only text view that fills the screen, with a button that dismisses
 * it. The text view and title are set up in loadView and the button in viewDidLoad, each after the
 * base class has done its part. The text is compiled in, so there is nothing to fetch and no
 * loading or error state. The user context is only passed on to the base class.
 */
#include "src/info/ui/F2PrivacyNoticeViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/NavigationItem.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"

using namespace platform::ui;

// The compiler joins these pieces into one string, so the end of a source line is not a line break
// on screen: only \n is, and the text view wraps the rest. A piece that continues a sentence must
// end in a space; without it "This notice " and "explains what" would run together as
// "noticeexplains". A piece holding just \n makes the blank line between sections. Headings are
// ordinary lines without markup. The first line repeats the wording of kTitle as a separate
// literal, so the two change independently.
const char* const F2PrivacyNoticeViewController::kNotice =
    "Privacy Notice\n"
    "Revised 1 July 2026\n"
    "\n"
    "Kestrolan and the companies of its group (\"we\", \"us\") respect the privacy of the people who use our services. This notice "
    "explains what information we collect when you use this application and the services it connects to, how we use it, to whom "
    "we may disclose it and the choices you have.\n"
    "\n"
    "Collection and Use of Personal Information\n"
    "We collect the personal information you give us when you subscribe to or use our services: your name, your firm, your "
    "business address, telephone numbers and e-mail addresses, your log-in name and the details of your subscription. We use this "
    "information to provide the services you asked for, to verify your identity when you sign in, to administer your account, to "
    "answer your questions, to tell you about changes to the services and, where the law allows and you have not objected, to tell "
    "you about other products and services of ours that may interest you.\n"
    "\n"
    "Collection and Use of Other Information\n"
    "When you use the application we record technical information about your device and your use of the services: the device "
    "model and operating system, the version of the application, the network address it connects from, the functions you open and "
    "the times you use them, and diagnostic logs of errors. We use this information to operate, secure and improve the services, "
    "to plan their capacity, to meet our obligations to the providers of the information you see, and to diagnose problems you "
    "report to us. Diagnostic logs leave your device only when you choose to send them.\n"
    "\n"
    "Disclosure of Information\n"
    "We do not sell your personal information. We may disclose it to the companies of our group, to service providers who process "
    "it on our behalf under contracts that oblige them to protect it, to the firm that holds your subscription for the "
    "administration of that subscription, to the providers of exchange and other information where their contracts require a "
    "record of who receives their data, and where the law, a regulator or a court requires it. If all or part of our business is "
    "sold, the information may pass to the buyer, who will be bound by this notice.\n"
    "\n"
    "Accuracy and Security\n"
    "We take reasonable steps to keep the personal information we hold accurate and up to date. Please tell us when your details "
    "change. We protect the information with technical and organisational measures suited to its sensitivity: connections between "
    "the application and our systems are encrypted, stored data on your device is encrypted and removed when you log off with the "
    "option to wipe, and access to our systems is limited to the staff who need it for their work.\n"
    "\n"
    "Transfer of Information to Other Countries\n"
    "We operate around the world, and the information we collect may be processed in countries other than the one in which you "
    "live, including countries whose data-protection laws differ from yours. Wherever it is processed, we protect it as this notice "
    "describes and as the law of the country where it was collected requires.\n"
    "\n"
    "Cross-Border Privacy Framework\n"
    "Our transfers of personal information between our companies follow binding rules on the protection of personal data that "
    "apply throughout the group. Information collected in the European Economic Area, the United Kingdom or Switzerland is "
    "transferred outside those areas only under safeguards those laws recognise. You may ask us for a copy of the safeguards that "
    "apply to your information.\n"
    "\n"
    "Your Choices and Rights\n"
    "Depending on where you live, you may have the right to see the personal information we hold about you, to have it corrected or "
    "deleted, to object to or restrict some uses of it, and to receive it in a portable form. You may object at any time to our "
    "use of your information for marketing. To use these rights, contact us as shown below; we may ask you to prove your identity "
    "first.\n"
    "\n"
    "Whom to Ask\n"
    "Questions about this notice or about how we handle personal information go to our privacy office at "
    "privacy@kestrolan.example or by post to the Privacy Office, Kestrolan, 1 Harbour Square, London. You can also reach your "
    "local customer support through Info and Assistance in this application. The latest version of this notice is at "
    "https://www.kestrolan.example/privacy.\n";

std::shared_ptr<F2PrivacyNoticeViewController> F2PrivacyNoticeViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    // Shared ownership is required, since viewDidLoad takes a weak pointer to the screen.
    return std::make_shared<F2PrivacyNoticeViewController>(userContext);
}

F2PrivacyNoticeViewController::F2PrivacyNoticeViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2PrivacyNoticeViewController::~F2PrivacyNoticeViewController() = default;

void F2PrivacyNoticeViewController::loadView() {
    F2ViewController::loadView();
    // The frame is only a starting size; the flexible mask set next makes the text follow when the
    // view is resized, for instance by a rotation.
    textView_ = F2ThemeTextView::create(view()->bounds());
    textView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The clear background goes with setOpaque(false) below: a view marked opaque promises to
    // paint its whole area, and what lies behind might then not be drawn. The white text and
    // scroll indicator need a dark background, which has to come from behind this view.
    textView_->setBackgroundColor(Color::clear());
    textView_->setTextColor(Color::whiteColor());
    textView_->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    textView_->setOpaque(false);
    // As in UIKit, detected links react to taps only while the text view is not editable, so the
    // detectors set next depend on this.
    textView_->setEditable(false);
    // Turns the e-mail and web addresses in the last section into links without markup in the
    // text. All covers more kinds than links, so a date or a postal address may be marked too.
    textView_->setDataDetectorTypes(DataDetectorTypes::All);
    textView_->setText(kNotice);
    view()->addSubview(textView_);
    setTitle(kTitle);
}

void F2PrivacyNoticeViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The screen owns its navigation item, and through it the button and this handler. A strong
    // pointer here would close the ring and the screen would never be freed.
    std::weak_ptr<F2PrivacyNoticeViewController> weak = sharedAs<F2PrivacyNoticeViewController>();
    navigationItem()->setRightBarButtonItem(BarButtonItem::create("Done", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->onDoneClickUp();
    }));
}

// The segue presents the navigation controller around this screen, not the screen itself. As in
// UIKit, the request passes up to the presenter, so the whole sheet closes.
void F2PrivacyNoticeViewController::onDoneClickUp() { dismissViewController(true); }

platform::InterfaceOrientationMask F2PrivacyNoticeViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::All;
}
