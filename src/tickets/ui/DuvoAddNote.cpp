/*
 * Takes the text of a new ticket note from the keyboard to the server. The controller creates the
 * view and passes taps on its bar buttons to it; the view has DuvoNoteText trim, wrap and split
 * the text, then starts a transaction with the resulting lines. The reply comes back through
 * onAddResponse to handleAddResult, which shows an error or reloads the ticket and tells the
 * controller, as the view's delegate, to close. View and controller refer to the ticket screen by
 * weak pointers, so it may go away while a note is being written.
 */
#include "src/tickets/ui/DuvoAddNote.h"

#include "platform/text/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/Text/KXNSString.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/tickets/ui/DuvoView.h"
#include "src/tickets/ui/F2DuvoViewController.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

using namespace platform::ui;

namespace {

void showAlert(const std::string& title, const std::string& message) {
    auto alert = F2AlertView::alertViewWithTitle(title, message);
    alert->addButtonWithTitle("Close", {});
    alert->show();
}

// The length of the line break at `at` (line feed, carriage return, vertical tab, form feed,
// U+0085, U+2028, U+2029), 0 when there is none.
std::size_t lineBreakAt(const std::string& text, std::size_t at) {
    const char c = text[at];
    if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
    // compare stops at the end of the string, so a sequence cut off there just fails to match.
    if (text.compare(at, 2, "\xC2\x85") == 0) return 2;
    if (text.compare(at, 3, "\xE2\x80\xA8") == 0 || text.compare(at, 3, "\xE2\x80\xA9") == 0) return 3;
    return 0;
}

}  // namespace

// Uses the same trim as prepare, so the "Add" button is enabled for just those texts that prepare
// does not report as Empty.
bool DuvoNoteText::hasContent(const std::string& text) { return !platform::text::trim(text).empty(); }

DuvoNoteText DuvoNoteText::prepare(const std::string& text) {
    DuvoNoteText note;
    std::string cleaned = platform::text::trim(text);
    if (cleaned.empty()) return note;
    // The search resumes at the same position after each erase, so a run of any length shrinks to
    // one: "a\n\n\nb" becomes "a\n\nb", then "a\nb". Done before wrapping, this keeps the blank
    // lines of such runs from counting towards kMaxLines.
    for (std::size_t at = cleaned.find("\n\n"); at != std::string::npos; at = cleaned.find("\n\n", at)) cleaned.erase(at, 1);
    const std::string wrapped = KXNSString::wordWrapWithMaxCharsPerLine(cleaned, kMaxCharsPerLine);
    std::string line;
    for (std::size_t at = 0; at < wrapped.size();) {
        if (const std::size_t length = lineBreakAt(wrapped, at)) {
            note.lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is collected.
            line.clear();
            at += length;
            continue;
        }
        line += wrapped[at++];
    }
    // Lines go out as the wrapping gave them, the blank after a line's last word included.
    note.lines.push_back(std::move(line));
    // Nine lines still pass and ten are too long. The lines stay in the result either way, so
    // callers must look at the outcome first.
    note.outcome = note.lines.size() > kMaxLines ? Outcome::TooLong : Outcome::Lines;
    return note;
}

std::shared_ptr<DuvoAddNoteView> DuvoAddNoteView::create(std::int32_t number, std::weak_ptr<DuvoView> parent, std::string nonce,
                                                         std::weak_ptr<DuvoAddNoteViewDelegate> delegate, TransactionManager* manager) {
    auto view = std::make_shared<DuvoAddNoteView>(number, std::move(parent), std::move(nonce), std::move(delegate), manager);
    // init is a separate step because it hands out pointers to this view, which needs a shared_ptr
    // that already owns it; inside the constructor there is none yet.
    view->init();
    return view;
}

// The frame is only a starting size; the text view follows later changes through its flexible
// width and height. The manager is a plain pointer that this view does not own, and it may be
// null.
DuvoAddNoteView::DuvoAddNoteView(std::int32_t number, std::weak_ptr<DuvoView> parent, std::string nonce,
                                 std::weak_ptr<DuvoAddNoteViewDelegate> delegate, TransactionManager* manager)
    : View(Rect{{0, 0}, {320, 400}}),
      m_number(number),
      m_delegate(std::move(delegate)),
      m_nonce(std::move(nonce)),
      m_parent(std::move(parent)),
      m_manager(manager) {}

