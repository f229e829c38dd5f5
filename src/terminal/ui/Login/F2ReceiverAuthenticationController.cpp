/*
 * Drives a terminal login as a chain of requests, each sent through send and answered on the main
 * thread. Once the transport is ready, firstStep picks the stored token or the password. A
 * password reply brings up the code prompt, and the code goes back together with the token from
 * that reply. Both the resume reply and the code reply end in handleSessionResponse, which stores
 * the new credentials and gives the delegate a session. m_state records the step reached and
 * decides how an error or a transport start is treated. Errors shown in an alert end the login
 * when that alert is dismissed.
 */
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"

#include <stdexcept>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/ui/Authentication/UI/F2AuthUtil.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/shell/User/F2UserContext.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kTryLater = "Please try again later.";
// What the web view reports for a frame load it broke off.
constexpr std::int64_t kVfobPageLoadInterrupted = 102;
// The literal is split after \x91 because a hex escape takes in every hex digit that follows, and
// the F of Fob would be read as one.
constexpr const char* kTokenPrompt =
    "Press and hold the power button on your V\xE2\x80\x91" "Fob until the display shows 'Token Mode'. Follow the instructions on the "
    "LCD and enter the six-digit code below.";
constexpr const char* kSyncPrompt =
    "Press the power button on your V\xE2\x80\x91" "Fob and follow the instructions on the LCD. Point the V-Fob at the flashing "
    "section of the screen until it displays a 4-character code.";

std::string localized(const std::string& text) { return KXCustomLocalizedStringWithTable(text, {}, text); }

// The reply's keys, for the log line of an unexpected reply (never its values).
std::string keysOf(const platform::Value& reply) {
    // A dictionary with the keys a and b gives "{a, b}"; an empty one, or a value that is no
    // dictionary, gives "{}".
    std::string keys;
    if (const auto* dictionary = reply.dictionaryPtr())
        for (const auto& [key, value] : *dictionary) keys += (keys.empty() ? "" : ", ") + key;
    return "{" + keys + "}";
}

// Counts the UTF-16 units of a UTF-8 text without converting it. Continuation bytes (10xxxxxx) are
// skipped, and a lead byte from 0xF0 up counts 2, as its character needs a surrogate pair. The
// bytes C3 A9 31 count 1 + 0 + 1 = 2, and F0 9F 98 80 counts 2. The text must be valid UTF-8.
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

std::shared_ptr<F2ReceiverAuthenticationController> F2ReceiverAuthenticationController::create(
    const std::shared_ptr<F2UserContext>& userContext, const std::optional<std::string>& password) {
    return std::make_shared<F2ReceiverAuthenticationController>(userContext, password);
}

F2ReceiverAuthenticationController::F2ReceiverAuthenticationController(const std::shared_ptr<F2UserContext>& userContext,
                                                                       std::optional<std::string> password)
    : F2ViewController(userContext, kLayoutName), m_password(std::move(password)), m_mdidAccessor(std::make_unique<F2MDIDAccessor>()) {}

// The timer's block holds only a weak pointer, so a late firing would do nothing; stopping it here
// also takes it off the main run loop.
F2ReceiverAuthenticationController::~F2ReceiverAuthenticationController() { stopTimer(); }

