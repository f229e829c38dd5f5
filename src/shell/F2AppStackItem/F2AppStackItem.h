#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "src/foundation/F2WeakList/F2WeakList.h"

namespace platform::ui {
class BarButtonItem;
class ViewController;
}  // namespace platform::ui

class F2ActionItem;
class F2AppStackItem;
class F2WidgetData;

// Told of every change of a stack item it watches.
class F2AppStackItemDelegate {
public:
    virtual ~F2AppStackItemDelegate() = default;
    virtual void stackItemDidUpdate(F2AppStackItem& item) = 0;
};

// How one screen wants to be shown: which bars to hide, toolbar and action-bar items, titles, the
// time of its data, its home-screen widgets, master-place and orientation rules, and the link to a
// modal container over it. Every screen has one; whoever shows the screen watches it (delegates
// are platform objects deriving F2AppStackItemDelegate, held weakly, told newest first) and
// follows each change. Setters tell only on a change. Main thread only.
class F2AppStackItem : public platform::Object {
public:
    using AddWidgetBlock = std::function<void(const std::shared_ptr<platform::Object>& sender)>;
    using BarItems = std::vector<std::shared_ptr<platform::ui::BarButtonItem>>;
    using ActionItems = std::vector<std::shared_ptr<F2ActionItem>>;

    static std::shared_ptr<F2AppStackItem> create(const std::shared_ptr<platform::ui::ViewController>& viewController);
    explicit F2AppStackItem(const std::shared_ptr<platform::ui::ViewController>& viewController);

    std::shared_ptr<platform::ui::ViewController> viewController() const { return m_viewController.lock(); }

    bool hidesStatusbar() const { return m_hidesStatusbar; }
    void setHidesStatusbar(bool v) { setFlag(m_hidesStatusbar, v); }
    bool hidesToolbar() const { return m_hidesToolbar; }
    void setHidesToolbar(bool v) { setFlag(m_hidesToolbar, v); }
    bool hidesMenuButton() const { return m_hidesMenuButton; }
    void setHidesMenuButton(bool v) { setFlag(m_hidesMenuButton, v); }
    bool hidesToastArea() const { return m_hidesToastArea; }
    void setHidesToastArea(bool v) { setFlag(m_hidesToastArea, v); }
    bool hidesNavigationBar() const { return m_hidesNavigationBar; }
    void setHidesNavigationBar(bool v) { setFlag(m_hidesNavigationBar, v); }
    bool hidesMasterView() const { return m_hidesMasterView; }
    void setHidesMasterView(bool v) { setFlag(m_hidesMasterView, v); }
    bool hidesMasterViewWhenNotRoot() const { return m_hidesMasterViewWhenNotRoot; }
    void setHidesMasterViewWhenNotRoot(bool v) { setFlag(m_hidesMasterViewWhenNotRoot, v); }
    bool locksOrientation() const { return m_locksOrientation; }
    void setLocksOrientation(bool v) { setFlag(m_locksOrientation, v); }
    bool hidesTimestamp() const { return m_hidesTimestamp; }
    void setHidesTimestamp(bool v) { setFlag(m_hidesTimestamp, v); }
    bool hidesActionBar() const { return m_hidesActionBar; }
    void setHidesActionBar(bool v) { setFlag(m_hidesActionBar, v); }
    bool alwaysHidesAddWidgetButton() const { return m_alwaysHidesAddWidgetButton; }
    void setAlwaysHidesAddWidgetButton(bool v) { setFlag(m_alwaysHidesAddWidgetButton, v); }
    float leftActionItemPadding() const { return m_leftActionItemPadding; }
    void setLeftActionItemPadding(float v);
    float rightActionItemPadding() const { return m_rightActionItemPadding; }
    void setRightActionItemPadding(float v);

