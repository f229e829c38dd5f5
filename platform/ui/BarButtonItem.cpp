/*
 * Holds what a bar shows for one button, space or custom view, and builds the button when it is
 * first asked for. The setters store a value and call changed, which brings an existing button up
 * to date and then tells the observers. A tap travels the other way, from the button through a
 * weak reference to performAction. Title attributes and background images are kept per state, for
 * a bar to read; updateButton does not apply them.
 */
#include "platform/ui/BarButtonItem.h"

#include <algorithm>

#include "platform/ui/ActionButtonView.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

// createWithSystemItem stores this text as the item's title and sets no image, so system items
// show words. Some differ from the enumerator, such as "Share" for Action and "Delete" for Trash.
const char* barButtonSystemItemTitle(BarButtonSystemItem item) {
    switch (item) {
        case BarButtonSystemItem::Done: return "Done";
        case BarButtonSystemItem::Cancel: return "Cancel";
        case BarButtonSystemItem::Edit: return "Edit";
        case BarButtonSystemItem::Save: return "Save";
        case BarButtonSystemItem::Add: return "Add";
        case BarButtonSystemItem::FlexibleSpace: return "";
        case BarButtonSystemItem::FixedSpace: return "";
        case BarButtonSystemItem::Compose: return "Compose";
        case BarButtonSystemItem::Reply: return "Reply";
        case BarButtonSystemItem::Action: return "Share";
        case BarButtonSystemItem::Organize: return "Organize";
        case BarButtonSystemItem::Bookmarks: return "Bookmarks";
        case BarButtonSystemItem::Search: return "Search";
        case BarButtonSystemItem::Refresh: return "Refresh";
        case BarButtonSystemItem::Stop: return "Stop";
        case BarButtonSystemItem::Camera: return "Camera";
        case BarButtonSystemItem::Trash: return "Delete";
        case BarButtonSystemItem::Play: return "Play";
        case BarButtonSystemItem::Pause: return "Pause";
        case BarButtonSystemItem::Rewind: return "Rewind";
        case BarButtonSystemItem::FastForward: return "Fast Forward";
        case BarButtonSystemItem::Undo: return "Undo";
        case BarButtonSystemItem::Redo: return "Redo";
        case BarButtonSystemItem::PageCurl: return "Page Curl";
    }
    return "";
}

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::string title, BarButtonItemStyle style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    // The factories fill the fields directly instead of through the setters, as there is no button
    // or observer to tell yet.
    item->title_ = std::move(title);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                              Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithSystemItem(BarButtonSystemItem systemItem, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->systemItem_ = systemItem;
    item->title_ = barButtonSystemItemTitle(systemItem);
    // Done and Save get the Done style, which updateButton turns into a bold font.
    item->style_ = systemItem == BarButtonSystemItem::Done || systemItem == BarButtonSystemItem::Save
                       ? BarButtonItemStyle::Done
                       : BarButtonItemStyle::Bordered;
    item->action_ = std::move(action);
    return item;
}

// No action is stored: the view handles its own touches, and updateButton does not alter it.
std::shared_ptr<BarButtonItem> BarButtonItem::createWithCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    return createWithSystemItem(BarButtonSystemItem::FlexibleSpace);
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = createWithSystemItem(BarButtonSystemItem::FixedSpace);
    // A space has no view to carry a width, so it is kept on the item.
    item->width_ = width;
    return item;
}

BarButtonItem::BarButtonItem() = default;
BarButtonItem::~BarButtonItem() = default;

void BarButtonItem::setTitle(std::string title) {
    // Setting an equal value returns early, which spares observers a needless update. Setters
    // without such a check, like setImage, notify on each call.
    if (title == title_) return;
    title_ = std::move(title);
    changed();
}

void BarButtonItem::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    changed();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
    if (style == style_) return;
    style_ = style;
    changed();
}

void BarButtonItem::setWidth(double width) {
    if (width == width_) return;
    width_ = width;
    changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    if (view == customView_) return;
    customView_ = std::move(view);
    changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed();
}

// An item not made from a system item has an empty systemItem_, which equals neither value, so it
// is not a space.
bool BarButtonItem::isSpace() const {
    return systemItem_ == BarButtonSystemItem::FlexibleSpace || systemItem_ == BarButtonSystemItem::FixedSpace;
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
    changed();
}

void BarButtonItem::setAccessibilityIdentifier(std::string id) {
    accessibilityIdentifier_ = std::move(id);
    changed();
}

void BarButtonItem::setAccessibilityLabel(std::string label) {
    accessibilityLabel_ = std::move(label);
    changed();
}

void BarButtonItem::performAction() {
    if (!enabled_ || !action_) return;
    // The action may drop the last outside reference to the item (a bar rebuilt).
    auto keep = std::static_pointer_cast<BarButtonItem>(shared_from_this());
    // Calls a copy, so that the running function survives a change to action_ made from within it.
    auto action = action_;
    action(*this);
}

