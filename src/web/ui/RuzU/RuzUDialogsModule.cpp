/*
 * Shows the page's alerts, prompts, pickers, toasts and loading overlay. Most actions hand the
 * call to a view that answers it when the user finishes; the loading overlay is the exception,
 * answered as soon as it has been requested. An alert is run by a RuzUAlertView that owns itself:
 * show fills it in and stores a reference to itself, a button tap answers the call, and the
 * dismissal that follows drops the reference. The single loading view is kept in the module and
 * reused.
 */
#include "src/web/ui/RuzU/RuzUDialogsModule.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "src/web/Web/F2RegexMatcher.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"
#include "src/web/ui/Web/Pickers/F2WebPickers.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "platform/ui/ViewController.h"

namespace ui = platform::ui;

namespace {

// Keeps absent and empty apart: a missing or non-string argument gives nullopt, while "" comes
// back as an empty string. A button title given as the number 5 therefore counts as no button.
std::optional<std::string> dialogText(const RuzUAction& call, const char* key) {
    const platform::Value& value = call.argument(key);
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

platform::Value dialogCause(const char* cause) { return platform::Value::dictionary({{"cause", platform::Value(cause)}}); }

}  // namespace

// Maps the button indexes the alert hands out to the three roles. A role without a button keeps
// -1: with only "positiveButton" given, positive_ takes the index from addButtonWithTitle while
// negative_ and neutral_ stay at -1, so a tap can only match positive_.
bool RuzUAlertView::show(const std::shared_ptr<RuzUAction>& call, bool prompt) {
    auto negative = dialogText(*call, "negativeButton");
    // The alert makes no cancel button for an empty title: counting it would show a dialog with
    // no button at all, which no one can close and which never answers the page.
    if (negative && negative->empty()) negative.reset();
    const auto positive = dialogText(*call, "positiveButton");
    const auto neutral = dialogText(*call, "neutralButton");
    if (!negative && !positive && !neutral) return false;
    auto delegate = std::make_shared<RuzUAlertView>();
    auto alert = ui::AlertView::create(dialogText(*call, "title").value_or(""), dialogText(*call, "message").value_or(""), delegate,
                                       negative.value_or(""));
    if (negative) delegate->negative_ = alert->cancelButtonIndex();
    // Added before the neutral button so that it is the first one after cancel, which is the
    // button alertViewShouldEnableFirstOtherButton controls.
    if (positive) delegate->positive_ = alert->addButtonWithTitle(*positive);
    if (neutral) delegate->neutral_ = alert->addButtonWithTitle(*neutral);
    delegate->action_ = call;
    delegate->prompt_ = prompt;
    if (prompt) {
        const std::string type = dialogText(*call, "type").value_or("");
        // The style has to be set before the field is fetched, as it is what gives the alert a
        // text field.
        alert->setAlertViewStyle(type == "password" ? ui::AlertViewStyle::SecureTextInput : ui::AlertViewStyle::PlainTextInput);
        const auto field = alert->textFieldAtIndex(0);
        if (type == "number") field->setKeyboardType(ui::KeyboardType::NumberPad);
        if (type == "phone") field->setKeyboardType(ui::KeyboardType::PhonePad);
        if (type == "email") field->setKeyboardType(ui::KeyboardType::EmailAddress);
        if (const auto placeholder = dialogText(*call, "placeholder")) field->setPlaceholder(*placeholder);
        delegate->regEx_ = dialogText(*call, "regex");
    }
    // The local pointer ends with this function, so the delegate holds itself until
    // didDismissWithButtonIndex. The early return above comes before this, so an alert that is not
    // shown leaves no such cycle behind.
    delegate->self_ = delegate;
    alert->show();
    return true;
}

// Answers the call at most once: action_ is cleared at the end, and a further tap stops at the
// first test. An index that matches no role drops the call without an answer.
void RuzUAlertView::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    if (!action_) return;
    if (buttonIndex == negative_) {
        action_->failure(dialogCause("negative_button"));
    } else if (buttonIndex == positive_) {
        auto result = dialogCause("positive_button");
        // Read only for prompts, since a plain alert was given no text field.
        if (prompt_) result["input"] = platform::Value(alert.textFieldAtIndex(0)->text());
        action_->success(result);
    } else if (buttonIndex == neutral_) {
        action_->success(dialogCause("neutral_button"));
    }
    action_.reset();
}

