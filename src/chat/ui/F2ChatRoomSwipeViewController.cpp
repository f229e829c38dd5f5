#include "src/chat/ui/F2ChatRoomSwipeViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {
F2ChatRoomSwipeViewController::Maker& maker() {
    static F2ChatRoomSwipeViewController::Maker made;
    return made;
}
}  // namespace

void F2ChatRoomSwipeViewController::setMaker(Maker made) { maker() = std::move(made); }

std::shared_ptr<F2ChatRoomSwipeViewController> F2ChatRoomSwipeViewController::create(
    const std::shared_ptr<F2ZQSessionModel>& session, const std::shared_ptr<F2UserContext>& userContext,
    const std::string& initialChatRoom) {
    if (const auto& made = maker()) {
        if (auto pager = made(session, userContext, initialChatRoom)) return pager;
    }
    return std::make_shared<F2ChatRoomSwipeViewController>(userContext, initialChatRoom);
}

F2ChatRoomSwipeViewController::F2ChatRoomSwipeViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::string initialChatRoom)
    : F2ViewController(userContext), currentChatRoom_(std::move(initialChatRoom)) {
    setTitle("ZQ");
}

void F2ChatRoomSwipeViewController::prepareForReuse(const std::shared_ptr<F2ZQSessionModel>&,
                                                    const std::shared_ptr<F2UserContext>&, const std::string& initialChatRoom) {
    changeChatRoom(initialChatRoom);
}

void F2ChatRoomSwipeViewController::changeChatRoom(const std::string& chatRoom) { currentChatRoom_ = chatRoom; }

void F2ChatRoomSwipeViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    root->setBackgroundColor(UIColorF2Theme::F2white());
    label_ = platform::ui::Label::create(kNotAvailableText);
    if (auto font = UIFontF2Theme::F2avenirHeavy(17)) label_->setFont(*font);
    label_->setFrame(root->bounds());
    label_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    label_->setTextAlignment(platform::ui::TextAlignment::Center);
    root->addSubview(label_);
}