void BarButtonItem::setTitleTextAttributes(std::optional<TextAttributes> attributes, BarItemState state) {
    // nullopt removes the state's entry, so the getter again reports nullopt, which is distinct
    // from attributes that are set but empty.
    if (attributes) {
        titleAttributes_[state] = std::move(*attributes);
    } else {
        titleAttributes_.erase(state);
    }
    changed();
}

std::optional<TextAttributes> BarButtonItem::titleTextAttributes(BarItemState state) const {
    auto it = titleAttributes_.find(state);
    if (it == titleAttributes_.end()) return std::nullopt;
    return it->second;
}

void BarButtonItem::setBackgroundImage(std::shared_ptr<Image> image, BarItemState state, BarMetrics metrics) {
    // A null image is stored as an entry, not erased; the getter returns null in both cases.
    // Lookups match state and metrics exactly, with no fallback to another state.
    backgroundImages_[{state, metrics}] = std::move(image);
    changed();
}

std::shared_ptr<Image> BarButtonItem::backgroundImage(BarItemState state, BarMetrics metrics) const {
    auto it = backgroundImages_.find({state, metrics});
    return it == backgroundImages_.end() ? nullptr : it->second;
}

void BarButtonItem::setBackButtonBackgroundImage(std::shared_ptr<Image> image, BarItemState state, BarMetrics metrics) {
    backButtonBackgroundImages_[{state, metrics}] = std::move(image);
    changed();
}

std::shared_ptr<Image> BarButtonItem::backButtonBackgroundImage(BarItemState state, BarMetrics metrics) const {
    auto it = backButtonBackgroundImages_.find({state, metrics});
    return it == backButtonBackgroundImages_.end() ? nullptr : it->second;
}

std::shared_ptr<View> BarButtonItem::viewForBar() {
    // A custom view wins over everything, a space has no view, and otherwise one button is made
    // and reused on later calls.
    if (customView_) return customView_;
    if (isSpace()) return nullptr;
    if (!button_) {
        // The item owns the button and the button owns this callback, so a strong reference here
        // would be a cycle that frees neither.
        std::weak_ptr<BarButtonItem> weakSelf = std::static_pointer_cast<BarButtonItem>(shared_from_this());
        button_ = ActionButtonView::create(title_, [weakSelf](ActionButtonView&) {
            if (auto self = weakSelf.lock()) self->performAction();
        });
        // The button was created with the title alone; this adds the rest, such as image, font and
        // width.
        updateButton();
    }
    return button_;
}

// Never creates the button, so the result is null until viewForBar has made one, unless there is a
// custom view.
std::shared_ptr<View> BarButtonItem::view() const { return customView_ ? customView_ : button_; }

void BarButtonItem::updateButton() {
    auto button = std::static_pointer_cast<ActionButtonView>(button_);
    if (!button) return;
    button->setTitle(title_);
    button->setImage(image_);
    button->setEnabled(enabled_);
    button->setTintColor(tintColor_);
    button->setAccessibilityIdentifier(accessibilityIdentifier_);
    button->setAccessibilityLabel(accessibilityLabel_);
    if (style_ == BarButtonItemStyle::Done) button->setFont(Font::boldSystemFont(17));
    else button->setFont(Font::systemFont(17));
    // Must follow the title, image and font, which decide the fitting size. A positive width then
    // replaces the fitted one: a button fitted to 64 points with width_ 100 becomes 100 wide at
    // the same height. Zero or less keeps the fitted width.
    button->sizeToFit();
    if (width_ > 0) {
        Rect frame = button->frame();
        frame.size.width = width_;
        button->setFrame(frame);
    }
}

BarButtonItem::ObserverId BarButtonItem::addObserver(std::function<void()> observer) {
    // Ids count up and are not reused, so a stale id cannot remove a later observer.
    ObserverId id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void BarButtonItem::removeObserver(ObserverId id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                     observers_.end());
}

void BarButtonItem::changed() {
    // The button comes first, so observers that lay it out find its new size.
    if (button_) updateButton();
    // Observers may remove themselves (a bar rebuilding its items) while being told.
    auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        // Checks the current list, so an observer removed by an earlier one in this round is not
        // called. One added during the round is not in the copy and waits for the next change.
        bool live = std::any_of(observers_.begin(), observers_.end(), [id = id](const auto& o) { return o.first == id; });
        if (live && observer) observer();
    }
}


std::string BarButtonItem::description() const {
    std::string text = "<" + className();
    // The system item is named first even if a custom view was set later. A disabled item titled
    // "Back" ends in: title = "Back"; enabled = NO>
    if (systemItem_) text += ": system item = \"" + std::string(barButtonSystemItemTitle(*systemItem_)) + "\"";
    else if (customView_) text += ": custom view";
    else text += ": title = \"" + title_ + "\"";
    if (!enabled_) text += "; enabled = NO";
    return text + ">";
}

}  // namespace platform::ui
