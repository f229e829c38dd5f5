#include "src/mail/ui/compose/F2MessageRecipientToken.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {
constexpr double kTokenHeight = 22;
constexpr double kTokenPadding = 8;
}  // namespace

std::shared_ptr<F2MessageRecipientToken> F2MessageRecipientToken::tokenWithTitle(const std::string& title) {
    auto token = std::make_shared<F2MessageRecipientToken>();
    token->setTokenTitle(title);
    return token;
}

F2MessageRecipientToken::F2MessageRecipientToken() : platform::ui::Button(platform::ui::ButtonType::Custom) {
    setTitleColor(UIColorF2Theme::F2white());
    setTitleColor(UIColorF2Theme::F2amber(), platform::ui::ControlState::Selected);
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(14)) titleLabel()->setFont(*font);
    setContentEdgeInsets({0, kTokenPadding, 0, kTokenPadding});
    setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

void F2MessageRecipientToken::setTokenTitle(const std::string& title) {
    setTitle(title);
    fit();
}

void F2MessageRecipientToken::setMaxWidth(double width) {
    maxWidth_ = width;
    fit();
}

void F2MessageRecipientToken::fit() {
    auto size = sizeThatFits({10000, kTokenHeight});
    double width = size.width;
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    auto f = frame();
    f.size = {width, kTokenHeight};
    setFrame(f);
}

bool F2MessageRecipientToken::deleteBackward() {
    if (!backspace_) return false;
    auto action = backspace_;  // the action may remove this token
    action();
    return true;
}
