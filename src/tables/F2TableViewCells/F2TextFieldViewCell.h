#pragma once

#include <functional>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Button;
class TextField;
}

// A row that is a text field with a clear button; `onTextChanged` hears the text the field is
// about to hold, the cleared (empty) text included.
class F2TextFieldViewCell : public F2TableViewCell, public platform::ui::TextFieldDelegate {
public:
    static std::shared_ptr<F2TextFieldViewCell> create(const platform::ui::Rect& frame = {0, 0, 320, 44});
    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
    // Puts `field` where the cell's field was (the old one leaves the cell); the cell becomes its
    // delegate, so its edits reach `onTextChanged`. A null field is ignored.
    void setTextField(const std::shared_ptr<platform::ui::TextField>& field);
    const std::shared_ptr<platform::ui::Button>& clearButton() const { return clearButton_; }
    void inputClearButtonPressed();
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;
    void layoutSubviews() override;

    std::function<void(const std::string&)> onTextChanged;

private:
    std::shared_ptr<platform::ui::TextField> textField_;
    std::shared_ptr<platform::ui::Button> clearButton_;
};
