#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class BarButtonItem;
class Button;
class Toolbar;
}  // namespace platform::ui

class F2ToolbarDelegate;

// The bar at the bottom of the root user view: the action items of the screens on show, laid out
// flush from the left, and at its right end the menu button that opens the launcher. `toolbar()`
// makes the form of the device (phone or pad). Main thread only.
class F2Toolbar : public platform::ui::View {
public:
    using Items = std::vector<std::shared_ptr<platform::ui::View>>;

    static constexpr double kWidth = 320;
    static constexpr double kHeight = 44;
    static constexpr double kMenuButtonWidth = 72;
    static constexpr double kItemsFadeDuration = 0.25;
    // The generic item style the toolbar trades for its own.
    static constexpr int kGenericItemStyle = 1;
    static constexpr int kToolbarItemStyle = 2;

    // The pad form when the device is a pad, else the phone form.
    static std::shared_ptr<F2Toolbar> toolbar();

    F2Toolbar();
    ~F2Toolbar() override;

    // The views the toolbar shows for bar items: their custom views (items without one are left out).
    static Items itemViews(const std::vector<std::shared_ptr<platform::ui::BarButtonItem>>& barItems);

    void setItems(const Items& items, bool animated);
    virtual void setItems(const Items& items, double duration);
    void clearItemsAnimated(bool animated);
    const Items& items() const { return m_items; }

    bool hidesMenuButton() const { return m_hidesMenuButton; }
    void setHidesMenuButton(bool hides);
    void setMenuEnabled(bool enabled);
    void setMenuButtonIsPressed(bool pressed, bool animated);
    void setMenuButtonIsPressed(bool pressed) { setMenuButtonIsPressed(pressed, false); }
    bool menuButtonIsPressed() const;
    void menuButtonPressed();

    // The item whose right edge is furthest right (the first on a tie); none when no item reaches
    // past 0.
    std::shared_ptr<platform::ui::View> rightItem() const { return rightItem(m_items); }
    static std::shared_ptr<platform::ui::View> rightItem(const Items& items);

    std::shared_ptr<F2ToolbarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ToolbarDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<platform::ui::Toolbar>& platformToolbar() const { return m_toolbar; }
    const std::shared_ptr<platform::ui::Button>& menuButton() const { return m_menuButton; }
    const std::shared_ptr<platform::ui::View>& toolbarContent() const { return m_toolbarContent; }

public:
    // Builds the parts (called once, by the maker); forms extend it and are made through `build()` after construction.
    virtual void setup();
    template <class T>
    static std::shared_ptr<T> build() {
        auto bar = std::make_shared<T>();
        bar->setup();
        return bar;
    }

protected:
    // Lays `items` out flush from the left of `container`, centred on the device-pixel grid,
    // turning generic items into toolbar items.
    static void layoutItems(const Items& items, platform::ui::View& container);
    static void addFade(platform::ui::View& view, double duration);

    std::shared_ptr<platform::ui::Toolbar> m_toolbar;
    std::shared_ptr<platform::ui::Button> m_menuButton;
    std::shared_ptr<platform::ui::View> m_toolbarContent;
    Items m_items;
    std::weak_ptr<F2ToolbarDelegate> m_delegate;
    bool m_hidesMenuButton = false;
};
