/*
 * Builds a settings row around an inline text field and its clear button. The cell is the field's
 * delegate and passes the start and end of editing on to its own delegate, adding itself as the
 * argument. The subviews are made in initialize() and only positioned in layoutSubviews(), so
 * initialize() has to run first.
 */
#include "src/settings/screens/Cells/F2SettingTextEntryCell.h"

#include "platform/ui/Button.h"
#include "src/settings/screens/Cells/F2SettingTextEntryCellDelegate.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2SettingTextEntryCell> F2SettingTextEntryCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    return make<F2SettingTextEntryCell>(style, std::move(reuseIdentifier));
}

F2SettingTextEntryCell::F2SettingTextEntryCell(TableViewCellStyle style, std::string reuseIdentifier)
    : F2SettingTableViewCell(style, std::move(reuseIdentifier)) {}

// The setup is here and not in the constructor because shared_from_this() works only once a
// shared_ptr owns the cell.
void F2SettingTextEntryCell::initialize() {
    F2SettingTableViewCell::initialize();
    textField_ = F2ThemeTextField::create();
    textField_->setClearsOnBeginEditing(false);
    textField_->setTextAlignment(TextAlignment::Left);
    textField_->setReturnKeyType(ReturnKeyType::Done);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) textField_->setFont(*font);
    textField_->setDelegate(std::static_pointer_cast<F2SettingTextEntryCell>(shared_from_this()));

    clearButton_ = Button::create(ButtonType::Custom, Rect{0, 0, kClearButtonSize, kClearButtonSize});
    if (auto bundle = F2Bundle::create("R2Ezo.bundle")) {
        auto image = bundle->imageNamed("login_input_btn_clear.png");
        clearButton_->setImage(image, ControlState::Normal);
        clearButton_->setImage(image, ControlState::Highlighted);
    }
    // The button is owned by the cell, so its action holds the cell weakly to avoid a cycle.
    std::weak_ptr<F2SettingTextEntryCell> weak = std::static_pointer_cast<F2SettingTextEntryCell>(shared_from_this());
    clearButton_->addAction(ControlEvents::TouchDown, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->clearPressed();
    });
    textField_->setRightView(clearButton_);
    textField_->setRightViewMode(TextFieldViewMode::Always);
    contentView()->addSubview(textField_);
}

void F2SettingTextEntryCell::clearPressed() { textField_->setText({}); }

void F2SettingTextEntryCell::layoutSubviews() {
    F2SettingTableViewCell::layoutSubviews();
    // Leaves 10 points on each side: a content width of 320 gives a field of 300, while 15 would
    // give -5 and is raised to 0.
    double width = contentView()->bounds().width() - 20;
    textField_->setFrame(Rect{10, 12, width > 0 ? width : 0, 25});
    // Only the size is forced; the origin stays as it was, since the button is the field's right
    // view.
    clearButton_->setFrame(Rect{clearButton_->frame().x(), clearButton_->frame().y(), kClearButtonSize, kClearButtonSize});
}

void F2SettingTextEntryCell::didBeginEditing(TextField&) {
    if (auto d = delegate()) d->didStartEditing(*this);
}

void F2SettingTextEntryCell::didEndEditing(TextField&) {
    if (auto d = delegate()) d->didEndEditing(*this);
}

bool F2SettingTextEntryCell::shouldReturn(TextField& field) {
    // The cell's delegate is not called here; it hears of the end of editing through
    // didEndEditing().
    field.resignFirstResponder();
    return true;
}
