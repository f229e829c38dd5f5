#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextViewDelegate.h"
#include "src/settings/screens/Entry/F2SettingsModalEntryViewController.h"

namespace platform {
class Value;
}
namespace platform::ui {
class Button;
class TextView;
class View;
}  // namespace platform::ui

// A multi-line text entry screen with a clear button, a character limit and a set of characters
// that may not be typed. A limit of N lets the text reach N - 1 characters; an edit that does not
// lengthen the text is always let through (so a text already at or over the limit can still be
// shortened one character at a time). Lengths count UTF-16 units, as the text view's ranges do.
// The content view's height follows the keyboard while the screen is shown. Main thread only.
class F2SettingsTextEntryViewController : public F2SettingsModalEntryViewController, public platform::ui::TextViewDelegate {
public:
    static constexpr std::uint32_t kNoCharacterLimit = 4294967295u;
    static constexpr const char* kCharacterLimitKey = "CharacterLimitKey";
    static constexpr const char* kFilterCharacterKey = "FilterCharacterKey";

    // The limit and forbidden characters of a setting (or row) dictionary.
    static std::shared_ptr<F2SettingsTextEntryViewController> initWithSettingsDictionary(const platform::Value& settings);
    // No limit, no forbidden characters.
    static std::shared_ptr<F2SettingsTextEntryViewController> create();
    F2SettingsTextEntryViewController();
    ~F2SettingsTextEntryViewController() override;

    // Loads the view first, so that a caller may set the text before the screen is shown.
    const std::shared_ptr<platform::ui::TextView>& textView();
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<platform::ui::View> view) { contentView_ = std::move(view); }
    const std::shared_ptr<platform::ui::Button>& clearButton() const { return clearButton_; }
    void setClearButton(std::shared_ptr<platform::ui::Button> button) { clearButton_ = std::move(button); }

    std::uint32_t characterLimit() const { return characterLimit_; }
    void setCharacterLimit(std::uint32_t limit) { characterLimit_ = limit; }
    const std::u32string& filterCharacters() const { return filterCharacters_; }
    void setFilterCharacters(const std::string& characters);

    void clearPressed();
    void keyboardStatusDidChange(const platform::Notification& notification);
    // Whether the edit is accepted; hides or shows the clear button by the proposed text either way.
    bool shouldChangeText(platform::ui::TextView& textView, platform::text::Range range, const std::string& replacement) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::TextView> textView_;
    std::shared_ptr<platform::ui::Button> clearButton_;
    std::uint32_t characterLimit_ = kNoCharacterLimit;
    std::u32string filterCharacters_;
    platform::ObserverToken keyboardObservation_;
    bool focusWhenShown_ = false;  // the text view was not in a window yet when the screen was to appear
};
