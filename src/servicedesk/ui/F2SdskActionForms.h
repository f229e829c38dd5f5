#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/TextViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ContactSelectionViewController;
class F2ThemeTextView;
namespace MSG {
class cContact;
struct cPersonage;
}  // namespace MSG
namespace platform::ui {
class DatePicker;
}

// The three small forms of the ticket screen's actions (docs/servicedesk.md). Each enables the
// right button of its navigation item (the ticket screen's Done) once its input is complete; the
// ticket screen reads the input when Done is tapped. The forms send nothing. Main thread only.

// The note: Done is enabled exactly while the text is not empty.
class F2SdskAddNoteViewController : public F2ViewController, public platform::ui::TextViewDelegate {
public:
    explicit F2SdskAddNoteViewController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {}

    const std::string& text() const { return text_; }
    const std::shared_ptr<F2ThemeTextView>& textView() const { return textView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void didChange(platform::ui::TextView& textView) override;

private:
    std::string text_;
    std::shared_ptr<F2ThemeTextView> textView_;
};

// Shared by the representative and subscriber forms: the contact selector whose choice must be a
// user of the terminal service ("Invalid recipient." otherwise).
class F2SdskContactForm : public F2ViewController {
public:
    static constexpr const char* kInvalidTitle = "Invalid recipient.";
    static constexpr const char* kInvalidMessage = "Only Kestrolan users may be added as representative.";

    explicit F2SdskContactForm(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {}

    // The chosen user id as decimal text; none until a valid choice.
    const std::optional<std::string>& uuid() const { return uuid_; }
    const std::shared_ptr<F2ContactSelectionViewController>& contactsViewController() const { return contacts_; }

    // The selector's two choices.
    void chooseContact(const std::shared_ptr<const MSG::cContact>& contact);
    void choosePerson(const MSG::cPersonage& person);

protected:
    std::shared_ptr<F2ContactSelectionViewController> createContactsViewController();
    void chooseUuid(std::uint32_t uuid);

    std::shared_ptr<F2ContactSelectionViewController> contacts_;

private:
    std::optional<std::string> uuid_;
};

// The representative and the date until which they stand (today through today + 366 days).
class F2SdskAddRepViewController : public F2SdskContactForm {
public:
    static constexpr double kLatestDateSeconds = 31622400;
    static constexpr double kPickerHeight = 216;

    explicit F2SdskAddRepViewController(const std::shared_ptr<F2UserContext>& userContext) : F2SdskContactForm(userContext) {}

    platform::Date date() const;
    const std::shared_ptr<platform::ui::DatePicker>& datePicker() const { return datePicker_; }

    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::DatePicker> datePicker_;
};

class F2SdskSubscribeViewController : public F2SdskContactForm {
public:
    explicit F2SdskSubscribeViewController(const std::shared_ptr<F2UserContext>& userContext) : F2SdskContactForm(userContext) {}

    void viewDidLoad() override;
};
