/*
 * Declares the text input row and the state behind its delayed report. The cell acts as its
 * field's delegate, so typing reaches notifyDelegate, while doNotifyDelegate delivers the text.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class TextField;
}

// A row with a right-aligned amber text field right of its title; `onChange` hears the text once
// typing has paused for 0.2 s.
class F2TableViewCellInput : public F2TableViewCell, public platform::ui::TextFieldDelegate {
public:
    // In seconds, counted from the latest edit.
    static constexpr double kNotifyDelay = 0.2;

    static std::shared_ptr<F2TableViewCellInput> inputCell();
    using F2TableViewCell::F2TableViewCell;
    ~F2TableViewCellInput() override;

    const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
    void notifyDelegate();
    void doNotifyDelegate();
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    void layoutSubviews() override;

    std::string inputValidation;
    // May be left empty; it is checked before the call.
    std::function<void(const std::string&)> onChange;

private:
    std::shared_ptr<platform::ui::TextField> textField_;
    // The waiting report's timer, replaced by each edit and null once the report has been
    // delivered.
    std::shared_ptr<platform::Timer> pending_;
};