// The theme's layout classes are registered before the layout is loaded. A missing bundle throws,
// so the screen is not brought up without its views.
void F2ReceiverAuthenticationController::loadView() {
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("F2CitrixApp.bundle");
    if (!bundle) throw std::runtime_error("F2ReceiverAuthenticationController: no F2CitrixApp.bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2ReceiverAuthenticationController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    navBar = outletAs<ui::NavigationBar>("navBar");
    webView = outletAs<ui::WebView>("webView");
    vfobPromptView = outlet("vfobPromptView");
    vfobPromptLabel = outletAs<ui::Label>("vfobPromptLabel");
    textField = outletAs<F2DarkTextField>("textField");
    auto self = sharedAs<F2ReceiverAuthenticationController>();
    // The field and the button are owned by this controller and keep their action blocks, so a
    // strong capture in those blocks would be a cycle that keeps the screen alive for good.
    std::weak_ptr<F2ReceiverAuthenticationController> weakSelf = self;

    if (navBar) navBar->setDelegate(std::static_pointer_cast<ui::NavigationBarDelegate>(self));
    if (webView) {
        webView->setOpaque(false);
        webView->setBackgroundColor(ui::Color::clear());
        webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(self));
    }
    if (textField) {
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) textField->setFont(*font);
        textField->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
        textField->setReturnKeyType(ui::ReturnKeyType::Go);
        textField->addAction(ui::ControlEvents::EditingChanged, [weakSelf](ui::Control&, const ui::Event*) {
            if (auto me = weakSelf.lock()) me->textFieldVFobValueChanged();
        });
    }
    loginButton = F2LoginControls::createLoginButtonWithTarget([weakSelf] {
        if (auto me = weakSelf.lock()) me->authenticateWithVfob();
    });
    // Stays disabled until textFieldVFobValueChanged finds a code of the right length.
    loginButton->setEnabled(false);
    loginButton->setTitle(std::string("Log In"));
    loginButton->setAccessibilityIdentifier("terminalLogin.logIn");
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) loginButton->titleLabel()->setFont(*font);
    if (textField && vfobPromptView) {
        const auto field = textField->frame();
        // Sits 15 points right of the field, one point shorter, with the bottom edges aligned. For
        // a field at x 20, y 100, 100 wide and 31 high, the button gets x 135, y 131 - 30 = 101
        // and height 30, so both end at y 131.
        loginButton->setFrame({field.maxX() + 15, field.maxY() - (field.height() - 1), 78, field.height() - 1});
        vfobPromptView->addSubview(loginButton);
        // The prompt stays hidden until a password reply has told which kind of code is wanted.
        vfobPromptView->setHidden(true);
    }
    view()->setAccessibilityIdentifier("kxat.screen.TerminalLogin");
}

void F2ReceiverAuthenticationController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (navBar) showLoginItem(*navBar);
}

void F2ReceiverAuthenticationController::showLoginItem(ui::NavigationBar& bar) {
    // viewWillAppear calls this at each appearance; without the check a second pair of items would
    // be pushed onto the bar.
    if (!bar.items().empty()) return;
    // The item below "Log In" stands for the home app the launch returns to: its back button is
    // the way out of the login (the bar asks shouldPopItem, which cancels).
    bar.pushNavigationItem(ui::NavigationItem::create(kBackItemTitle), false);
    bar.pushNavigationItem(ui::NavigationItem::create("Log In"), false);
}

void F2ReceiverAuthenticationController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    const auto context = userContext();
    const auto transport = context ? context->transport() : nullptr;
    // With the transport up there is nothing to wait for, so the login begins at once and no timer
    // is made.
    if (transport && transport->isReadyForRequests()) {
        firstStep();
        return;
    }
    // Two events leave this state: transportRunningStateDidStart goes on with the login, and the
    // timer gives up after kWaitForConnectionSeconds.
    m_state = WaitingForConnection;
    std::weak_ptr<F2ReceiverAuthenticationController> weakSelf = sharedAs<F2ReceiverAuthenticationController>();
    m_waitingTimer = platform::RunLoop::main().scheduleTimer(kWaitForConnectionSeconds, false, [weakSelf](platform::Timer&) {
        if (auto me = weakSelf.lock()) me->waitingForConnectionTimerExpired();
    });
    showStatusMessage("Waiting for connection...");
}

void F2ReceiverAuthenticationController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    hideStatusMessage();
}

void F2ReceiverAuthenticationController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    // The transport can also start again in the middle of a login; only a screen still waiting for
    // its first connection may begin one, or a reconnection would restart the steps.
    if (m_state != WaitingForConnection) return;
    // Stopped before the first request, or the timer would later report a failed connection over a
    // login that is under way.
    stopTimer();
    hideStatusMessage();
    firstStep();
}

