#pragma once

#include <memory>

#include "src/shell/userviews/toolbars/F2Toolbar.h"

namespace platform::ui {
class Image;
class ImageView;
}  // namespace platform::ui

class F2ActionItem;
class F2StatusBarPad;
class F2ToastAreaPad;
class F2ToolbarSplitView;

// The pad's toolbar: a second bar over the master column of a split view, the items moved between
// the master area and the detail area as the master column is pinned, revealed or hidden (with a
// picture of the items left where they were), the pin button, and the status strip and toast area
// it hosts. Main thread only.
class F2ToolbarPad : public F2Toolbar {
public:
    static constexpr double kMenuButtonWidth = 135;
    static constexpr double kMasterWidth = 320;
    static constexpr double kPinRightInset = 10;
    static constexpr double kToastAreaExpandedWidth = 380;
    static constexpr double kToastPresentationDelay = 12;
    static constexpr double kStatusBarTop = 5;
    static constexpr double kStatusBarMenuGap = 15;

    static std::shared_ptr<F2ToolbarPad> toolbar();

    F2ToolbarPad();
    ~F2ToolbarPad() override;

    void setMasterItems(const Items& masterItems, const Items& detailItems, double duration);
    // Arranges master area, toolbar and items for the split view's state (none: no split view).
    void layoutForSplitView(const std::shared_ptr<F2ToolbarSplitView>& splitView, bool animated);
    void setCurrentToolbarContainer(const std::shared_ptr<platform::ui::View>& container);
    void setStatusBar(const std::shared_ptr<F2StatusBarPad>& statusBar);
    double itemTotalWidth() const;
    // A picture of the view at the screen's scale; none for a view with empty bounds.
    static std::shared_ptr<platform::ui::Image> imageFromView(platform::ui::View& view);
    void didPressPin();

    const std::shared_ptr<F2StatusBarPad>& statusBar() const { return m_statusBar; }
    const std::shared_ptr<platform::ui::Toolbar>& masterToolbar() const { return m_masterToolbar; }
    const std::shared_ptr<F2ToastAreaPad>& toastArea() const { return m_toastArea; }
    const std::shared_ptr<platform::ui::View>& masterContainer() const { return m_masterContainer; }
    const std::shared_ptr<platform::ui::View>& itemContainer() const { return m_itemContainer; }
    const std::shared_ptr<F2ActionItem>& pinItem() const { return m_pinItem; }
    const std::shared_ptr<platform::ui::View>& toolbarDivider() const { return m_toolbarDivider; }
    const std::shared_ptr<platform::ui::ImageView>& toolbarShadow() const { return m_toolbarShadow; }
    const std::shared_ptr<platform::ui::ImageView>& toolbarSnapshot() const { return m_toolbarSnapshop; }
    const Items& masterItems() const { return m_masterItems; }
    const Items& detailItems() const { return m_detailItems; }

    // Builds the parts (called once, by the maker).
    void setup() override;

private:
    std::shared_ptr<platform::ui::View> m_masterContainer;
    std::shared_ptr<platform::ui::Toolbar> m_masterToolbar;
    std::shared_ptr<F2ActionItem> m_pinItem;
    std::shared_ptr<platform::ui::View> m_toolbarDivider;
    std::shared_ptr<platform::ui::ImageView> m_toolbarShadow;
    std::shared_ptr<platform::ui::View> m_itemContainer;
    std::shared_ptr<platform::ui::ImageView> m_toolbarSnapshop;
    Items m_masterItems;
    Items m_detailItems;
    std::weak_ptr<F2ToolbarSplitView> m_splitViewController;
    std::shared_ptr<F2StatusBarPad> m_statusBar;
    std::shared_ptr<F2ToastAreaPad> m_toastArea;
};
