/*
 * Holds the live home list and banner and tells others about their changes. A change of the list,
 * the banner or the switch runs as a will step, the change itself and a did step; where history or
 * the widget itself is concerned, the did step updates them before the observers hear. Loading
 * uses the same changing calls with the history detached. Observers are called from a snapshot,
 * outside the mutex, and saving and comparing work on the widgets' data instead of the
 * controllers.
 */
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"

#include <algorithm>

#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Widgets/F2WidgetController.h"

namespace {

// An empty Value stands for no widget as well as for a widget without data. It serves both the
// key-value announcements and the key path lookup, so the two agree.
platform::Value widgetValue(const std::shared_ptr<F2WidgetController>& widget) {
    return widget && widget->widgetData() ? widget->widgetData()->asDictionary() : platform::Value();
}

}  // namespace

std::shared_ptr<F2WidgetConfiguration> F2WidgetConfiguration::create() { return std::make_shared<F2WidgetConfiguration>(); }

F2WidgetConfiguration::F2WidgetConfiguration() : widgetsHistory_(F2WidgetConfigurationHistory::create()) {}

F2WidgetConfiguration::~F2WidgetConfiguration() = default;

std::shared_ptr<F2WidgetConfiguration> F2WidgetConfiguration::initWithWidgetConfigurationData(
    const std::shared_ptr<F2WidgetConfigurationData>& data, const std::shared_ptr<F2UserContext>& userContext) {
    // Null data gives the same empty configuration as create().
    auto configuration = create();
    if (!data) return configuration;
    // The history is taken last, so that loading leaves it as it was stored.
    configuration->widgetsHistory_.reset();
    // Banner and widgets go through the normal changing calls, so each controller gets its "did"
    // call as in live use. With the history null meanwhile, didAddWidget has nothing to take
    // entries out of.
    if (data->bannerWidget()) {
        if (auto banner = F2WidgetController::bannerWidgetControllerFromData(data->bannerWidget(), userContext)) {
            configuration->setBannerWidget(banner);
        }
    }
    if (data->widgetsData()) {
        for (const auto& widgetData : *data->widgetsData()) {
            if (auto widget = F2WidgetController::widgetControllerFromData(widgetData, userContext)) {
                configuration->appendHomeWidget(widget);
            }
        }
    }
    // Both fields are assigned directly, without steps or key-value announcements. Since the
    // history object is shared, later removals here also show in the data it came from.
    configuration->widgetsHistory_ = data->widgetsHistory() ? data->widgetsHistory() : F2WidgetConfigurationHistory::create();
    configuration->bannerEnabled_ = data->bannerEnabled();
    return configuration;
}

// --- Changes of the list.

void F2WidgetConfiguration::insertWidget(const Widget& widget, int index) {
    // An index outside the list (a stale one from a screen, say) changes nothing.
    if (index < 0 || index > count()) return;
    // The range check comes before this step, so a refused index leaves no will step without its
    // did step. An index equal to count() is accepted and appends: a list of 3 takes 0 to 3. The
    // index is not checked again afterwards, so observers must leave the list alone during the
    // will step.
    willAddWidget(widget, index);
    widgets_.insert(widgets_.begin() + index, widget);
    didAddWidget(widget, index);
}

// Finds `existing` by pointer, so another controller with equal data does not match; with
// duplicates the first one counts.
void F2WidgetConfiguration::insertWidgetBeforeWidget(const Widget& widget, const Widget& existing) {
    const auto found = std::find(widgets_.begin(), widgets_.end(), existing);
    if (found == widgets_.end()) return;
    insertWidget(widget, static_cast<int>(found - widgets_.begin()));
}

void F2WidgetConfiguration::insertWidgetAfterWidget(const Widget& widget, const Widget& existing) {
    const auto found = std::find(widgets_.begin(), widgets_.end(), existing);
    if (found == widgets_.end()) return;
    const int next = static_cast<int>(found - widgets_.begin()) + 1;
    // In a list A, B, C, inserting after A gives next 1 and goes through insertWidget; after C,
    // next is 3, equal to count(), and the widget is appended. The steps are the same either way.
    if (next < count()) {
        insertWidget(widget, next);
    } else {
        appendHomeWidget(widget);
    }
}

// The index is taken before the list grows, so both steps report the place the widget ends up at.
// Duplicates are not looked for here; F2WidgetAppender makes that check before calling.
void F2WidgetConfiguration::appendHomeWidget(const Widget& widget) {
    const int index = count();
    willAddWidget(widget, index);
    widgets_.push_back(widget);
    didAddWidget(widget, index);
}

void F2WidgetConfiguration::removeHomeWidget(const Widget& widget) {
    const Widget keep = widget;  // the caller's reference may be the list's own entry
    willRemoveWidget(keep);
    // Removing A from A, B, A leaves B, and the did step still runs once. From here on the
    // caller's reference may name another widget or nothing, which is why the steps use `keep`.
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), keep), widgets_.end());
    didRemoveWidget(keep);
}