// Can be called with no timer set, and more than once.
void F2ReceiverAuthenticationController::stopTimer() {
    if (m_waitingTimer) m_waitingTimer->invalidate();
    m_waitingTimer.reset();
}

void F2ReceiverAuthenticationController::waitingForConnectionTimerExpired() {
    // The timer does not repeat, so after firing it only needs to be let go, not invalidated.
    m_waitingTimer.reset();
    showErrorWithTitle("Connection failed", "Failed to connect to Kestrolan");
    // From Idle, a transport that starts after the timeout no longer begins a login behind the
    // error alert.
    m_state = Idle;
}

// The stored token comes first because it can spare the user the code. The password stays in
// reserve: when the resume is answered with an error, handleErrorReply can still turn to it.
void F2ReceiverAuthenticationController::firstStep() {
    if (auto token = m_mdidAccessor->retrieveAuthToken()) {
        m_authToken = std::move(token);
        attemptResume();
    } else if (m_password) {
        attemptPassword();
    } else {
        KXLOG_ERROR(KXConsoleCategory::LOG, "have neither authToken nor password");
    }
}

void F2ReceiverAuthenticationController::attemptResume() {
    // This state is what lets handleErrorReply fall back to the password. m_authToken must be set
    // by now, since it is dereferenced for the request.
    m_state = Resuming;
    send(platform::Value::dictionary({{"resumeSession", platform::Value::dictionary({{"authToken", *m_authToken}})}}),
         [](F2ReceiverAuthenticationController& self, const platform::Data& reply) {
             self.handleSessionResponse(reply, "sessionResumeResponse");
         });
    showStatusMessage("Attempting to resume session...");
}

// Entered from firstStep, or from handleErrorReply after a refused resume. Leaving Resuming means
// a second error is shown, not answered with another password attempt.
void F2ReceiverAuthenticationController::attemptPassword() {
    m_state = Password;
    // A challenge left from an earlier attempt must not be signed for this one; the reply may
    // bring a new one.
    m_mdidChallenge.reset();
    platform::Value body = platform::Value::dictionary({{"password", *m_password}});
    // Sent only when the device has an mdid; handlePasswordResponse then expects a challenge in
    // return.
    if (const auto mdid = m_mdidAccessor->mdid()) body["mdid"] = platform::Value(static_cast<std::int64_t>(*mdid));
    send(platform::Value::dictionary({{"loginWithPassword", body}}),
         [](F2ReceiverAuthenticationController& self, const platform::Data& reply) { self.handlePasswordResponse(reply); });
    showStatusMessage("Doing password authentication...");
}

// The handler is a plain function pointer, so the lambdas passed in cannot capture and get the
// controller as their argument. Replies hop through the main queue and therefore run after the
// calling method has returned and its status message is up.
void F2ReceiverAuthenticationController::send(const platform::Value& body, ReplyHandler handler) {
    const auto context = userContext();
    const auto transport = context ? context->transport() : nullptr;
    if (!transport) {
        handleTransportError(1);
        return;
    }
    auto self = sharedAs<F2ReceiverAuthenticationController>();
    // The blocks keep the screen alive until their hop to the main thread has run.
    transport->enqueueCitrixLogin(
        body,
        [self, handler](std::int32_t, const platform::Data&, const platform::Data& reply, platform::Date) {
            platform::dispatch::Queue::main()->async([self, handler, reply] { handler(*self, reply); });
        },
        [self](std::int32_t, const platform::Data&, int code) {
            platform::dispatch::Queue::main()->async([self, code] { self->handleTransportError(code); });
        });
}

