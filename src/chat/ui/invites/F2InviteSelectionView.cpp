/*
 * Wraps the "To:" field for invitees in a scroll view and grows with it up to kMaximumHeight. The
 * field holds the tokens and does the searching; this view passes calls down to it and its
 * delegate events up. A height change in the field requests a layout, and layoutSubviews then
 * sizes view, scroll view and field together and tells the delegate the height.
 */
#include "src/chat/ui/invites/F2InviteSelectionView.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/chat/ui/invites/F2ZQInputField.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;

// Views have to be made here: the constructor leaves toField_ and scrollView_ null, and the other
// methods use them unchecked. The field's delegate is a weak pointer to the view, which needs a
// shared owner first. Without a user context the message manager and contact handler are null.
std::shared_ptr<F2InviteSelectionView> F2InviteSelectionView::initWithFrame(const ui::Rect& frame,
                                                                            const std::shared_ptr<F2UserContext>& userContext) {
    auto view = std::make_shared<F2InviteSelectionView>(frame);
    view->messageManager_ = userContext ? userContext->messageManager() : nullptr;
    const auto handler = view->messageManager_ ? view->messageManager_->contactHandler() : nullptr;
    view->toField_ = F2ZQInputField::initWithFrame({0, 0, 320, 44}, handler, userContext);
    if (F2ZQUI::isPad()) {
        auto f = view->toField_->frame();
        f.size.width = frame.size.width;
        view->toField_->setFrame(f);
    }
    view->toField_->setBlockOfflineContacts(true);
    view->toField_->setAutoScroll(false);
    view->toField_->setHideAddButton();
    view->toField_->setDelegate(std::weak_ptr<F2ZQInputFieldDelegate>(view));
    view->toField_->setLabel("To:");
    view->scrollView_ = ui::ScrollView::create(view->toField_->frame());
    view->scrollView_->addSubview(view->toField_);
    view->scrollView_->setContentSize(view->toField_->frame().size);
    view->addSubview(view->scrollView_);
    view->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    view->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    return view;
}

F2InviteSelectionView::F2InviteSelectionView(const ui::Rect& frame) : ui::View(frame) {}

const std::vector<std::shared_ptr<F2MessagePresenceButton>>& F2InviteSelectionView::tokens() const { return toField_->tokens(); }

void F2InviteSelectionView::layoutSubviews() {
    ui::View::layoutSubviews();
    const double fieldHeight = toField_->frame().size.height;
    const double height = std::min(fieldHeight, kMaximumHeight);
    auto f = frame();
    f.size.height = height;
    setFrame(f);
    auto sf = scrollView_->frame();
    sf.size.height = height;
    sf.size.width = f.size.width;
    scrollView_->setFrame(sf);
    auto ff = toField_->frame();
    ff.size.width = f.size.width;
    toField_->setFrame(ff);
    scrollView_->setContentSize({320, toField_->frame().size.height});
    // Scrolls to the bottom, where the last line of the field is, and so must follow
    // setContentSize. Were the maximum 100, a field 150 high would get offset 50; a field within
    // the maximum gets 0.
    scrollView_->setContentOffset({scrollView_->contentOffset().x, scrollView_->contentSize().height - height}, false);
    // Sent at each layout pass, even if the height is the same as before.
    if (const auto d = delegate()) d->viewDidChangeHeight(*this, height);
}

// The height passed in is ignored, since layoutSubviews reads it from the field's frame.
void F2InviteSelectionView::viewDidChangeHeight(ui::View&, double) { setNeedsLayout(); }

bool F2InviteSelectionView::moveToNextInputField() {
    const auto d = delegate();
    return d && d->moveToNextInputField();
}

void F2InviteSelectionView::viewBecameFirstResponder(ui::View& view) {
    if (const auto d = delegate()) d->viewBecameFirstResponder(view);
}

// The focus goes to the field, not to this view.
bool F2InviteSelectionView::becomeFirstResponder() { return toField_->becomeFirstResponder(); }

void F2InviteSelectionView::searchRecipientWithString(const std::string& text, std::function<void()> completion) {
    toField_->searchWithString(text, std::move(completion));
}

// Adds to the tokens already there, as nothing is cleared first, and drops the result of each add.
void F2InviteSelectionView::setRecipients(const std::vector<MSG::cPersonage>& recipients) {
    for (const auto& personage : recipients) addPersonage(personage);
}

bool F2InviteSelectionView::addPersonage(const MSG::cPersonage& personage) {
    return toField_->addRecipient(KXAMessagePerson::initWithPersonage(personage));
}

bool F2InviteSelectionView::addSpdl(const std::string& alias) {
    return toField_->addRecipient(KXAMessagePerson::personWithSpdl(alias, messageManager_));
}

// Looks at the direct superview of the window's first responder and no higher. The field found
// need not be this view's own. Null comes back without a window, without a responder that is a
// view, or when its parent is another kind of view.
std::shared_ptr<F2ZQInputField> F2InviteSelectionView::inputFieldThatContainsFirstResponder() const {
    const auto w = window();
    const auto responder = w ? std::dynamic_pointer_cast<ui::View>(w->firstResponder()) : nullptr;
    const auto parent = responder ? responder->superview() : nullptr;
    return std::dynamic_pointer_cast<F2ZQInputField>(parent);
}

void F2InviteSelectionView::clearTransients() { toField_->clearTransients(); }

bool F2InviteSelectionView::resolveOutstandingTransients() { return toField_->resolveOutstandingTransients(); }
