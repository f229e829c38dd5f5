#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButtonDelegate.h"

namespace platform::ui {
class BarButtonItem;
class View;
class Window;
}

class F2ActionSheetButton;
class F2ActionSheetPopover;
class F2ActionSheetViewPhone;

// A short list of choices, each a button with its own callback. On the phone the sheet slides up
// from the bottom in a window of its own over a backdrop darkened to half black; on the tablet it
// shows in a popover anchored at a rectangle of a view, a view or a bar item. A destructive
// button (red) comes first; the cancel button (black) last and set apart, on the phone only.
// One sheet is visible in the whole application: presenting one dismisses the visible one, and
// being visible keeps a sheet alive. A tap dismisses the sheet and then runs the button's
// callback; `dismissed` runs once on every dismissal, before that callback. Main thread only.
class F2ActionSheet : public platform::Object, public F2ActionSheetButtonDelegate {
public:
    static std::shared_ptr<F2ActionSheet> create(std::string title = {});
    ~F2ActionSheet() override;

    const std::string& title() const { return m_title; }
    // The plain buttons (and the destructive ones that keep their place), in the order added.
    std::vector<std::shared_ptr<F2ActionSheetButton>> buttons() const { return m_buttons; }
    std::size_t itemCount() const { return m_buttons.size(); }

    void addButtonWithTitle(const std::string& title, std::function<void()> block);
    // Shown, but it cannot be tapped.
    void addDisabledButtonWithTitle(const std::string& title);
    // Kept in place among the plain buttons, or else the sheet's one destructive button, first.
    void addDestructiveButtonWithTitle(const std::string& title, bool preserveOrder, std::function<void()> block);
    void addCancelButtonWithTitle(const std::string& title, std::function<void()> block = {});

    void presentAnimated(bool animated);
    void presentFromRect(const platform::ui::Rect& rect, const std::shared_ptr<platform::ui::View>& view, unsigned permittedArrowDirections = 15,
                         bool animated = true);
    void presentFromView(const std::shared_ptr<platform::ui::View>& view, unsigned permittedArrowDirections = 15, bool animated = true);
    void presentFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item, unsigned permittedArrowDirections = 15,
                                  bool animated = true);
    // From whatever the person touched: a bar item or a view.
    void present(const std::shared_ptr<platform::ui::BarButtonItem>& sender) { presentFromBarButtonItem(sender); }
    void present(const std::shared_ptr<platform::ui::View>& sender) { presentFromView(sender); }

    // Nothing happens for a sheet that is not shown.
    void dismissAnimated(bool animated);
    void didTapButton(F2ActionSheetButton& button) override;

    // With exactly one plain button, runs its callback now without showing anything.
    bool tapOnlyNonCancelButtonNow();

    static std::shared_ptr<F2ActionSheet> visibleActionSheet();

    const std::function<void()>& dismissed() const { return m_dismissed; }
    void setDismissed(std::function<void()> dismissed) { m_dismissed = std::move(dismissed); }

    // What is shown: the phone's window and sheet view, the tablet's popover (while shown).
    const std::shared_ptr<platform::ui::Window>& window() const { return m_window; }
    const std::shared_ptr<platform::ui::View>& shadowView() const { return m_shadowView; }
    const std::shared_ptr<F2ActionSheetViewPhone>& actionSheetView() const { return m_actionSheetView; }
    std::shared_ptr<F2ActionSheetPopover> popoverController() const { return m_popoverController; }

private:
    F2ActionSheet() = default;
    std::shared_ptr<F2ActionSheet> self();
    std::vector<std::shared_ptr<F2ActionSheetButton>> displayButtons(bool pad) const;
    void presentPhoneAnimated(bool animated);
    void presentPadAnimated(bool animated);
    void dismissPhoneAnimated(bool animated);
    void dismissPadAnimated(bool animated);
    // The tablet popover went without the sheet asking (the person, another popover, a source gone).
    void popoverClosed();

    std::string m_title;
    std::shared_ptr<F2ActionSheetButton> m_destructiveButton;
    std::shared_ptr<F2ActionSheetButton> m_cancelButton;
    std::vector<std::shared_ptr<F2ActionSheetButton>> m_buttons;
    std::shared_ptr<platform::ui::Window> m_window;
    std::shared_ptr<platform::ui::View> m_containerView;
    std::shared_ptr<F2ActionSheetViewPhone> m_actionSheetView;
    std::shared_ptr<platform::ui::View> m_shadowView;
    std::weak_ptr<platform::ui::Window> m_previousKeyWindow;
    platform::ui::Rect m_rect;
    std::shared_ptr<platform::ui::View> m_view;
    std::shared_ptr<platform::ui::BarButtonItem> m_item;
    unsigned m_arrowDirections = 15;
    std::shared_ptr<F2ActionSheetPopover> m_popoverController;
    std::function<void()> m_dismissed;
    bool m_shown = false;
};
