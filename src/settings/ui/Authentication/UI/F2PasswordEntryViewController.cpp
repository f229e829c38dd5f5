#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "src/settings/Authentication/F2PasswordEntryDelegate.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

namespace ui = platform::ui;

namespace {

// Length of UTF-8 text in UTF-16 units, the unit of a text field's ranges.
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Overwrites a copy of the password before its memory is given back.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

}  // namespace

std::shared_ptr<F2PasswordEntryViewController> F2PasswordEntryViewController::create(const std::optional<std::string>& title,
                                                                                     const std::optional<std::string>& promptMessage) {
    auto controller = std::make_shared<F2PasswordEntryViewController>();
    if (title && !title->empty()) controller->setTitle(*title);
    controller->m_promptMessage = promptMessage;
    return controller;
}

void F2PasswordEntryViewController::installScreenMaker() {
    F2PasswordEntryScreenFactory::install(
        [](const std::optional<std::string>& title, const std::optional<std::string>& prompt) -> std::shared_ptr<F2PasswordEntryScreen> {
            return create(title, prompt);
        });
}

F2PasswordEntryViewController::F2PasswordEntryViewController() = default;

F2PasswordEntryViewController::~F2PasswordEntryViewController() = default;

void F2PasswordEntryViewController::loadView() {
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    if (!bundle) throw std::runtime_error("F2PasswordEntryViewController: no framework bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2PasswordEntryViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto root = view();
    containerView = outlet("containerView");
    passwordField = outletAs<F2DarkTextField>("passwordField");
    reclaimLabel = outletAs<ui::Label>("reclaimLabel");
    titleLabel = outletAs<ui::Label>("titleLabel");

    F2LoginControls::configureForLogin(*passwordField);
    passwordField->setReturnKeyType(ui::ReturnKeyType::Go);
    passwordField->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(sharedAs<F2PasswordEntryViewController>()));

    std::weak_ptr<F2PasswordEntryViewController> weakSelf = sharedAs<F2PasswordEntryViewController>();
    auto action = [weakSelf](void (F2PasswordEntryViewController::*method)()) {
        return [weakSelf, method] {
            if (auto self = weakSelf.lock()) (self.get()->*method)();
        };
    };
    inputClearButton = UIButtonLoginCustomizations::createInputClearButtonWithTarget(action(&F2PasswordEntryViewController::inputClearButtonPressed));
    inputClearButton->setHidden(true);
    F2LoginControls::addClearButton(*passwordField, inputClearButton);

    okButton = F2LoginControls::createOKButtonWithTarget(action(&F2PasswordEntryViewController::okButtonPressed));
    okButton->setEnabled(false);
    okButton->setAccessibilityIdentifier("passwordEntry.ok");
    cancelButton = F2LoginControls::createCancelButtonWithTarget(action(&F2PasswordEntryViewController::cancelButtonPressed));
    cancelButton->setAccessibilityIdentifier("passwordEntry.cancel");
    containerView->addSubview(okButton);
    containerView->addSubview(cancelButton);

    loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    if (loadingView) loadingView->setLoadingAlpha(1.0);

    if (!isPad()) {
        scrollView = ui::ScrollView::create(root->bounds());
        scrollView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        scrollView->setBackgroundColor(containerView->backgroundColor());
        containerView->removeFromSuperview();
        containerView->setFrame({{0, 0}, root->bounds().size});
        scrollView->addSubview(containerView);
        scrollView->setContentSize(root->bounds().size);
        root->insertSubview(scrollView, 0);
    }

    root->setAccessibilityIdentifier("kxat.screen.LoginUnlockMarketData");
    passwordField->setAccessibilityLabel("Password");
}

void F2PasswordEntryViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(sharedAs<F2PasswordEntryViewController>()));

    if (m_promptMessage && !m_promptMessage->empty()) reclaimLabel->setText(*m_promptMessage);
    if (!title().empty()) titleLabel->setText(title());
    // A view not yet in its window cannot take focus: then it is taken once the view appeared.
    m_focusWhenShown = shouldFocusField() && !passwordField->becomeFirstResponder();
}

