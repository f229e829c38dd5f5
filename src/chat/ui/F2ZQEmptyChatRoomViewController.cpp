/*
 * Fills the pane with one centred label and paints the navigation controller's action bar to
 * match. The label is built once on load, while the bar is painted both on load and on each
 * appearance, because the controller that owns it may only be there later.
 */
#include "src/chat/ui/F2ZQEmptyChatRoomViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ZQEmptyChatRoomViewController> F2ZQEmptyChatRoomViewController::initWithZqSession(
    const std::shared_ptr<F2ZQSessionModel>& session, const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZQEmptyChatRoomViewController>(session, userContext);
}

F2ZQEmptyChatRoomViewController::F2ZQEmptyChatRoomViewController(std::shared_ptr<F2ZQSessionModel> session,
                                                                 const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), session_(std::move(session)) {}

void F2ZQEmptyChatRoomViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Without a stack item there is no action bar setup to do, and the rest of the pane is still
    // built.
    if (auto item = stackItem()) {
        item->setHidesActionBar(false);
        item->setRightActionItemPadding(kActionItemPadding);
        item->setLeftActionItemPadding(kActionItemPadding);
    }
    paintActionBar();
    const auto root = view();
    root->setBackgroundColor(UIColorF2Theme::F2gray1());
    noChatLabel_ = platform::ui::Label::create(kNoChatText);
    // The frame starts as the whole pane and the flexible width and height keep it so, which holds
    // the text in the centre when the pane is resized or rotated.
    noChatLabel_->setFrame(root->bounds());
    noChatLabel_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    noChatLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    noChatLabel_->setTextColor(UIColorF2Theme::F2gray2());
    // If the theme has no such font, the label keeps its default one.
    if (auto font = UIFontF2Theme::F2avenirHeavy(17)) noChatLabel_->setFont(*font);
    root->addSubview(noChatLabel_);
}

void F2ZQEmptyChatRoomViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // The pane may be loaded before it is put into its navigation controller.
    paintActionBar();
}

// Does nothing while there is no navigation controller or it has no bar, so it can be called at
// any time and repeated freely.
void F2ZQEmptyChatRoomViewController::paintActionBar() {
    const auto navigation = f2NavigationController(*this);
    if (const auto bar = navigation ? navigation->actionBar() : nullptr) bar->setBackgroundColor(UIColorF2Theme::F2gray1());
}
