#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/ui/BarTypes.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextLayout.h"

namespace platform {
class Object;
}

namespace platform::ui {

class Image;
class View;

// A value the appearance registry holds. A null image is a value too ("no background image").
using AppearanceValue = std::variant<std::monostate, bool, double, std::int64_t, Color, std::shared_ptr<Image>, TextAttributes>;

// The appearance registry: default looks for every object of a class, set once (by the theme)
// and picked up by each bar and bar item when it is shown, unless the object has its own value.
//
// A rule is a class name (it also covers subclasses), optionally a list of container class names
// (innermost first), and property values. A rule with containers applies only to objects inside
// such containers: the containers must be found in that order (not necessarily adjacent) walking
// outwards from the object through its superviews, the view controllers whose views they are,
// and names added to views with `addContainerName` (the platform popover adds
// "PopoverController" to the view that hosts its content).
//
// Precedence among the rules that apply: more containers win; then the rule of the more derived
// class; then the one set last. Bars (NavigationBar, Toolbar) read the registry when they move
// into a window; bar items when a bar lays them out. The keys the bars read are the constants
// below; qualified keys (per metrics, state, position) are made with `key`. Main thread only.
class Appearance {
public:
    static constexpr const char* kTintColor = "tintColor";
    static constexpr const char* kBarTintColor = "barTintColor";
    static constexpr const char* kBarStyle = "barStyle";
    static constexpr const char* kTranslucent = "translucent";
    static constexpr const char* kTitleTextAttributes = "titleTextAttributes";
    static constexpr const char* kBackgroundImage = "backgroundImage";
    static constexpr const char* kBackButtonBackgroundImage = "backButtonBackgroundImage";
    static constexpr const char* kShadowImage = "shadowImage";
    static constexpr const char* kTitleVerticalPositionAdjustment = "titleVerticalPositionAdjustment";

    // "backgroundImage[2,0]": a property qualified by its arguments.
    static std::string key(std::string_view property, std::initializer_list<int> qualifiers = {});

    // The proxy for plain rules of `className`, or for rules inside `containers`.
    static Appearance forClass(std::string className);
    static Appearance whenContainedIn(std::string className, std::vector<std::string> containers);

    const std::string& className() const { return className_; }
    const std::vector<std::string>& containers() const { return containers_; }

    void set(const std::string& property, AppearanceValue value);
    // The value this proxy's rule holds for `property`.
    std::optional<AppearanceValue> get(const std::string& property) const;

    // Typed setters for what bars and bar items read.
    Appearance& setTintColor(Color color);
    Appearance& setBarTintColor(Color color);
    Appearance& setBarStyle(BarStyle style);
    Appearance& setTranslucent(bool translucent);
    Appearance& setTitleTextAttributes(TextAttributes attributes);                      // bars
    Appearance& setTitleTextAttributes(TextAttributes attributes, BarItemState state);  // bar items
    Appearance& setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics);   // navigation bars
    Appearance& setBackgroundImage(std::shared_ptr<Image> image, BarPosition position, BarMetrics metrics);  // toolbars
    Appearance& setBackgroundImage(std::shared_ptr<Image> image, BarItemState state, BarMetrics metrics);    // bar items
    Appearance& setBackButtonBackgroundImage(std::shared_ptr<Image> image, BarItemState state, BarMetrics metrics);
    Appearance& setShadowImage(std::shared_ptr<Image> image);
    Appearance& setTitleVerticalPositionAdjustment(double adjustment, BarMetrics metrics);

    // The value of `property` for `target`, whose innermost container is `container` (a view's
    // superview; for a bar item, the bar showing it); nullopt when no rule applies.
    static std::optional<AppearanceValue> resolve(const Object& target, const View* container, std::string_view property);
    static std::optional<Color> resolveColor(const Object& target, const View* container, std::string_view property);
    static std::optional<std::shared_ptr<Image>> resolveImage(const Object& target, const View* container,
                                                              std::string_view property);
    static std::optional<TextAttributes> resolveTextAttributes(const Object& target, const View* container,
                                                               std::string_view property);
    static std::optional<double> resolveDouble(const Object& target, const View* container, std::string_view property);
    static std::optional<std::int64_t> resolveInteger(const Object& target, const View* container,
                                                      std::string_view property);
    static std::optional<bool> resolveBool(const Object& target, const View* container, std::string_view property);

    // Extra container names of a view (kept with the view).
    static void addContainerName(View& view, std::string name);
    static std::vector<std::string> containerNames(const View& view);

    // Forgets every rule.
    static void resetForTesting();

private:
    Appearance(std::string className, std::vector<std::string> containers);

    std::string className_;
    std::vector<std::string> containers_;
};

}  // namespace platform::ui