// `to` is the position in the finished list. Moving 0 to 2 in A, B, C, D first leaves B, C, D and
// then gives B, C, A, D. After the erase the largest allowed `to` is the end of the shorter list,
// still a valid place to insert. Equal indexes run both steps too, and the history is not touched.
void F2WidgetConfiguration::moveWidgetFromIndex(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count()) return;
    const Widget widget = widgets_[static_cast<std::size_t>(from)];
    willMoveWidget(widget, from, to);
    widgets_.erase(widgets_.begin() + from);
    widgets_.insert(widgets_.begin() + to, widget);
    didMoveWidget(widget, from, to);
}

// --- Banner, switch, history.

void F2WidgetConfiguration::setBannerWidget(const Widget& banner) {
    // Compared by pointer. Null is accepted and clears the banner.
    if (banner == bannerWidget_) return;
    // An own reference makes sure both steps name the same controller, even if an observer changes
    // the variable the caller passed.
    const Widget keep = banner;
    willChangeBannerWidget(keep);
    // The old value has to be read before the assignment, as it is described through the member.
    const auto old = widgetValue(bannerWidget_);
    bannerWidget_ = keep;
    // Another controller with equal data is a change too: observers of its own keys move to it.
    keyValueObservable_.didSetValueForKey("bannerWidget", old, widgetValue(bannerWidget_));
    didChangeBannerWidget(keep);
}

void F2WidgetConfiguration::setBannerEnabled(bool enabled) {
    // The will step gets the value still in force and the did step the new one: switching on
    // reports false, then true.
    willChangeBannerEnabled(bannerEnabled_);
    const bool old = bannerEnabled_;
    bannerEnabled_ = enabled;
    keyValueObservable_.didSetValueForKey("bannerEnabled", platform::Value(old), platform::Value(enabled));
    didChangeBannerEnabled(enabled);
}

void F2WidgetConfiguration::setWidgetsHistory(std::shared_ptr<F2WidgetConfigurationHistory> history) {
    widgetsHistory_ = std::move(history);
    // Both values are empty, so this only signals that the history was replaced; a listener has to
    // read widgetsHistory() for the new one.
    keyValueObservable_.didSetValueForKey("widgetsHistory", platform::Value(), platform::Value());
}

// Answers the two plain keys itself and hands the rest of a "bannerWidget." path to the banner:
// "bannerWidget.title" asks it for "title". The dot is part of the prefix, so a longer key that
// merely begins with bannerWidget does not match. Without a banner, and for other keys, the result
// is an empty Value.
platform::Value F2WidgetConfiguration::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "bannerWidget") return widgetValue(bannerWidget_);
    if (keyPath == "bannerEnabled") return platform::Value(bannerEnabled_);
    static const std::string prefix = "bannerWidget.";
    if (keyPath.starts_with(prefix) && bannerWidget_) return bannerWidget_->valueForKeyPath(keyPath.substr(prefix.size()));
    return {};
}

std::shared_ptr<platform::KeyValueObserving> F2WidgetConfiguration::observableChildForKey(const std::string& key) const {
    if (key == "bannerWidget") return bannerWidget_;
    return nullptr;
}

// --- Observers.

void F2WidgetConfiguration::addObserver(const std::shared_ptr<F2WidgetConfigurationObserver>& observer) {
    if (!observer) return;
    std::lock_guard lock(observersMutex_);
    // Entries of released observers are dropped first, so they don't pile up when observers go
    // away without unregistering.
    std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : observers_) {
        if (weak.lock() == observer) return;
    }
    observers_.push_back(observer);
}

void F2WidgetConfiguration::removeObserver(const F2WidgetConfigurationObserver* observer) {
    std::lock_guard lock(observersMutex_);
    // Works from an observer's destructor too: its weak pointer no longer locks by then, and the
    // entry goes as an expired one. Matching is by address only.
    std::erase_if(observers_, [observer](const auto& weak) {
        const auto live = weak.lock();
        return !live || live.get() == observer;
    });
}

std::size_t F2WidgetConfiguration::observerCount() const {
    std::lock_guard lock(observersMutex_);
    return observers_.size();
}

// Returns strong references, so an observer can't be destroyed halfway through a step. The mutex
// is released before anyone is called; it is not recursive, so an observer that registers or
// unregisters from its callback would otherwise block. One removed during a step may still get
// that step.
std::vector<std::shared_ptr<F2WidgetConfigurationObserver>> F2WidgetConfiguration::observersSnapshot() const {
    std::lock_guard lock(observersMutex_);
    std::vector<std::shared_ptr<F2WidgetConfigurationObserver>> live;
    for (const auto& weak : observers_) {
        if (auto observer = weak.lock()) live.push_back(std::move(observer));
    }
    return live;
}

