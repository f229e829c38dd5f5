// The web view's side of editable page content that its page handler leaves to it (a
// WebPageEditor): keys, touches, the edit menu and the drawing of the caret and the selection.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageContentView.h"
#include "platform/ui/WebPageEditor.h"
#include "platform/ui/WebPageHandler.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

// The held press only sees touches while the page has content the view edits, so other pages
// keep their taps and scrolling whatever a finger does.
class WebViewPressDelegate : public GestureRecognizerDelegate {
public:
    // The owner is a plain pointer, so the delegate does not keep the view alive. After detach()
    // it is null and further touches are refused.
    explicit WebViewPressDelegate(WebView* owner) : owner_(owner) {}
    bool shouldReceiveTouch(GestureRecognizer&, Touch&) override { return owner_ && owner_->editor(); }
    void detach() { owner_ = nullptr; }

private:
    WebView* owner_;
};

// The handler is asked on each call and its answer is not stored, so two calls can differ. Null
// also covers a view without a handler.
WebPageEditor* WebView::editor() const { return handler_ ? handler_->editor(const_cast<WebView&>(*this)) : nullptr; }

// Does its work once: a later call finds pressRecognizer_ and returns. The view must already be
// held by a shared_ptr, else self stays empty and the callback finds no view to act on.
void WebView::installEditingGestures() {
    if (pressRecognizer_) return;
    pressDelegate_ = std::make_shared<WebViewPressDelegate>(this);
    std::weak_ptr<View> self = weak_from_this().expired() ? std::weak_ptr<View>() : sharedAs<View>();
    // The view owns the recogniser; a strong pointer to the view in its callback would form a
    // cycle that keeps both alive.
    pressRecognizer_ = LongPressGestureRecognizer::create([self](GestureRecognizer& recognizer) {
        if (auto view = std::static_pointer_cast<WebView>(self.lock())) view->editingPress(recognizer);
    });
    pressRecognizer_->setDelegate(pressDelegate_);
    contentView_->addGestureRecognizer(pressRecognizer_);
}

bool WebView::moveCaret(CaretMove move, bool extend) {
    auto* e = isFirstResponder() ? editor() : nullptr;
    if (!e) return false;
    // Holds a reference so that the view outlives the call even if work done in it drops the
    // others.
    auto keep = sharedAs<WebView>();
    return e->moveCaret(*this, move, extend);
}

bool WebView::canPerformEditAction(EditAction action) const {
    const auto* e = isFirstResponder() ? editor() : nullptr;
    return e && e->canPerformEditAction(action);
}

void WebView::performEditAction(EditAction action) {
    auto* e = isFirstResponder() ? editor() : nullptr;
    if (!e) return;
    auto keep = sharedAs<WebView>();
    e->performEditAction(*this, action);
    // Choosing a selection keeps the menu at hand for what to do with it.
    if ((action == EditAction::Select || action == EditAction::SelectAll) && e->hasSelection()) showEditMenu();
}

void WebView::editingChanged() {
    contentView_->setNeedsDisplay();
    auto& menu = MenuController::shared();
    // A menu that another view opened is left alone.
    if (menu.isMenuVisible() && menu.targetView() == contentView_) menu.setMenuVisible(false);
}

void WebView::showEditMenu() {
    auto* e = editor();
    if (!e || !isFirstResponder()) return;
    auto& menu = MenuController::shared();
    std::vector<MenuItem> items;
    if (e->hasSelection()) {
        const std::weak_ptr<View> self = sharedAs<View>();
        for (const auto& [title, attribute] : {std::pair{"Bold", RichText::Attribute::Bold}, std::pair{"Italic", RichText::Attribute::Italic},
                                               std::pair{"Underline", RichText::Attribute::Underline}}) {
            // Runs when the item is chosen, by which time the view or its editor may be gone: the
            // view is held weakly and the editor looked up again.
            items.push_back({title, [self, attribute] {
                                 auto view = std::static_pointer_cast<WebView>(self.lock());
                                 if (auto* editor = view ? view->editor() : nullptr) editor->toggle(*view, attribute);
                             }});
        }
    }
    Rect target;
    // A selection over several lines gives a rectangle per line, and the menu points at their
    // union: (10, 0, 50, 20) and (0, 20, 30, 20) give (0, 0, 60, 40). Without a selection it
    // points at the caret.
    if (const auto rects = e->selectionRects(*this); !rects.empty()) {
        target = rects.front();
        for (const auto& r : rects) target = target.united(r);
    } else if (const auto caret = e->caretRect(*this)) {
        target = *caret;
    }
    menu.setMenuItems(std::move(items));
    menu.setTargetRect(target, contentView_);
    menu.setMenuVisible(true);
}

bool WebView::editingTap(Point contentPoint, std::size_t tapCount) {
    auto* e = editor();
    if (!e || !e->contentFrame(*this) || !e->positionAt(*this, contentPoint)) return false;
    auto keep = sharedAs<WebView>();
    const bool wasFocused = isFirstResponder();
    if (!wasFocused && !becomeFirstResponder()) return false;
    // Becoming first responder tells the page handler about the focus, so the editor is fetched
    // again. If it is gone, the tap still counts as taken.
    e = editor();
    if (!e) return true;
    if (tapCount >= 2) {
        if (e->selectWordAt(*this, contentPoint) && e->hasSelection()) showEditMenu();
        return true;
    }
    // Both are read before tapAt() can move the caret. With the caret at A, a tap at A leaves the
    // focus equal and shows the menu, while a tap at B only moves it. The tap that gives the view
    // its focus shows no menu.
    const auto before = e->focus();
    const bool collapsed = !e->hasSelection();
    e->tapAt(*this, contentPoint);
    // A tap on the caret itself offers the menu (Select, Select All, Paste).
    if (wasFocused && collapsed && e->focus() == before) showEditMenu();
    return true;
}

void WebView::editingPress(GestureRecognizer& recognizer) {
    auto* e = editor();
    if (!e) return;
    auto keep = sharedAs<WebView>();
    const Point point = recognizer.locationIn(contentView_.get());
    switch (recognizer.state()) {
        case GestureState::Began:
            if (!isFirstResponder() && !becomeFirstResponder()) return;
            if (auto* now = editor()) now->pressAt(*this, point);
            break;
        case GestureState::Changed: e->dragTo(*this, point); break;
        case GestureState::Ended:
            e->dragTo(*this, point);
            showEditMenu();
            break;
        // A cancelled or failed press leaves the selection as it is and shows no menu.
        default: break;
    }
}

void WebView::drawEditing(GraphicsContext& context) const {
    const auto* e = isFirstResponder() ? editor() : nullptr;
    if (!e) return;
    auto& self = const_cast<WebView&>(*this);
    auto* editor = const_cast<WebPageEditor*>(e);
    if (editor->hasSelection()) {
        context.setFillColor(Color::rgb(0.2, 0.45, 0.95).withAlpha(0.35));
        // The fill is partly transparent, so the selected text stays readable beneath it. A caret
        // is drawn only when nothing is selected.
        for (const auto& r : editor->selectionRects(self)) context.fillRect(r);
    } else if (const auto caret = editor->caretRect(self)) {
        context.setFillColor(Color::rgb(0.26, 0.52, 0.96));
        context.fillRect(*caret);
    }
}

}  // namespace platform::ui