// This may release the last reference and destroy the object, so nothing may use its members after
// the reset.
void RuzUAlertView::didDismissWithButtonIndex(ui::AlertView&, long) { self_.reset(); }

bool RuzUAlertView::alertViewShouldEnableFirstOtherButton(ui::AlertView& alert) {
    if (!prompt_) return true;
    // Without a "regex" argument regEx_ is nullopt and is passed on as such, leaving that case to
    // the matcher.
    return F2RegexMatcher::isInputMatchRegEx(alert.textFieldAtIndex(0)->text(), regEx_);
}

RuzUDialogsModule::RuzUDialogsModule() {
    for (const char* name : {"showDialog", "showPrompt"}) {
        const bool prompt = std::string(name) == "showPrompt";
        addAction(name, [this, prompt](const std::shared_ptr<RuzUAction>& call) {
            // The style matters for prompts only; "showDialog" with "full_screen" still shows an
            // ordinary alert.
            if (prompt && call->argument("style").stringValue() == "full_screen") {
                F2WebEnterTextViewController::showTextViewForAction(call, delegate());
                return;
            }
            if (!RuzUAlertView::show(call, prompt)) call->failWithCause("No buttons");
        });
    }
    // The page is answered from the toast's own callback, not when the toast is requested. Any
    // duration other than "long" counts as short.
    addAction("showToast", [](const std::shared_ptr<RuzUAction>& call) {
        const bool longer = call->argument("duration").stringValue() == "long";
        F2MessageDialogView::displayMessage(call->argument("text").stringValue(),
                                            longer ? F2MessageDialogView::F2MessageDialogDurationLong : F2MessageDialogView::F2MessageDialogDurationShort,
                                            [call] { call->success(); });
    });
    // Date and time share one picker controller; the last argument selects the time variant.
    addAction("showDatePicker", [this](const std::shared_ptr<RuzUAction>& call) {
        F2WebDatePickerViewController::showDatePickerViewForAction(call, delegate(), false);
    });
    addAction("showTimePicker", [this](const std::shared_ptr<RuzUAction>& call) {
        F2WebDatePickerViewController::showDatePickerViewForAction(call, delegate(), true);
    });
    addAction("showCalendarPicker", [this](const std::shared_ptr<RuzUAction>& call) {
        F2WebCalendarPickerViewController::showCalendarPickerViewForAction(call, delegate());
    });
    addAction("showSingleChoice", [this](const std::shared_ptr<RuzUAction>& call) {
        F2WebPickerViewController::showPickerViewForAction(call, delegate());
    });
    addAction("showMultiChoice", [this](const std::shared_ptr<RuzUAction>& call) {
        F2WebMultichoiceViewController::showMultichoiceForAction(call, delegate());
    });
    addAction("showLoadingIndicator", [this](const std::shared_ptr<RuzUAction>& call) { showLoadingIndicator(call); });
    addAction("dismissLoadingIndicator", [this](const std::shared_ptr<RuzUAction>&) {
        // The view is null until an indicator has first been shown, and a dismissal before that
        // does nothing.
        if (loadingView_) loadingView_->hideLoadingAnimated(true);
    });
}

RuzUDialogsModule::~RuzUDialogsModule() = default;

// Succeeds in every case, even when there is no host screen or the view could not be loaded, so
// success does not prove that an overlay is visible.
void RuzUDialogsModule::showLoadingIndicator(const std::shared_ptr<RuzUAction>& call) {
    const auto host = delegate();
    const auto controller = host ? host->viewController() : nullptr;
    if (controller) {
        if (!loadingView_) loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
        if (loadingView_) {
            const platform::Value& text = call->argument("text");
            loadingView_->showLoadingInView(controller->view(), text.isString() ? text.stringValue() : std::string("Loading..."), true);
            // A duration that is no number hides it at once.
            const platform::Value& duration = call->argument("duration");
            // A null duration leaves the overlay up until "dismissLoadingIndicator". The number 3
            // hides it after a delay of 3, whereas the text "3" is no number and gives 0.
            if (!duration.isNull()) loadingView_->hideLoadingAnimated(true, {}, duration.isNumber() ? static_cast<double>(duration.intValue()) : 0.0);
        }
    }
    call->success();
}
