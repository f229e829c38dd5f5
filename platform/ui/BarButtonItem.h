#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/BarTypes.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

class Image;
class View;

// The platform's ready-made bar buttons (their titles are the platform's labels).
enum class BarButtonSystemItem {
    Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Compose, Reply, Action, Organize,
    Bookmarks, Search, Refresh, Stop, Camera, Trash, Play, Pause, Rewind, FastForward, Undo, Redo, PageCurl
};
// "Done", "Cancel", "Edit", "Save", "Add", "", "", "Compose", "Reply", "Share", ...
const char* barButtonSystemItemTitle(BarButtonSystemItem item);

enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

// A button (or a space) shown on a navigation bar or a toolbar: a title, an image or a custom
// view, a style, an action run when it is tapped, enabled, a width and a tag; the look per state
// (title attributes, background images) that the appearance registry can also supply.
//
// The bar that shows an item asks it for its view (`viewForBar`): the custom view, or a button
// made on first use that shows the title and image and runs the action when tapped. Spaces have
// no view: a fixed space takes `width` points, flexible spaces share the room left over. The
// action runs with the item as sender; it is kept as given (capture the target weakly).
// Whoever shows the item follows its changes (`addObserver`). Main thread only.
class BarButtonItem : public Object {
public:
    using Action = std::function<void(BarButtonItem& sender)>;
    using ObserverId = std::uint64_t;

    static std::shared_ptr<BarButtonItem> create(std::string title, BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                                 Action action = {});
    static std::shared_ptr<BarButtonItem> createWithImage(std::shared_ptr<Image> image,
                                                          BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                                          Action action = {});
    static std::shared_ptr<BarButtonItem> createWithSystemItem(BarButtonSystemItem item, Action action = {});
    static std::shared_ptr<BarButtonItem> createWithCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> flexibleSpace();
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    BarButtonItem();
    ~BarButtonItem() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    // Points; 0: as wide as the content needs (fixed spaces: their whole width).
    double width() const { return width_; }
    void setWidth(double width);
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    bool isSpace() const;
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id);
    // Unset: the title.
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label);

    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }
    // What a tap does: runs the action with this item as sender, when enabled.
    void performAction();

    // The look per state, as set on this item (the appearance registry fills what is not set).
    void setTitleTextAttributes(std::optional<TextAttributes> attributes, BarItemState state = BarItemState::Normal);
    std::optional<TextAttributes> titleTextAttributes(BarItemState state = BarItemState::Normal) const;
    void setBackgroundImage(std::shared_ptr<Image> image, BarItemState state = BarItemState::Normal,
                            BarMetrics metrics = BarMetrics::Default);
    std::shared_ptr<Image> backgroundImage(BarItemState state = BarItemState::Normal,
                                           BarMetrics metrics = BarMetrics::Default) const;
    void setBackButtonBackgroundImage(std::shared_ptr<Image> image, BarItemState state = BarItemState::Normal,
                                      BarMetrics metrics = BarMetrics::Default);
    std::shared_ptr<Image> backButtonBackgroundImage(BarItemState state = BarItemState::Normal,
                                                     BarMetrics metrics = BarMetrics::Default) const;

    // The view that shows the item on a bar: the custom view, or a button made on first use and
    // kept (null for spaces). `view` answers it only once it exists.
    std::shared_ptr<View> viewForBar();
    std::shared_ptr<View> view() const;

    // Told of every change of what the item shows; returns an id for removeObserver.
    ObserverId addObserver(std::function<void()> observer);
    void removeObserver(ObserverId id);

    std::string description() const override;

private:
    void changed();
    void updateButton();

    std::string title_;
    std::shared_ptr<Image> image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    double width_ = 0;
    std::shared_ptr<View> customView_;
    std::shared_ptr<View> button_;
    bool enabled_ = true;
    std::int64_t tag_ = 0;
    std::optional<BarButtonSystemItem> systemItem_;
    std::optional<Color> tintColor_;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
    Action action_;
    std::map<BarItemState, TextAttributes> titleAttributes_;
    std::map<std::pair<BarItemState, BarMetrics>, std::shared_ptr<Image>> backgroundImages_;
    std::map<std::pair<BarItemState, BarMetrics>, std::shared_ptr<Image>> backButtonBackgroundImages_;
    std::vector<std::pair<ObserverId, std::function<void()>>> observers_;
    ObserverId nextObserverId_ = 1;
};

}  // namespace platform::ui