    // Never none: none is stored as an empty list.
    const BarItems& toolbarItems() const;
    void setToolbarItems(std::optional<BarItems> items);
    // The time of the data shown. Whoever shows it tells a new date from the one shown by identity
    // (an equal but new date is a refresh, and the action bar flashes it), so the item holds the
    // date as an object: a time given as a value is always a new date and tells, unless none
    // replaces none; the object form tells unless it is the very date stored.
    std::optional<platform::Date> timestamp() const;
    const std::shared_ptr<const platform::Date>& timestampObject() const { return m_timestamp; }
    void setTimestamp(std::optional<platform::Date> timestamp);
    void setTimestamp(std::shared_ptr<const platform::Date> timestamp);
    const std::optional<ActionItems>& leftActionItems() const { return m_leftActionItems; }
    void setLeftActionItems(std::optional<ActionItems> items);
    const std::optional<ActionItems>& rightActionItems() const { return m_rightActionItems; }
    void setRightActionItems(std::optional<ActionItems> items);
    const platform::ui::Color& actionBarBackgroundColor() const { return m_actionBarBackgroundColor; }
    void setActionBarBackgroundColor(platform::ui::Color color);
    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::optional<std::string> title);
    const std::optional<std::string>& masterViewTitle() const { return m_masterViewTitle; }
    void setMasterViewTitle(std::optional<std::string> title);
    const std::shared_ptr<F2WidgetData>& widgetData() const { return m_widgetData; }
    void setWidgetData(std::shared_ptr<F2WidgetData> data);
    const std::shared_ptr<F2WidgetData>& bannerWidgetData() const { return m_bannerWidgetData; }
    void setBannerWidgetData(std::shared_ptr<F2WidgetData> data);
    const AddWidgetBlock& addWidgetBlock() const { return m_addWidgetBlock; }
    void setAddWidgetBlock(AddWidgetBlock block);

    // The toolbar showing the items (whoever shows the item sets it); no notification.
    std::shared_ptr<platform::Object> toolbar() const { return m_toolbar.lock(); }
    void setToolbar(const std::shared_ptr<platform::Object>& toolbar) { m_toolbar = toolbar; }
    // The pad's modal container over this screen (a view controller) and the screen it shows;
    // that screen's item gets this item as parent. No notification.
    const std::shared_ptr<platform::ui::ViewController>& modalContainer() const { return m_modalContainer; }
    void setModalContainer(const std::shared_ptr<platform::ui::ViewController>& container,
                           const std::shared_ptr<platform::ui::ViewController>& containerScreen);
    std::shared_ptr<F2AppStackItem> parentStackItem() const { return m_parentStackItem.lock(); }
    void setParentStackItem(const std::shared_ptr<F2AppStackItem>& parent) { m_parentStackItem = parent; }
    // Whether this is the item of the screen its parent item's modal container shows now (a
    // parent whose container shows another screen, or none, makes it no modal item).
    bool isModal() const;

    // --- Observers.
    void addDelegate(const std::shared_ptr<platform::Object>& delegate);
    void removeDelegate(const platform::Object* delegate);
    // The live delegates: who watches the item now.
    std::size_t delegateCount() const { return m_delegates.count(); }
    void notifyDelegateItemDidUpdate();
    void triggerStackItemUpdate() { notifyDelegateItemDidUpdate(); }

    // Copies the presentation of another item through the setters and tells once.
    void duplicatePropertiesFromStackItem(const F2AppStackItem& other);
    // A new item for the same screen with this one's presentation.
    std::shared_ptr<F2AppStackItem> copy() const;

private:
    void setFlag(bool& field, bool value);

    F2WeakList m_delegates;
    bool m_hidesStatusbar = false;
    bool m_hidesToolbar = false;
    bool m_hidesMenuButton = false;
    bool m_hidesToastArea = false;
    bool m_hidesNavigationBar = false;
    bool m_hidesMasterView = false;
    bool m_hidesMasterViewWhenNotRoot = true;
    bool m_locksOrientation = false;
    bool m_hidesTimestamp = false;
    bool m_hidesActionBar = true;
    bool m_alwaysHidesAddWidgetButton = false;
    std::optional<BarItems> m_toolbarItems;
    std::shared_ptr<const platform::Date> m_timestamp;
    std::weak_ptr<platform::Object> m_toolbar;
    std::weak_ptr<platform::ui::ViewController> m_viewController;
    std::optional<ActionItems> m_leftActionItems;
    std::optional<ActionItems> m_rightActionItems;
    float m_leftActionItemPadding = 0;
    float m_rightActionItemPadding = 0;
    platform::ui::Color m_actionBarBackgroundColor;
    std::optional<std::string> m_title;
    std::optional<std::string> m_masterViewTitle;
    std::shared_ptr<F2WidgetData> m_widgetData;
    std::shared_ptr<F2WidgetData> m_bannerWidgetData;
    AddWidgetBlock m_addWidgetBlock;
    std::shared_ptr<platform::ui::ViewController> m_modalContainer;
    // The screen the container shows (the container holds it).
    std::weak_ptr<platform::ui::ViewController> m_modalContainerScreen;
    std::weak_ptr<F2AppStackItem> m_parentStackItem;
    bool m_detached = false;
};
