/*
 * Styles a one-line suggestion row and switches its background with the highlight. initialize()
 * reads both background colours once and stores them; setHighlighted() passes the new state to the
 * base and then has reconfigure() choose between the stored colours. The text label belongs to the
 * base cell, so text and left edge are set on it.
 */
#include "src/mail/ui/lists/F2MessageHeaderListSearchSuggestionCell.h"

#include "platform/app/Device.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageHeaderListSearchSuggestionCell> F2MessageHeaderListSearchSuggestionCell::create(const std::string& reuseIdentifier) {
    return make<F2MessageHeaderListSearchSuggestionCell>(TableViewCellStyle::Default, reuseIdentifier);
}

void F2MessageHeaderListSearchSuggestionCell::initialize() {
    F2TableViewCell::initialize();
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    normalBackgroundColor_ = pad ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor();
    highlightedBackgroundColor_ = UIColorF2Theme::F2blue4();
    setCellBackgroundColor(normalBackgroundColor_);
    auto label = textLabel();
    // The font lookup may yield nothing; the label then keeps the font it has.
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
    label->setNumberOfLines(1);
    label->setLineBreakMode(LineBreakMode::TruncateTail);
    label->setBackgroundColor(Color::clear());
    label->setTextColor(UIColorF2Theme::F2blue());
    label->setHighlightedTextColor(Color::black());
}

void F2MessageHeaderListSearchSuggestionCell::setHighlighted(bool highlighted, bool animated) {
    // The base goes first because reconfigure() takes no flag: it asks isHighlighted() for the
    // state.
    F2TableViewCell::setHighlighted(highlighted, animated);
    if (animated) {
        // Held weakly, so the animation block does not keep the cell alive.
        std::weak_ptr<F2MessageHeaderListSearchSuggestionCell> weak =
            std::static_pointer_cast<F2MessageHeaderListSearchSuggestionCell>(shared_from_this());
        View::animate(0.3, [weak] {
            if (auto self = weak.lock()) self->reconfigure();
        });
    } else {
        reconfigure();
    }
}

void F2MessageHeaderListSearchSuggestionCell::reconfigure() {
    const bool on = isHighlighted();
    setCellBackgroundColor(on ? highlightedBackgroundColor_ : normalBackgroundColor_);
    for (const auto& subview : contentView()->subviews()) {
        if (auto highlightable = std::dynamic_pointer_cast<Highlightable>(subview)) highlightable->setHighlighted(on);
    }
}

void F2MessageHeaderListSearchSuggestionCell::layoutSubviews() {
    // The base lays out the label first; doing it after would overwrite x = 26. The label's y and
    // size stay as the base set them.
    F2TableViewCell::layoutSubviews();
    auto frame = textLabel()->frame();
    frame.origin.x = 26;
    textLabel()->setFrame(frame);
}

std::string F2MessageHeaderListSearchSuggestionCell::displayText() { return textLabel()->text(); }

void F2MessageHeaderListSearchSuggestionCell::setDisplayText(const std::string& text) {
    textLabel()->setText(text);
    // Requests layoutSubviews() for the new text, which sets the left edge again.
    setNeedsLayout();
}
