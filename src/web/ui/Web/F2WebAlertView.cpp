/*
 * Turns a page's JSON description into a native alert and sends the tapped button's title and
 * field texts back to the page's delegate. The static entry point validates the JSON, builds the
 * alert, sets up the text fields and shows it. From then on the object acts on callbacks from the
 * alert and its fields, which read the kept JSON and field count. It holds a reference to itself
 * from just before showing until dismissal, so callers need not store the returned pointer.
 */
#include "src/web/ui/Web/F2WebAlertView.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "src/web/Web/F2RegexMatcher.h"

namespace ui = platform::ui;

namespace {

// A value of another type counts as absent: a "title" of 5 gives nullopt, just as a value that is
// not a string does anywhere else in the description.
std::optional<std::string> alertText(const platform::Value& json, const char* key) {
    const platform::Value& value = json[key];
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

// Names match exactly, including case: "namePhone" finds its entry, while "namephone" falls
// through to the default keyboard.
ui::KeyboardType alertKeyboard(const std::string& name) {
    struct Entry {
        const char* name;
        ui::KeyboardType type;
    };
    static constexpr Entry kKeyboards[] = {
        {"ascii", ui::KeyboardType::ASCIICapable}, {"punctuation", ui::KeyboardType::NumbersAndPunctuation},
        {"url", ui::KeyboardType::URL},            {"number", ui::KeyboardType::NumberPad},
        {"phone", ui::KeyboardType::PhonePad},     {"namePhone", ui::KeyboardType::NamePhonePad},
        {"email", ui::KeyboardType::EmailAddress}, {"decimal", ui::KeyboardType::DecimalPad},
    };
    for (const auto& entry : kKeyboards)
        if (name == entry.name) return entry.type;
    return ui::KeyboardType::Default;
}

// Settings that are absent or unknown leave the field as it was, so an alignment of "middle"
// changes nothing. An empty "text" is still present and is set.
void alertApplyField(ui::TextField& field, const platform::Value& settings) {
    if (!settings.isDictionary()) return;
    const std::string alignment = alertText(settings, "alignment").value_or("");
    if (alignment == "left") field.setTextAlignment(ui::TextAlignment::Left);
    if (alignment == "center") field.setTextAlignment(ui::TextAlignment::Center);
    if (alignment == "right") field.setTextAlignment(ui::TextAlignment::Right);
    if (const auto placeholder = alertText(settings, "placeholder")) field.setPlaceholder(*placeholder);
    if (const auto text = alertText(settings, "text")) field.setText(*text);
    if (const auto keyboard = alertText(settings, "keyboard")) field.setKeyboardType(alertKeyboard(*keyboard));
}

}  // namespace

std::shared_ptr<F2WebAlertView> F2WebAlertView::showAlertForJson(const platform::Value& json, std::weak_ptr<F2WebAlertDelegate> delegate) {
    if (delegate.expired() || !json.isDictionary()) return nullptr;
    const auto cancel = alertText(json, "cancelButtonTitle");
    std::vector<std::string> others;
    // Entries that are not strings are dropped, so a button's index may differ from its place in
    // the page's list. The answer therefore identifies the button by title.
    if (const auto* list = json["otherButtonTitles"].arrayPtr())
        for (const auto& title : *list)
            if (title.isString()) others.push_back(title.stringValue());
    // An empty cancel title makes no button, so it does not count: an alert without buttons could
    // never be closed.
    const bool hasCancel = cancel && !cancel->empty();
    // With a cancel title of "" and no other titles this returns null; with "" and ["OK"] the
    // alert goes ahead with OK alone.
    if (!hasCancel && others.empty()) return nullptr;

    auto self = std::make_shared<F2WebAlertView>();
    self->json_ = json;
    self->webDelegate_ = std::move(delegate);
    self->hasCancel_ = hasCancel;
    self->alert_ = ui::AlertView::create(alertText(json, "title").value_or(""), alertText(json, "message").value_or(""), self,
                                         self->hasCancel_ ? *cancel : std::string());
    for (const auto& title : others) self->alert_->addButtonWithTitle(title);

    const platform::Value& input = json["input"];
    const std::string style = alertText(input, "style").value_or("");
    if (style == "plain" || style == "secure" || style == "credentials") {
        self->alert_->setAlertViewStyle(style == "plain"    ? ui::AlertViewStyle::PlainTextInput
                                        : style == "secure" ? ui::AlertViewStyle::SecureTextInput
                                                            : ui::AlertViewStyle::LoginAndPasswordInput);
        // "credentials" gives two fields, configured from "field0" and "field1"; "plain" and
        // "secure" give one, configured from "field0". With any other style the count stays 0,
        // which switches off checking and the value entries of the answer.
        self->fields_ = style == "credentials" ? 2 : 1;
        for (int i = 0; i < self->fields_; ++i) {
            const auto field = self->alert_->textFieldAtIndex(i);
            field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
            alertApplyField(*field, input[i == 0 ? "field0" : "field1"]);
        }
        // Colours a prefilled text before the alert appears. This needs json_, alert_ and fields_
        // to be set already; the result is not used here.
        self->checkFirstField();
    }
    // The object owns the alert and now also itself, a cycle that didDismissWithButtonIndex must
    // break.
    self->self_ = self;
    self->alert_->show();
    return self;
}

// Returns whether the first other button may be enabled, and recolours the field on the way.
// Colour and button are independent: with "red" true and "disable" false, a mismatch turns the
// text red but still returns true. Without fields, a "checking" object or a pattern, nothing is
// held back.
bool F2WebAlertView::checkFirstField() {
    const platform::Value& checking = json_["input"]["checking"];
    if (fields_ == 0 || !checking.isDictionary()) return true;
    const auto pattern = alertText(checking, "regex");
    if (!pattern) return true;
    const auto field = alert_->textFieldAtIndex(0);
    const bool matches = F2RegexMatcher::isInputMatchRegEx(field->text(), pattern);
    if (checking["red"].boolValue()) field->setTextColor(matches ? ui::Color::black() : ui::Color::rgb(1, 0, 0));
    return matches || !checking["disable"].boolValue();
}

bool F2WebAlertView::alertViewShouldEnableFirstOtherButton(ui::AlertView&) { return checkFirstField(); }

void F2WebAlertView::didEndEditing(ui::TextField&) { checkFirstField(); }

void F2WebAlertView::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    auto answer = platform::Value::dictionary({{"buttonTitle", alert.buttonTitleAtIndex(buttonIndex)}});
    if (fields_ >= 1) answer["value0"] = platform::Value(alert.textFieldAtIndex(0)->text());
    if (fields_ >= 2) answer["value1"] = platform::Value(alert.textFieldAtIndex(1)->text());
    // The receiver is held weakly, so if it has gone since the alert was shown, the answer is
    // dropped.
    if (const auto delegate = webDelegate_.lock()) delegate->webAlertViewClickedJson(*this, answer);
}

// This may release the last reference and destroy the object, so no member may be touched after
// it.
void F2WebAlertView::didDismissWithButtonIndex(ui::AlertView&, long) { self_.reset(); }