// Returns true for a reply with an "error" of whatever form, so callers must stop even when the
// step was retried with the password. An "error" that is no dictionary yields neither code nor
// message and ends in the general text.
bool F2ReceiverAuthenticationController::handleErrorReply(const platform::Value& reply) {
    const platform::Value* error = reply.find("error");
    if (!error) return false;
    std::optional<std::string> message;
    std::optional<std::int64_t> code;
    if (error->isDictionary()) {
        if (const auto* text = (*error)["message"].string()) message = *text;
        if ((*error)["code"].isNumber()) code = (*error)["code"].intValue();
    }
    // Code 4 differs from other codes only in its log line; it goes on to the same fallback or
    // alert below.
    if (code && *code == 4) {
        KXLOG_INFO(KXConsoleCategory::LOG, "Session expired");
    } else if (code && *code == 5) {
        KXLOG_INFO(KXConsoleCategory::LOG, "Got asked to use web based authentication");
        // The delegate takes over with the other login, so neither the password fallback nor an
        // alert follows.
        if (auto delegate = m_delegate.lock()) delegate->citrixAuthenticationSwitchToOld();
        return true;
    } else if (code) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Error code: %d %s", static_cast<int>(*code), message.value_or(""));
    } else {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Error: %s", message.value_or(""));
    }
    // A resume answered with code 4 goes on to attemptPassword when there is a password. That sets
    // the state to Password, so the same code in the next reply fails this test and is shown.
    if (m_state == Resuming && m_password) {
        attemptPassword();
        return true;
    }
    showErrorWithTitle("Error", message ? *message
                                        : std::string("An unknown error occurred. Please contact technical support or try again later."));
    return true;
}

// Turns the password reply into the code prompt. The token and the mode are both required, and
// each missing one ends in an error alert before m_authToken is replaced or the prompt is shown.
void F2ReceiverAuthenticationController::handlePasswordResponse(const platform::Data& data) {
    const auto parsed = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed || !parsed->isDictionary()) {
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    if (handleErrorReply(*parsed)) return;
    const platform::Value* response = parsed->find("loginWithPasswordResponse");
    if (!response || !response->isDictionary()) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "unexpected response %s", keysOf(*parsed));
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    // This token is not the final one: authenticateWithVfob sends it back with the code, and only
    // handleSessionResponse writes a token to the store.
    const std::string* token = (*response)["authToken"].string();
    if (!token) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "no authToken in response");
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    // Token mode is tested first and wins if the reply also carries a page. It means a
    // six-character code on the number pad; otherwise the page is loaded into the web view and a
    // four-character code is typed on the ASCII keyboard.
    if ((*response)["tokenMode"].boolValue(false)) {
        vfobPromptLabel->setText(localized(kTokenPrompt));
        textField->setKeyboardType(ui::KeyboardType::NumberPad);
        m_tokenMode = true;
    } else if (const std::string* page = (*response)["javascript"].string()) {
        vfobPromptLabel->setText(localized(kSyncPrompt));
        textField->setKeyboardType(ui::KeyboardType::ASCIICapable);
        if (webView) webView->loadHTMLString(*page, std::nullopt);
        m_tokenMode = false;
    } else {
        KXLOG_ERROR(KXConsoleCategory::LOG, "expected tokenmode or javascript");
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    // The two prompts differ in length, so the label is fitted again after its text is set.
    UILabelF2Utils::heightToFit(*vfobPromptLabel);
    // A missing challenge does not stop the login: it is logged if the device has an mdid, and
    // authenticateWithVfob then sends the code without a signature.
    if (const std::string* challenge = (*response)["mdidChallenge"].string()) m_mdidChallenge = *challenge;
    else if (m_mdidAccessor->mdid()) KXLOG_ERROR(KXConsoleCategory::LOG, "expected to get a MDID challenge back");
    m_authToken = *token;
    // The old stored token is dropped as soon as a password login has got this far. If the user
    // gives up at the prompt, the next login finds no token to resume with.
    m_mdidAccessor->clearStoredAuthToken();
    m_state = WaitingForCode;
    hideStatusMessage();
    vfobPromptView->setHidden(false);
    textField->becomeFirstResponder();
    // The field may already hold text, and the required length may have changed with the mode, so
    // the button is brought up to date without waiting for an edit.
    textFieldVFobValueChanged();
}

