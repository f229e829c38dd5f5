/*
 * Pairs a row title with an editable field and reports edits after a pause. Each edit restarts a
 * one-shot timer, and when it fires doNotifyDelegate passes the field's current text to onChange.
 * The field is made in inputCell and not in an initialize step, so layout and notification rely on
 * a cell built there.
 */
#include "src/tables/F2TableViewCells/F2TableViewCellInput.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2TableViewCellInput> F2TableViewCellInput::inputCell() {
    auto cell = make<F2TableViewCellInput>(platform::ui::TableViewCellStyle::Default, {});
    platform::ui::Rect frame{0, 0, 320, 45};
    cell->setFrame(frame);
    cell->textField_ = F2ThemeTextField::create(frame);
    cell->textField_->setBackgroundColor(platform::ui::Color::clear());
    cell->textField_->setTextColor(UIColorF2Theme::F2amber());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(16)) cell->textField_->setFont(*font);
    cell->textField_->setMinimumFontSize(14);
    cell->textField_->setAdjustsFontSizeToFitWidth(true);
    cell->textField_->setTextAlignment(platform::ui::TextAlignment::Right);
    cell->textField_->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(cell));
    cell->contentView()->addSubview(cell->textField_);
    return cell;
}

F2TableViewCellInput::~F2TableViewCellInput() {
    // The run loop can hold the timer as well, so dropping the pointer alone would not stop it.
    if (pending_) pending_->invalidate();
}

void F2TableViewCellInput::notifyDelegate() {
    // Cancelling the earlier timer merges a burst into one report: edits at 0, 0.1 and 0.15 s give
    // a single call at about 0.35 s.
    if (pending_) pending_->invalidate();
    std::weak_ptr<F2TableViewCellInput> weak = sharedAs<F2TableViewCellInput>();
    pending_ = platform::Timer::create(kNotifyDelay, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->doNotifyDelegate();
    });
    platform::RunLoop::main().add(pending_);
}

void F2TableViewCellInput::doNotifyDelegate() {
    // Clearing the timer here also makes a direct call valid: it reports at once and the waiting
    // report is dropped.
    if (pending_) pending_->invalidate();
    pending_.reset();
    if (onChange) onChange(textField_->text());
}

bool F2TableViewCellInput::shouldChangeCharacters(platform::ui::TextField&, platform::text::Range, const std::string&) {
    // The field asks before the edit is applied, so its text is still the old one here; the
    // delayed report reads the new one.
    notifyDelegate();
    return true;
}

bool F2TableViewCellInput::shouldReturn(platform::ui::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void F2TableViewCellInput::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto content = contentView();
    double left = textLabel()->frame().maxX() + 10;
    platform::ui::Rect ff = textField_->frame();
    // The field always holds a text, if only an empty one: an empty field keeps the height of
    // one line of its font, so it can still be tapped to type into.
    platform::ui::Size s{0, textField_->font().lineHeight()};
    if (!textField_->text().empty()) {
        s = NSStringF2Sizing::sizeWithFont(textField_->text(), textField_->font(), ff.size, platform::ui::LineBreakMode::WordWrap, 0);
    }
    // Rounds to whole pixels to keep the text sharp: 45 points of content and a 20-point line give
    // 12.5, kept at scale 2 and rounded to 13 at scale 1.
    double scale = platform::ui::Screen::main().scale();
    double top = std::round((content->bounds().height() - s.height) * 0.5 * scale) / scale;
    textField_->setFrame({left, top, content->bounds().width() - left - 10, s.height});
}
