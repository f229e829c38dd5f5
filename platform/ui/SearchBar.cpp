/*
 * Wraps a text field and a cancel button and passes their events on to the bar's own delegate.
 * Questions and the start and end of editing arrive through a FieldDelegate; text changes, the
 * return key and the cancel tap arrive as control actions. The constructor makes both controls,
 * but ensureSubviews adds the field and hooks up the actions, which needs a shared_ptr to hold the
 * bar, so several methods call it first. The text lives in the field; the bar keeps no copy.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

namespace platform::ui {

// Turns the field's delegate questions into the bar's.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}
    bool shouldBeginEditing(TextField&) override {
        auto d = bar_ ? bar_->delegate() : nullptr;
        return !d || d->shouldBeginEditing(*bar_);
    }
    void didBeginEditing(TextField&) override {
        if (auto d = bar_ ? bar_->delegate() : nullptr) d->textDidBeginEditing(*bar_);
    }
    bool shouldEndEditing(TextField&) override {
        auto d = bar_ ? bar_->delegate() : nullptr;
        return !d || d->shouldEndEditing(*bar_);
    }
    void didEndEditing(TextField&) override {
        if (auto d = bar_ ? bar_->delegate() : nullptr) d->textDidEndEditing(*bar_);
    }
    bool shouldChangeCharacters(TextField&, text::Range range, const std::string& replacement) override {
        auto d = bar_ ? bar_->delegate() : nullptr;
        return !d || d->shouldChangeText(*bar_, range, replacement);
    }
    // Raw pointer back to the bar that owns this object; once it is null, questions answer yes and
    // notices are dropped.
    SearchBar* bar_;
};

std::shared_ptr<SearchBar> SearchBar::create(const Rect& frame) {
    auto bar = std::make_shared<SearchBar>(frame);
    bar->ensureSubviews();
    return bar;
}

SearchBar::SearchBar(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::hex(0xC9C9CE));
    field_ = TextField::create();
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setPlaceholder("Search");
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    fieldDelegate_ = std::make_shared<FieldDelegate>(this);
    field_->setDelegate(fieldDelegate_);
    cancelButton_ = Button::create("Cancel");
}

// Runs before the members are destroyed, so a field that outlives the bar in other hands cannot
// reach it through this delegate.
SearchBar::~SearchBar() { fieldDelegate_->bar_ = nullptr; }

// The field's superview doubles as the "already done" mark, which keeps the actions from being
// added twice. During construction no shared_ptr owns the bar yet, so create calls this after
// make_shared.
void SearchBar::ensureSubviews() {
    if (weak_from_this().expired() || field_->superview()) return;
    addSubview(field_);
    // The closures are stored in controls the bar owns; a strong pointer here would make a cycle
    // and keep the bar alive.
    std::weak_ptr<SearchBar> weak = sharedAs<SearchBar>();
    field_->addAction(ControlEvents::EditingChanged, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->textDidChange(*self, self->text());
    });
    field_->addAction(ControlEvents::EditingDidEndOnExit, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->searchButtonClicked(*self);
    });
    cancelButton_->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->cancelButtonClicked(*self);
    });
    setNeedsLayout();
}

std::shared_ptr<TextField> SearchBar::textField() {
    ensureSubviews();
    return field_;
}

const std::string& SearchBar::text() const { return field_->text(); }
void SearchBar::setText(std::string text) { field_->setText(std::move(text)); }
const std::string& SearchBar::placeholder() const { return field_->placeholder(); }
void SearchBar::setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }

void SearchBar::setShowsCancelButton(bool shows, bool) {
    ensureSubviews();
    showsCancelButton_ = shows;
    if (shows && !cancelButton_->superview()) addSubview(cancelButton_);
    // cancelButton_ still holds the button, so it keeps its action and can be shown again.
    if (!shows && cancelButton_->superview()) cancelButton_->removeFromSuperview();
    setNeedsLayout();
}

bool SearchBar::canBecomeFirstResponder() const { return field_->canBecomeFirstResponder(); }
bool SearchBar::becomeFirstResponder() {
    ensureSubviews();
    return field_->becomeFirstResponder();
}
bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
bool SearchBar::isFirstResponder() const { return field_->isFirstResponder(); }

// With a width of 320 and no cancel button the field runs from 8 to 312. A cancel button 50 wide
// sits at 262, which leaves the field 8 to 254. The max stops a very narrow bar from giving the
// field a negative width.
void SearchBar::layoutSubviews() {
    ensureSubviews();
    Rect b = bounds();
    double right = b.width() - 8;
    if (showsCancelButton_) {
        Size s = cancelButton_->sizeThatFits({});
        cancelButton_->setFrame({b.width() - 8 - s.width, (b.height() - s.height) / 2, s.width, s.height});
        right = cancelButton_->frame().x() - 8;
    }
    field_->setFrame({8, (b.height() - 28) / 2, std::max(0.0, right - 8), 28});
}

}  // namespace platform::ui
