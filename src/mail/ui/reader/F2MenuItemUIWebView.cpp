/*
 * Opens the edit menu on a long press and carries out its Select All and Copy. Select All sets two
 * marks: state_, which lasts until a menu hides, and pageSelected_, which lasts until
 * clearPageSelection. Copy reads both to choose between the delegate's HTML for the whole page and
 * the web view's own copy. Resigning first responder clears the page mark and the tint.
 */
#include "src/mail/ui/reader/F2MenuItemUIWebView.h"

#include <algorithm>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/RichText.h"
#include "platform/ui/WebPageEditor.h"

using platform::ui::EditAction;

std::shared_ptr<F2MenuItemUIWebView> F2MenuItemUIWebView::initWithFrame(const platform::ui::Rect& frame,
                                                                        std::weak_ptr<F2MenuItemUIWebViewDelegate> delegate) {
    auto made = std::make_shared<F2MenuItemUIWebView>(frame);
    made->delegate_ = std::move(delegate);
    std::weak_ptr<F2MenuItemUIWebView> weak = made;
    // Only state_ is reset when the menu hides. pageSelected_ stays, so a menu opened again can
    // still offer Copy for the whole page.
    platform::NotificationCenter::defaultCenter().addObserver(made, platform::ui::MenuController::kDidHideMenuNotification,
                                                              [weak](const platform::Notification&) {
                                                                  if (auto self = weak.lock()) self->state_ = 0;
                                                              });
    made->menuPress_ = platform::ui::LongPressGestureRecognizer::create([weak](platform::ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->pressed(recognizer);
    });
    // Taps on links and the screen's own tap still go through while the finger is held.
    made->menuPress_->setCancelsTouchesInView(false);
    made->addGestureRecognizer(made->menuPress_);
    return made;
}

F2MenuItemUIWebView::F2MenuItemUIWebView(const platform::ui::Rect& frame) : F2ThemeWebView(frame) {}

F2MenuItemUIWebView::~F2MenuItemUIWebView() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

// Without an editor the call goes straight to View and passes over F2ThemeWebView's own handling;
// resignFirstResponder makes the same choice.
bool F2MenuItemUIWebView::becomeFirstResponder() {
    if (editor()) return F2ThemeWebView::becomeFirstResponder();
    return platform::ui::View::becomeFirstResponder();
}

bool F2MenuItemUIWebView::resignFirstResponder() {
    const bool resigned = editor() ? F2ThemeWebView::resignFirstResponder() : platform::ui::View::resignFirstResponder();
    // A refused resignation leaves the selection and its tint in place.
    if (resigned) clearPageSelection();
    return resigned;
}

void F2MenuItemUIWebView::clearPageSelection() {
    pageSelected_ = false;
    // Dropping the pointer alone would not take the tint off the page, so it is removed from its
    // superview first.
    if (selectionTint_) selectionTint_->removeFromSuperview();
    selectionTint_.reset();
}

void F2MenuItemUIWebView::pressed(platform::ui::GestureRecognizer& recognizer) {
    // A long press also reports movement and its end; acting on the start alone opens the menu
    // once per press.
    if (recognizer.state() != platform::ui::GestureState::Began || editor()) return;
    const auto delegate = delegate_.lock();
    if (delegate && !delegate->selectionAllowed()) return;
    // The menu's commands are meant for the first responder, so no menu is shown when the view
    // cannot become one.
    if (!becomeFirstResponder()) return;
    const auto at = recognizer.locationIn(this);
    auto& menu = platform::ui::MenuController::shared();
    menu.setMenuItems({});
    // The target is a 2 by 2 square around the finger: a press at (100, 200) gives (99, 199, 2,
    // 2).
    menu.setTargetRect({at.x - 1, at.y - 1, 2, 2}, sharedAs<platform::ui::View>());
    menu.setMenuVisible(true, true);
}

bool F2MenuItemUIWebView::canPerformEditAction(EditAction action) const {
    const auto delegate = delegate_.lock();
    // With no delegate, selection counts as allowed.
    const bool allowed = !delegate || delegate->selectionAllowed();
    if (action == EditAction::SelectAll) return state_ != 1 && allowed;
    if (action == EditAction::Copy) return allowed && (state_ == 1 || pageSelected_ || F2ThemeWebView::canPerformEditAction(action));
    return false;
}

void F2MenuItemUIWebView::performEditAction(EditAction action) {
    if (action == EditAction::Copy) {
        // The check is repeated here, so a Copy that did not come through the menu obeys the same
        // rule.
        if (!canPerformEditAction(action)) return;
        const auto delegate = delegate_.lock();
        // The HTML stays empty when the page is not selected, the delegate is gone or it has no
        // text; Copy then falls back to the web view's own.
        const std::string html = (state_ == 1 || pageSelected_) && delegate ? delegate->selectedPageHtml() : std::string();
        if (!html.empty()) {
            const auto text = platform::ui::RichText::fromHtml(html);
            // Both forms go into one pasteboard item, so the receiver can take plain text or HTML.
            platform::ui::Pasteboard::general()->setItems({platform::ui::Pasteboard::Item{
                {platform::ui::Pasteboard::kTypePlainText, platform::Value(text.plainText())},
                {platform::ui::WebPageEditor::kPasteboardTypeHtml, platform::Value(html)}}});
        } else {
            F2ThemeWebView::performEditAction(action);
        }
        // The selection's menu is done with: the screen behind takes the keys again.
        if (const auto next = nextResponder()) next->becomeFirstResponder();
        return;
    }
    if (action != EditAction::SelectAll) return;
    if (state_ == 0) state_ = 1;
    pageSelected_ = true;
    // The selection shows as a tint over the page's text (the page draws none of its own).
    if (!selectionTint_) {
        const auto scroll = scrollView();
        const auto size = scroll->contentSize();
        // The tint spans at least the view: content 300 wide in a view 375 wide gets a tint of
        // 375. As a subview of the scroll view it moves with the text.
        selectionTint_ = platform::ui::View::create({0, 0, std::max(size.width, bounds().width()), size.height});
        selectionTint_->setBackgroundColor(platform::ui::Color::rgb(0.2, 0.45, 0.95).withAlpha(0.3));
        // Touches must pass through the tint to reach the page below.
        selectionTint_->setUserInteractionEnabled(false);
        selectionTint_->setAccessibilityIdentifier("MessageSelection");
        scroll->addSubview(selectionTint_);
    }
    // The delegate is told last, when the marks and the tint are already in place.
    if (auto delegate = delegate_.lock()) delegate->selectAll();
}