// --- Saving and equality.

std::vector<std::shared_ptr<F2WidgetData>> F2WidgetConfiguration::widgetData() const {
    std::vector<std::shared_ptr<F2WidgetData>> data;
    data.reserve(widgets_.size());
    for (const auto& widget : widgets_) data.push_back(widget->widgetData());
    return data;
}

// Counterpart of initWithWidgetConfigurationData. Stored widgets that got no controller on loading
// are not in the list, so saving the result leaves them out.
std::shared_ptr<F2WidgetConfigurationData> F2WidgetConfiguration::configurationData() const {
    auto data = F2WidgetConfigurationData::create();
    data->setWidgetsHistory(widgetsHistory_);
    data->setWidgetsData(widgetData());
    data->setBannerWidget(bannerWidget_ ? bannerWidget_->widgetData() : nullptr);
    data->setBannerEnabled(bannerEnabled_);
    return data;
}

bool F2WidgetConfiguration::isEqual(const F2WidgetConfiguration* other) const {
    if (!other) return false;
    if (other == this) return true;
    // Absent banners on both sides count as equal, like the other absent fields.
    if (static_cast<bool>(bannerWidget_) != static_cast<bool>(other->bannerWidget_)) return false;
    const auto mine = widgetData();
    const auto theirs = other->widgetData();
    if (mine.size() != theirs.size()) return false;
    // Compares place by place, so the same widgets in another order are not equal.
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (!F2WidgetData::equal(mine[i], theirs[i])) return false;
    }
    // Turns an absent banner into null data, so one comparison covers both the set and the absent
    // case.
    const auto bannerData = [](const Widget& banner) { return banner ? banner->widgetData() : nullptr; };
    return F2WidgetData::equal(bannerData(bannerWidget_), bannerData(other->bannerWidget_)) &&
           F2WidgetConfigurationHistory::equal(widgetsHistory_, other->widgetsHistory_);
}

// --- The notification steps.

void F2WidgetConfiguration::willAddWidget(const Widget& widget, int index) {
    for (const auto& observer : observersSnapshot()) observer->willAddWidget(*this, widget, index);
}

void F2WidgetConfiguration::didAddWidget(const Widget& widget, int index) {
    // The history is settled before the widget and the observers are called, so they already find
    // the entry gone. A null widget skips both parts, yet observers are told.
    if (widgetsHistory_ && widget) widgetsHistory_->removePreviousWidget(widget->widgetData());
    if (widget) widget->didAddToWidgetConfiguration(*this);
    for (const auto& observer : observersSnapshot()) observer->didAddWidget(*this, widget, index);
}

void F2WidgetConfiguration::willRemoveWidget(const Widget& widget) {
    for (const auto& observer : observersSnapshot()) observer->willRemoveWidget(*this, widget);
}

void F2WidgetConfiguration::didRemoveWidget(const Widget& widget) {
    // The history gets the widget's prototype, whereas adding looks entries up by widget data. It
    // is asked for before the widget learns of its removal.
    if (widgetsHistory_ && widget) widgetsHistory_->addPreviousWidgetPrototype(widget->prototype());
    if (widget) widget->didRemoveFromWidgetConfiguration(*this);
    for (const auto& observer : observersSnapshot()) observer->didRemoveWidget(*this, widget);
}

void F2WidgetConfiguration::willMoveWidget(const Widget& widget, int from, int to) {
    for (const auto& observer : observersSnapshot()) observer->willMoveWidget(*this, widget, from, to);
}

void F2WidgetConfiguration::didMoveWidget(const Widget& widget, int from, int to) {
    for (const auto& observer : observersSnapshot()) observer->didMoveWidget(*this, widget, from, to);
}

// The argument is the coming banner; during this step bannerWidget() still returns the old one.
void F2WidgetConfiguration::willChangeBannerWidget(const Widget& banner) {
    for (const auto& observer : observersSnapshot()) observer->willChangeBannerWidget(*this, banner);
}

void F2WidgetConfiguration::didChangeBannerWidget(const Widget& banner) {
    // Only the new banner is called, ahead of the observers; with null, only the observers are
    // told.
    if (banner) banner->didMakeHomeBannerInWidgetConfiguration(*this);
    for (const auto& observer : observersSnapshot()) observer->didChangeBannerWidget(*this, banner);
}

void F2WidgetConfiguration::willChangeBannerEnabled(bool enabled) {
    for (const auto& observer : observersSnapshot()) observer->willChangeBannerEnabled(*this, enabled);
}

void F2WidgetConfiguration::didChangeBannerEnabled(bool enabled) {
    for (const auto& observer : observersSnapshot()) observer->didChangeBannerEnabled(*this, enabled);
}
