#include "src/mail/ui/lists/F2MessageHeaderListSearchSuggestionCell.h"

#include "platform/app/Device.h"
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
    setCellBackgroundColor(pad ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor());
    auto label = textLabel();
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) label->setFont(*font);
    label->setNumberOfLines(1);
    label->setLineBreakMode(LineBreakMode::TruncateTail);
    label->setBackgroundColor(Color::clear());
    label->setTextColor(UIColorF2Theme::F2blue());
}

std::string F2MessageHeaderListSearchSuggestionCell::displayText() { return textLabel()->text(); }

void F2MessageHeaderListSearchSuggestionCell::setDisplayText(const std::string& text) {
    textLabel()->setText(text);
    setNeedsLayout();
}
