/*
 * Builds a row around one text field and reports edits before they land: the field asks the cell,
 * as its delegate, about a change, and the cell works out the resulting text, hands it to
 * `onTextChanged` and lets the change through. The clear button empties the field first and then
 * tells the owner. A cell has to come from `create`, because layout, clearing and swapping the
 * field use the field or the button without a null check.
 */
#include "src/tables/F2TableViewCells/F2TextFieldViewCell.h"

#include <algorithm>

#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2TextFieldViewCell> F2TextFieldViewCell::create(const platform::ui::Rect& frame) {
    auto cell = make<F2TextFieldViewCell>(platform::ui::TableViewCellStyle::Default, {});
    cell->setFrame(frame);
    cell->textField_ = F2ThemeTextField::create(frame);
    cell->textField_->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(cell));
    cell->textField_->setTextColor(UIColorF2Theme::F2amber());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) cell->textField_->setFont(*font);
    // The cell owns the button, so an action holding the cell strongly would form a cycle that
    // keeps both alive.
    std::weak_ptr<F2TextFieldViewCell> weak = cell;
    cell->clearButton_ = UIButtonLoginCustomizations::createInputClearButtonWithTarget([weak] {
        if (auto self = weak.lock()) self->inputClearButtonPressed();
    });
    cell->addSubview(cell->textField_);
    cell->addSubview(cell->clearButton_);
    return cell;
}

void F2TextFieldViewCell::setTextField(const std::shared_ptr<platform::ui::TextField>& field) {
    // The cell always has a field: its layout and clear button work on it.
    if (!field || field == textField_) return;
    if (textField_->superview().get() == this) textField_->removeFromSuperview();
    // A delegate that someone else has put on the old field is left in place.
    if (textField_->delegate().get() == static_cast<platform::ui::TextFieldDelegate*>(this)) {
        textField_->setDelegate(std::weak_ptr<platform::ui::TextFieldDelegate>());
    }
    textField_ = field;
    textField_->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(sharedAs<F2TextFieldViewCell>()));
    // Under the clear button, as the cell's own field is.
    insertSubviewBelow(textField_, clearButton_.get());
    setNeedsLayout();
}

void F2TextFieldViewCell::inputClearButtonPressed() {
    textField_->setText(std::string());
    // The owner keeps the field's text; it must hear that the field is now empty.
    if (onTextChanged) onTextChanged(std::string());
}

bool F2TextFieldViewCell::shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) {
    const std::string& current = textField.text();
    // Positions count UTF-16 units, not bytes, and are clamped to the text: in "abcd", a range at
    // 3 of length 5 gives start 3 and end 4, so typing "x" reports "abcx".
    std::size_t length = platform::text::utf16Length(current);
    std::size_t start = std::min(range.location, length);
    std::size_t end = std::min(start + range.length, length);
    std::string next = platform::text::substringTo(current, start) + replacement + platform::text::substringFrom(current, end);
    if (onTextChanged) onTextChanged(next);
    return true;
}

void F2TextFieldViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    platform::ui::Rect b = bounds();
    double left = 20;
    double top = 12;
    textField_->setFrame({left, top, b.width() - clearButton_->frame().width() - left, b.height() - 2 * top});
    // Only the vertical position survives from this; x is replaced below. With bounds of 320 by 44
    // and a button 30 wide, the field spans x 20 to 290 and the button starts at 285.
    clearButton_->setCenter(textField_->center());
    platform::ui::Rect cf = clearButton_->frame();
    clearButton_->setFrame({textField_->frame().maxX() - 5, cf.y(), cf.width(), cf.height()});
}
