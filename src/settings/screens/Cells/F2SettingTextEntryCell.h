#pragma once

#include <memory>

#include "platform/ui/TextFieldDelegate.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"

namespace platform::ui {
class Button;
}
class F2SettingTextEntryCellDelegate;
class F2ThemeTextField;

// A settings row with an inline text field (left-aligned, Done key, not cleared when editing
// begins) and a clear button as the field's right view that empties it on touch-down. The field
// sits at (10, 12), 25 points high, 20 points narrower than the content view. Main thread only.
class F2SettingTextEntryCell : public F2SettingTableViewCell, public platform::ui::TextFieldDelegate {
public:
    static constexpr double kClearButtonSize = 25;

    static std::shared_ptr<F2SettingTextEntryCell> create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    F2SettingTextEntryCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<F2ThemeTextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::Button>& clearButton() const { return clearButton_; }
    std::shared_ptr<F2SettingTextEntryCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2SettingTextEntryCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void clearPressed();
    void layoutSubviews() override;

    void didBeginEditing(platform::ui::TextField& textField) override;
    void didEndEditing(platform::ui::TextField& textField) override;
    bool shouldReturn(platform::ui::TextField& textField) override;

protected:
    void initialize() override;

private:
    std::shared_ptr<F2ThemeTextField> textField_;
    std::shared_ptr<platform::ui::Button> clearButton_;
    std::weak_ptr<F2SettingTextEntryCellDelegate> delegate_;
};