bool F2ReceiverAuthenticationController::hasValidToken() const {
    // With no field the length is 0, which matches neither mode.
    const std::size_t length = textField ? utf16Length(textField->text()) : 0;
    return length == (m_tokenMode ? 6u : 4u);
}

void F2ReceiverAuthenticationController::textFieldVFobValueChanged() {
    if (loginButton) loginButton->setEnabled(hasValidToken());
}

// Checks only the characters being put in, not the resulting length. A seventh digit can thus be
// typed in token mode, but hasValidToken then fails and the button goes disabled.
bool F2ReceiverAuthenticationController::shouldChangeCharacters(ui::TextField&, platform::text::Range, const std::string& replacement) {
    return F2AuthUtil::containsOnly(replacement, m_tokenMode ? F2AuthUtil::validVFobTokenCharacterSet() : F2AuthUtil::validVFobSyncCharacterSet());
}

bool F2ReceiverAuthenticationController::shouldReturn(ui::TextField& field) {
    // The Return key works even while the button is disabled, so the length is checked here again.
    if (hasValidToken()) {
        field.resignFirstResponder();
        authenticateWithVfob();
    } else {
        ui::AlertView::create(localized("Check code length"),
                              localized("The V-Fob code you entered was an unexpected length. Please check the instructions and try again."),
                              {}, "OK")
            ->show();
    }
    return false;
}

// Sends the code along with proof of the device. A device that has an mdid signs the challenge;
// one without sends its public key, and handleSessionResponse stores the mdid that the reply may
// assign.
void F2ReceiverAuthenticationController::authenticateWithVfob() {
    platform::Value body = platform::Value::dictionary({{"authToken", m_authToken.value_or("")}, {"vfobCode", textField ? textField->text() : ""}});
    if (m_mdidAccessor->mdid()) {
        if (m_mdidChallenge) {
            // The challenge, its signature and the encryption type go in together or not at all;
            // if signing gives nothing, the request is sent without them.
            if (auto signature = m_mdidAccessor->signChallengeSHA256(*m_mdidChallenge)) {
                body["originalChallenge"] = *m_mdidChallenge;
                body["signedChallenge"] = *signature;
                body["encryptionType"] = platform::Value(static_cast<std::int64_t>(2));
            }
        }
    } else {
        if (!m_mdidAccessor->hasKeys()) m_mdidAccessor->generateKeys();
        // Asked again because generating the keys may have failed; the request then goes without a
        // public key.
        if (m_mdidAccessor->hasKeys())
            if (auto pem = m_mdidAccessor->publicKeyPEM()) body["publicKey"] = *pem;
    }
    // The state is still WaitingForCode, so an error reply to the code is shown and does not lead
    // back to the password.
    send(platform::Value::dictionary({{"loginWithVfob", body}}), [](F2ReceiverAuthenticationController& self, const platform::Data& reply) {
        self.handleSessionResponse(reply, "loginWithVfobResponse");
    });
    showStatusMessage("Authenticating with V-Fob...");
}

// Shared by the resume and the code login, whose replies differ here only in the key that wraps
// the response.
void F2ReceiverAuthenticationController::handleSessionResponse(const platform::Data& data, const std::string& expectedKey) {
    const auto parsed = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed || !parsed->isDictionary()) {
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    if (handleErrorReply(*parsed)) return;
    const platform::Value* response = parsed->find(expectedKey);
    if (!response || !response->isDictionary()) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "unexpected response %s", keysOf(*parsed));
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    // The mdid and the token are stored before the session file is looked for, so they are kept
    // even when the reply turns out to have none. A field that is absent leaves the stored value
    // as it was.
    if ((*response)["mdid"].isNumber()) m_mdidAccessor->setMDID(static_cast<std::int32_t>((*response)["mdid"].intValue()));
    if (const std::string* token = (*response)["authToken"].string()) {
        KXLOG_INFO(KXConsoleCategory::LOG, "received a terminal token");
        m_authToken = *token;
        m_mdidAccessor->storeAuthToken(*token);
    }
    const std::string* icaFile = (*response)["icaFile"].string();
    if (!icaFile) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "no ica string in response!");
        showErrorWithTitle("Error", kTryLater);
        return;
    }
    // The status alert is taken down before the delegate launches the session, so it does not stay
    // over it.
    hideStatusMessage();
    KXLOG_INFO(KXConsoleCategory::LOG, "launching the terminal session");
    auto session = KXACitrixSession::create(*icaFile, false);
    if (auto delegate = m_delegate.lock()) delegate->launchSession(session);
}

