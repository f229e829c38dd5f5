/*
 * Stores how one screen wants to be shown and tells the watchers when that changes. A typical
 * setter compares, stores, then calls notifyDelegateItemDidUpdate, which runs the delegates before
 * the setter returns. Copying from another item goes through the same setters with m_detached
 * raised, so the watchers hear of it once at the end. The modal links between items are kept apart
 * from this path and notify nobody.
 */
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

#include "platform/ui/ViewController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/theme/F2Theme/KXTheme.h"

// Items need a shared owner: setModalContainer calls shared_from_this, which throws for an item
// that no shared_ptr owns.
std::shared_ptr<F2AppStackItem> F2AppStackItem::create(const std::shared_ptr<platform::ui::ViewController>& viewController) {
    return std::make_shared<F2AppStackItem>(viewController);
}

F2AppStackItem::F2AppStackItem(const std::shared_ptr<platform::ui::ViewController>& viewController)
    : m_viewController(viewController) {
    // Written straight to the member, as nobody can be watching yet. Without a theme the colour
    // keeps its default-constructed value.
    if (const auto theme = KXTheme::theme()) m_actionBarBackgroundColor = theme->generalBackgroundColor();
}

// Takes the member itself by reference, so one body serves the boolean setters. The value is
// stored before the delegates run, so they read the new state.
void F2AppStackItem::setFlag(bool& field, bool value) {
    if (field == value) return;
    field = value;
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setLeftActionItemPadding(float v) {
    // An exact comparison: the smallest difference tells, and NaN tells each time because it never
    // equals itself.
    if (m_leftActionItemPadding == v) return;
    m_leftActionItemPadding = v;
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setRightActionItemPadding(float v) {
    if (m_rightActionItemPadding == v) return;
    m_rightActionItemPadding = v;
    notifyDelegateItemDidUpdate();
}

const F2AppStackItem::BarItems& F2AppStackItem::toolbarItems() const {
    // A static empty list gives the unset case something that outlives the call, so a reference
    // can be returned.
    static const BarItems none;
    return m_toolbarItems ? *m_toolbarItems : none;
}

void F2AppStackItem::setToolbarItems(std::optional<BarItems> items) {
    BarItems value = items ? std::move(*items) : BarItems{};
    // Lists are compared by pointer, not by the contents of the buttons. On a fresh item nothing
    // is stored yet, so passing none stores an empty list and tells; passing none again stops
    // here.
    if (m_toolbarItems && *m_toolbarItems == value) return;
    m_toolbarItems = std::move(value);
    notifyDelegateItemDidUpdate();
}

std::optional<platform::Date> F2AppStackItem::timestamp() const {
    if (!m_timestamp) return std::nullopt;
    return *m_timestamp;
}

void F2AppStackItem::setTimestamp(std::optional<platform::Date> timestamp) {
    setTimestamp(timestamp ? std::make_shared<const platform::Date>(*timestamp) : nullptr);
}

void F2AppStackItem::setTimestamp(std::shared_ptr<const platform::Date> timestamp) {
    if (m_timestamp == timestamp) return;
    m_timestamp = std::move(timestamp);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setLeftActionItems(std::optional<ActionItems> items) {
    // An unset list never counts as equal, so none over none still tells; setTitle works the same
    // way, while setMasterViewTitle stays silent in that case.
    if (m_leftActionItems && m_leftActionItems == items) return;
    m_leftActionItems = std::move(items);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setRightActionItems(std::optional<ActionItems> items) {
    if (m_rightActionItems && m_rightActionItems == items) return;
    m_rightActionItems = std::move(items);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setActionBarBackgroundColor(platform::ui::Color color) {
    if (m_actionBarBackgroundColor == color) return;
    m_actionBarBackgroundColor = color;
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setTitle(std::optional<std::string> title) {
    if (m_title && m_title == title) return;
    m_title = std::move(title);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setMasterViewTitle(std::optional<std::string> title) {
    if (m_masterViewTitle == title) return;
    m_masterViewTitle = std::move(title);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setWidgetData(std::shared_ptr<F2WidgetData> data) {
    if (m_widgetData == data) return;
    m_widgetData = std::move(data);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setBannerWidgetData(std::shared_ptr<F2WidgetData> data) {
    if (m_bannerWidgetData == data) return;
    m_bannerWidgetData = std::move(data);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setAddWidgetBlock(AddWidgetBlock block) {
    // A block is never the very one stored: it is a copy.
    if (!block && !m_addWidgetBlock) return;
    // std::function can only be tested for emptiness, not compared, so storing any non-empty block
    // tells, even a copy of the present one.
    m_addWidgetBlock = std::move(block);
    notifyDelegateItemDidUpdate();
}

void F2AppStackItem::setModalContainer(const std::shared_ptr<platform::ui::ViewController>& container,
                                       const std::shared_ptr<platform::ui::ViewController>& containerScreen) {
    const auto screenItem = F2ViewControllerAppStack::stackItem(containerScreen);
    auto self = std::static_pointer_cast<F2AppStackItem>(shared_from_this());
    if (container == m_modalContainer && screenItem && screenItem->parentStackItem() == self) return;
    m_modalContainer = container;
    // Without a container no screen is remembered, so isModal turns false for the screen that was
    // shown.
    m_modalContainerScreen = container ? containerScreen : nullptr;
    if (screenItem) screenItem->setParentStackItem(self);
}

bool F2AppStackItem::isModal() const {
    const auto parent = parentStackItem();
    if (!parent || !parent->m_modalContainer) return false;
    const auto screen = parent->m_modalContainerScreen.lock();
    // Compares item identity, not screens: another item for the same screen, such as one from
    // copy(), is not modal unless it is the one stackItem returns.
    return screen && F2ViewControllerAppStack::stackItem(screen).get() == this;
}

void F2AppStackItem::addDelegate(const std::shared_ptr<platform::Object>& delegate) {
    // Skipping a delegate already listed means it is told once per change however often it was
    // added.
    if (delegate && !m_delegates.containsObject(delegate)) m_delegates.addObject(delegate);
}

void F2AppStackItem::removeDelegate(const platform::Object* delegate) { m_delegates.removeObject(delegate); }

void F2AppStackItem::notifyDelegateItemDidUpdate() {
    if (m_detached) return;
    // Delegates get the item but not which property changed, so they have to read again whatever
    // they depend on.
    for (const auto& delegate : m_delegates.arrayOf<F2AppStackItemDelegate>()) delegate->stackItemDidUpdate(*this);
}

void F2AppStackItem::duplicatePropertiesFromStackItem(const F2AppStackItem& other) {
    // While this is raised the setters still compare and store, but notifyDelegateItemDidUpdate
    // returns at once. The master view title, the alwaysHidesAddWidgetButton flag, the toolbar and
    // the modal links are not taken over.
    m_detached = true;
    setHidesStatusbar(other.m_hidesStatusbar);
    setHidesToolbar(other.m_hidesToolbar);
    setHidesMenuButton(other.m_hidesMenuButton);
    setHidesToastArea(other.m_hidesToastArea);
    setHidesNavigationBar(other.m_hidesNavigationBar);
    setHidesActionBar(other.m_hidesActionBar);
    setToolbarItems(other.m_toolbarItems);
    // Picks the object overload, so both items share one date object and its identity survives the
    // copy.
    setTimestamp(other.m_timestamp);
    setHidesTimestamp(other.m_hidesTimestamp);
    setHidesMasterView(other.m_hidesMasterView);
    setHidesMasterViewWhenNotRoot(other.m_hidesMasterViewWhenNotRoot);
    setWidgetData(other.m_widgetData);
    setBannerWidgetData(other.m_bannerWidgetData);
    setAddWidgetBlock(other.m_addWidgetBlock);
    setRightActionItems(other.m_rightActionItems);
    setLeftActionItems(other.m_leftActionItems);
    setLeftActionItemPadding(other.m_leftActionItemPadding);
    setRightActionItemPadding(other.m_rightActionItemPadding);
    setActionBarBackgroundColor(other.m_actionBarBackgroundColor);
    setTitle(other.m_title);
    setLocksOrientation(other.m_locksOrientation);
    // Must be lowered before the call below, which would otherwise return without telling anyone.
    // That call is made even if no value differed.
    m_detached = false;
    notifyDelegateItemDidUpdate();
}

std::shared_ptr<F2AppStackItem> F2AppStackItem::copy() const {
    // If the screen is already gone, the new item simply has no view controller. Delegates are not
    // copied, so the new item starts unwatched.
    auto item = create(m_viewController.lock());
    item->duplicatePropertiesFromStackItem(*this);
    return item;
}