void F2PasswordEntryViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (m_focusWhenShown) passwordField->becomeFirstResponder();
    m_focusWhenShown = false;
}

void F2PasswordEntryViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    KXKeyboard::desubscribe(this);
    // A typed password does not outlive the screen.
    if (passwordField && !passwordField->text().empty()) {
        passwordField->setText({});
        hideInputClearButton();
        validateInput();
    }
}

void F2PasswordEntryViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    if (!containerView) return;
    if (scrollView) {
        ui::Size size = scrollView->bounds().size;
        if (containerView->frame().size != size) containerView->setFrame({{0, 0}, size});
        scrollView->setContentSize(size);
    }
    ui::Size size = containerView->bounds().size;
    if (isPad()) {
        layoutForPad(size.width);
    } else {
        layoutForPhone(size.width, size.height);
    }
}

void F2PasswordEntryViewController::layoutForPad(double width) {
    ui::Rect field = passwordField->frame();
    double fieldRight = field.x() + field.width();
    double buttonWidth = (width - 2 * (width - fieldRight) - 10) / 2;
    double top = field.y() + field.height() + 30;
    cancelButton->setFrame({fieldRight - buttonWidth, top, buttonWidth, 45});
    cancelButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
    okButton->setFrame({fieldRight - buttonWidth - 10 - buttonWidth, top, buttonWidth, 45});
    okButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
}

void F2PasswordEntryViewController::layoutForPhone(double width, double height) {
    bool roomy = height > 330;
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(roomy ? 15 : 13)) reclaimLabel->setFont(*font);
    UILabelF2Utils::heightToFit(*reclaimLabel);

    ui::Rect title = titleLabel->frame();
    title.origin.y = roomy ? 32 : 10;
    titleLabel->setFrame(title);
    ui::Rect prompt = reclaimLabel->frame();
    prompt.origin.y = title.y() + title.height() + (roomy ? 5 : 0);
    reclaimLabel->setFrame(prompt);

    double fieldLeft = roomy ? 15 : 50;
    ui::Rect field = passwordField->frame();
    field.origin = {fieldLeft, prompt.y() + prompt.height() + (roomy ? 20 : 10)};
    field.size.width = width - 2 * fieldLeft;
    passwordField->setFrame(field);

    double buttonWidth = (width - 2 * fieldLeft - 20) / 2;
    double top = field.y() + field.height() + 5;
    double buttonHeight = okButton->frame().height();
    okButton->setFrame({fieldLeft, top, buttonWidth, buttonHeight});
    cancelButton->setFrame({fieldLeft + buttonWidth + 20, top, buttonWidth, buttonHeight});
}

bool F2PasswordEntryViewController::isPad() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad;
}

bool F2PasswordEntryViewController::shouldFocusField() const {
    return isPad() || ui::isPortrait(interfaceOrientation());
}

void F2PasswordEntryViewController::dismiss(bool animated) {
    dismissViewController(animated);
}

void F2PasswordEntryViewController::okButtonPressed() {
    if (m_authenticating || !passwordField || passwordField->text().empty()) return;
    std::string password = passwordField->text();
    passwordField->resignFirstResponder();
    auto delegate = m_delegate.lock();
    if (!delegate) {
        // Nobody to hand the password to: nothing would ever answer, so close instead of
        // waiting for ever.
        wipe(password);
        passwordField->setText({});
        dismiss(true);
        return;
    }
    m_authenticating = true;
    showLoadingWithText(kLoadingText, true);
    std::weak_ptr<F2PasswordEntryViewController> weakSelf = sharedAs<F2PasswordEntryViewController>();
    delegate->passwordEntered(password, [weakSelf](bool success, const std::optional<std::string>& message) {
        if (auto self = weakSelf.lock()) self->passwordVerdict(success, message);
    });
    wipe(password);
}