DuvoAddNoteView::~DuvoAddNoteView() {
    // A transaction can still be running when the screen closes, and its reply must not reach a
    // destroyed view. The callback is null if init never ran.
    if (m_callback) m_callback->deRegisterTarget();
}

void DuvoAddNoteView::init() {
    const auto self = sharedAs<DuvoAddNoteView>();
    const Color background = KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : Color::black();
    setBackgroundColor(background);
    m_textView = F2ThemeTextView::create(bounds());
    m_textView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_textView->setBackgroundColor(background);
    m_textView->setTextColor(UIColorF2Theme::F2amber());
    m_textView->setFont(Font::systemFont(17));
    m_textView->setDelegate(std::weak_ptr<TextViewDelegate>(self));
    addSubview(m_textView);
    // One callback serves each attempt made from this view; handleAddResult tells by the request
    // which one a reply belongs to.
    m_callback = CocoaTransactionCallback::create(self, &DuvoAddNoteView::onAddResponse, true);
}

bool DuvoAddNoteView::becomeFirstResponder() { return m_textView && m_textView->becomeFirstResponder(); }

void DuvoAddNoteView::didChange(TextView& textView) {
    // Runs on each edit, so the button follows the text as it is typed or deleted.
    if (auto delegate = m_delegate.lock()) delegate->addNoteTextChanged(DuvoNoteText::hasContent(textView.text()));
}

void DuvoAddNoteView::addNote() {
    // m_request doubles as the mark of a note under way: further taps on "Add" do nothing until
    // handleAddResult clears it, which keeps one note from being sent twice.
    if (m_request) return;
    const auto note = DuvoNoteText::prepare(m_textView ? m_textView->text() : std::string());
    if (note.outcome == DuvoNoteText::Outcome::Empty) {
        showAlert("Note empty", "Cannot add an empty note.");
        return;
    }
    if (note.outcome == DuvoNoteText::Outcome::TooLong) {
        showAlert("Note too long", "Try deleting some text and try again.");
        return;
    }
    // A retry builds a new request from the current text but with the same nonce. The request is
    // stored before the transaction starts, because handleAddResult compares the reply's request
    // with it.
    m_request = DuvoAddNoteRequest::create(m_number, m_nonce);
    // prepare has already refused more than nine lines, the same limit as
    // DuvoAddNoteRequest::kMaxLines, so the request drops none of these. The two constants have to
    // change together.
    for (const auto& line : note.lines) m_request->addLine(line);
    if (m_manager) m_manager->startTransaction(m_request, m_callback, false, true, false, true, 3000);
}

void DuvoAddNoteView::cancel() {
    if (auto delegate = m_delegate.lock()) delegate->addNoteDidCancel();
}

void DuvoAddNoteView::onAddResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    if (result) handleAddResult(result->getTransactionResult());
}

void DuvoAddNoteView::handleAddResult(const std::shared_ptr<TransactionResult>& result) {
    // Ignores a reply when no note is under way or when it belongs to another request, so a second
    // delivery of the same reply has no effect.
    if (!result || !m_request || result->getRequest() != m_request) return;
    // Cleared for success and failure alike, so that after an error the text is still there and
    // "Add" works again.
    m_request.reset();
    if (result->getErrorCode() != 0) {
        const auto message = getDuvoErrorMessage(result);
        // With code 5 and the message "Ticket closed" the alert reads "Could not add note: Ticket
        // closed"; for a connection error it is just "Could not add note."
        showAlert("Error", message ? "Could not add note: " + *message : std::string("Could not add note."));
        return;
    }
    if (auto parent = m_parent.lock()) parent->refresh();
    if (auto delegate = m_delegate.lock()) delegate->addNoteDidComplete();
}

