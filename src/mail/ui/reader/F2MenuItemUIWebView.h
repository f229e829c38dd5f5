#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/EditActionResponder.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"

namespace platform::ui {
class GestureRecognizer;
class LongPressGestureRecognizer;
}  // namespace platform::ui

class F2MenuItemUIWebViewDelegate {
public:
    virtual ~F2MenuItemUIWebViewDelegate() = default;
    // The user chose "Select All": the owner selects the page's text (through its page).
    virtual void selectAll() = 0;
    // Whether the message's text may be selected and copied at all.
    virtual bool selectionAllowed() const { return true; }
    // The page's text as HTML, which Copy takes after a Select All (the page keeps no selection
    // of its own); empty when there is none.
    virtual std::string selectedPageHtml() const { return {}; }
};

// The rich-text body's web view: it offers "Select All" in the edit menu and hands the command to
// its owner; while a select-all is under way (its menu up) the item is not offered again. A press
// held on the page opens that menu (the page is read only: it has no editor of its own to do so).
// Copy is offered only while the message allows selection and something is selected: the whole
// page after Select All (its text goes to the pasteboard), else the web view's own selection.
// Main thread.
class F2MenuItemUIWebView : public F2ThemeWebView {
public:
    static std::shared_ptr<F2MenuItemUIWebView> initWithFrame(const platform::ui::Rect& frame,
                                                              std::weak_ptr<F2MenuItemUIWebViewDelegate> delegate);
    explicit F2MenuItemUIWebView(const platform::ui::Rect& frame);
    ~F2MenuItemUIWebView() override;

    bool canBecomeFirstResponder() const override { return true; }
    // A read-only page takes the menu's commands without bringing up the keyboard.
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool canPerformEditAction(platform::ui::EditAction action) const override;
    void performEditAction(platform::ui::EditAction action) override;
    unsigned state() const { return state_; }
    // Whether the whole page is selected (after Select All, until the view resigns or a new
    // message is shown).
    bool isPageSelected() const { return pageSelected_; }
    void clearPageSelection();
    // The tint over the selected page (null while nothing is selected).
    const std::shared_ptr<platform::ui::View>& selectionTint() const { return selectionTint_; }

private:
    void pressed(platform::ui::GestureRecognizer& recognizer);

    std::weak_ptr<F2MenuItemUIWebViewDelegate> delegate_;
    unsigned state_ = 0;  // 1: a select-all is under way and its menu is up
    bool pageSelected_ = false;
    std::shared_ptr<platform::ui::LongPressGestureRecognizer> menuPress_;
    std::shared_ptr<platform::ui::View> selectionTint_;
};