// Unlike an error reply, a transport failure during a resume does not try the password: the alert
// is shown and its dismissal cancels the login.
void F2ReceiverAuthenticationController::handleTransportError(int code) {
    KXLOG_ERROR(KXConsoleCategory::LOG, "terminal login failed with transport error %d", code);
    showErrorWithTitle("Error", "Could not log in - please check your connectivity and try again.");
}

// One alert serves successive steps. When a refused resume turns into a password login, only the
// text changes, with no second alert stacked on the first.
void F2ReceiverAuthenticationController::showStatusMessage(const std::string& text) {
    if (m_statusMessageView) {
        m_statusMessageView->setMessage(text);
        return;
    }
    m_statusMessageView = ui::AlertView::create("Status", text);
    auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    // The large spinner under the message; drawn dark, since this platform's alerts are light.
    spinner->setColor(ui::Color(0.3, 0.3, 0.3, 1));
    spinner->setCenter({140, 95});
    spinner->startAnimating();
    m_statusMessageView->addSubview(spinner);
    m_statusMessageView->show();
}

void F2ReceiverAuthenticationController::hideStatusMessage() {
    if (!m_statusMessageView) return;
    // The member is emptied before the dismissal, so anything that runs during it finds no status
    // alert and cannot dismiss it twice. This alert has no delegate, so closing it does not cancel
    // the login.
    auto alert = std::move(m_statusMessageView);
    m_statusMessageView.reset();
    alert->dismissWithClickedButtonIndex(0, true);
}

void F2ReceiverAuthenticationController::showErrorWithTitle(const std::string& title, const std::string& message) {
    hideStatusMessage();
    // Kept as a member so that didDismissWithButtonIndex can recognise it. A newer error takes its
    // place, and dismissing the older alert is then ignored.
    m_errorAlert = ui::AlertView::create(title, message, std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<F2ReceiverAuthenticationController>()), "OK");
    m_errorAlert->show();
}

void F2ReceiverAuthenticationController::didDismissWithButtonIndex(ui::AlertView& alert, long) {
    if (m_errorAlert.get() != &alert) return;
    // Let go before the delegate is told, so the screen no longer refers to a dismissed alert
    // while the delegate acts.
    m_errorAlert.reset();
    cancelLogin();
}

// A real load failure ends the login through the error alert, since the user cannot get a code
// without the page. A missing failure reason gives an alert with an empty message.
void F2ReceiverAuthenticationController::didFailLoad(ui::WebView&, const platform::Error& error) {
    if (error.code == ui::WebView::kCancelledErrorCode || error.code == kVfobPageLoadInterrupted) return;
    const platform::Value& reason = error.userInfo["NSLocalizedFailureReason"];
    showErrorWithTitle(error.localizedDescription(), reason.isString() ? reason.stringValue() : std::string());
}

bool F2ReceiverAuthenticationController::shouldPopItem(ui::NavigationBar&, ui::NavigationItem&) {
    cancelLogin();
    // The bar keeps its items; leaving the screen is up to the delegate that cancelLogin has just
    // told.
    return false;
}

void F2ReceiverAuthenticationController::cancelLogin() {
    // The delegate is held weakly, so with none set or left this does nothing.
    if (auto delegate = m_delegate.lock()) delegate->citrixAuthenticationCancelled();
}