void DuvoAddNoteView::keyboardWillChange(const platform::Notification& notification, bool shown) {
    if (!m_textView) return;
    // Starts from the full bounds, which is the frame wanted when the keyboard hides, and also
    // when the notification carries no end frame.
    Rect frame = bounds();
    double duration = Keyboard::kAnimationDuration;
    if (const platform::Value* value = notification.userInfo.find(Keyboard::kAnimationDurationUserInfoKey)) duration = value->doubleValue();
    if (shown) {
        if (const platform::Value* end = notification.userInfo.find(Keyboard::kFrameEndUserInfoKey)) {
            // The keyboard's frame has to be in this view's coordinates before its top edge can be
            // compared with the text's. In a view 400 high with the keyboard's top at 250, the
            // text gets a height of 250; a top edge above the view gives 0, not a negative height.
            const Rect keyboard = convertRectFrom(Keyboard::rectFromValue(*end), nullptr);
            frame.size.height = std::max(0.0, keyboard.y() - frame.y());
        }
    }
    auto text = m_textView;
    // The closure holds its own shared_ptr to the text view, so it does not depend on this view
    // still being there.
    View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut, [text, frame] { text->setFrame(frame); });
}

F2DuvoAddNoteController::F2DuvoAddNoteController(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext,
                                                 std::weak_ptr<F2DuvoViewController> parent, std::string nonce)
    : F2ViewController(userContext), mDuvoNumber(number), m_nonce(std::move(nonce)), _parent(std::move(parent)) {}

std::shared_ptr<DuvoAddNoteView> F2DuvoAddNoteController::addNoteView() const {
    // Gives null until the view is loaded, so callers have to check the result. The const_cast is
    // needed to call view() from a const method.
    return isViewLoaded() ? std::dynamic_pointer_cast<DuvoAddNoteView>(const_cast<F2DuvoAddNoteController*>(this)->view()) : nullptr;
}

void F2DuvoAddNoteController::loadView() {
    const auto parent = _parent.lock();
    const auto context = userContext();
    // Both the ticket screen and the user context may be missing: without the first nothing is
    // reloaded after a success, without the second the view gets a null manager.
    setView(DuvoAddNoteView::create(mDuvoNumber, parent ? parent->duvoView() : nullptr, m_nonce,
                                    std::weak_ptr<DuvoAddNoteViewDelegate>(sharedAs<F2DuvoAddNoteController>()),
                                    context ? context->transactionManager() : nullptr));
}

void F2DuvoAddNoteController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle("Add Note");
    // The buttons' handlers hold the controller weakly. The controller owns m_addItem, so a strong
    // pointer in its handler would form a cycle and keep both alive.
    std::weak_ptr<F2DuvoAddNoteController> weak = sharedAs<F2DuvoAddNoteController>();
    m_addItem = F2BarButtonItem::blueButtonWithTitle("Add", [weak](BarButtonItem&) {
        if (auto self = weak.lock())
            if (auto view = self->addNoteView()) view->addNote();
    });
    // The text starts out empty, so the button stays off until addNoteTextChanged reports content.
    m_addItem->setEnabled(false);
    navigationItem()->setRightBarButtonItem(m_addItem);
    navigationItem()->setLeftBarButtonItem(BarButtonItem::create("Cancel", BarButtonItemStyle::Bordered, [weak](BarButtonItem&) {
        if (auto self = weak.lock())
            if (auto view = self->addNoteView()) view->cancel();
    }));
}

void F2DuvoAddNoteController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The observers hold the view weakly, so a keyboard notification does not prolong its life.
    std::weak_ptr<DuvoAddNoteView> weak = addNoteView();
    m_keyboardWillShow = centre.addObserver(Keyboard::kWillShowNotification, [weak](const platform::Notification& n) {
        if (auto view = weak.lock()) view->keyboardWillChange(n, true);
    });
    m_keyboardWillHide = centre.addObserver(Keyboard::kWillHideNotification, [weak](const platform::Notification& n) {
        if (auto view = weak.lock()) view->keyboardWillChange(n, false);
    });
}

void F2DuvoAddNoteController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Focus is taken only now, after viewWillAppear has registered the keyboard observers, so the
    // view hears of the keyboard that this brings up.
    if (auto view = addNoteView()) view->becomeFirstResponder();
}

void F2DuvoAddNoteController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    // Lets go of both observers; viewWillAppear registers new ones if the screen appears again.
    m_keyboardWillShow.reset();
    m_keyboardWillHide.reset();
}

void F2DuvoAddNoteController::addNoteDidComplete() { dismissViewController(true); }

void F2DuvoAddNoteController::addNoteDidCancel() { dismissViewController(true); }

void F2DuvoAddNoteController::addNoteTextChanged(bool hasContent) {
    // The item is created in viewDidLoad, so it is null before that.
    if (m_addItem) m_addItem->setEnabled(hasContent);
}