void F2PasswordEntryViewController::passwordVerdict(bool success, const std::optional<std::string>& message) {
    // One verdict per submission; a second call of the handler is ignored.
    if (!m_authenticating) return;
    m_authenticating = false;
    passwordField->setText({});
    hideInputClearButton();
    validateInput();
    if (success) {
        dismiss(true);
        return;
    }
    hideLoadingAnimated(true, true);
    auto alert = ui::AlertView::create("Validation Error", message.value_or(std::string{}), {}, "OK");
    alert->show();
}

void F2PasswordEntryViewController::cancelButtonPressed() {
    if (auto delegate = m_delegate.lock()) {
        delegate->passwordEntryCancelled();
    } else {
        dismiss(true);
    }
}

void F2PasswordEntryViewController::inputClearButtonPressed() {
    passwordField->setText({});
    hideInputClearButton();
    validateInput();
}

void F2PasswordEntryViewController::showLoadingWithText(const std::string& text, bool animated) {
    if (loadingView) loadingView->showLoadingInView(view(), text, kLoadingOverlayAlpha, animated, {});
}

void F2PasswordEntryViewController::hideLoadingAnimated(bool animated, bool determineFirstResponder) {
    std::weak_ptr<F2PasswordEntryViewController> weakSelf = sharedAs<F2PasswordEntryViewController>();
    auto focus = [weakSelf, determineFirstResponder] {
        auto self = weakSelf.lock();
        // After a refusal the person types again at once, whatever the orientation.
        if (self && determineFirstResponder) self->passwordField->becomeFirstResponder();
    };
    if (loadingView) {
        loadingView->hideLoadingAnimated(animated, focus);
    } else {
        focus();
    }
}

bool F2PasswordEntryViewController::validateInput() {
    bool valid = passwordField && !passwordField->text().empty();
    if (okButton) okButton->setEnabled(valid);
    return valid;
}

void F2PasswordEntryViewController::showInputClearButtonForTextField(bool hasText) {
    if (inputClearButton) inputClearButton->setHidden(!hasText);
}

void F2PasswordEntryViewController::hideInputClearButton() {
    if (inputClearButton) inputClearButton->setHidden(true);
}

bool F2PasswordEntryViewController::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                                           const std::string& replacement) {
    std::size_t length = utf16Length(textField.text());
    std::size_t removed = std::min(range.length, length);
    bool hasText = !replacement.empty() || removed < length;
    showInputClearButtonForTextField(hasText);
    if (okButton) okButton->setEnabled(hasText);
    return true;
}

void F2PasswordEntryViewController::didBeginEditing(ui::TextField& textField) {
    if (!textField.text().empty()) showInputClearButtonForTextField(true);
}

bool F2PasswordEntryViewController::shouldEndEditing(ui::TextField&) {
    hideInputClearButton();
    validateInput();
    return true;
}

bool F2PasswordEntryViewController::shouldReturn(ui::TextField& textField) {
    if (textField.text().empty()) return true;
    okButtonPressed();
    return false;
}

void F2PasswordEntryViewController::keyboardWillShow(const platform::Notification& notification) {
    resizeViewForKeyboard(&notification, true);
}

void F2PasswordEntryViewController::keyboardWillHide(const platform::Notification& notification) {
    resizeViewForKeyboard(&notification, false);
}

void F2PasswordEntryViewController::resizeViewForKeyboard(const platform::Notification* notification, bool willShow) {
    if (!scrollView) return;
    ui::EdgeInsets insets;
    auto root = view();
    if (willShow && notification && root && notification->userInfo.find(ui::Keyboard::kFrameEndUserInfoKey)) {
        const ui::Rect keyboard = KXKeyboard::keyboardBoundsFromNotification(*notification);
        const ui::Rect local = root->convertRectFrom(keyboard, root->window().get());
        insets.bottom = std::max(0.0, root->bounds().height() - local.y());
    }
    scrollView->setContentInset(insets);
    scrollView->setScrollIndicatorInsets(insets);
}
