#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Bundle;
class Value;
}  // namespace platform

namespace platform::ui {

class View;

// A layout file that cannot be used: missing, not JSON, or naming an unknown class or property.
// The message names the file and the node ("view.subviews[2]").
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The views of a layout file: a small JSON description of a view tree (what an interface file
// was), with class names, frames, properties and outlet names. The format is in
// docs/ui-layouts.md; in short:
//
//   { "view": { "class": "View", "frame": [0, 0, 320, 480], "outlet": "view",
//               "properties": { "backgroundColor": "#FFFFFF", "tag": 3 },
//               "subviews": [ { "class": "Label", "frame": [20, 20, 280, 21],
//                               "outlet": "titleLabel", "properties": { "text": "Hello" } } ] },
//     "objects": [ ...further top-level views, not in the tree... ] }
//
// Classes are made by the factories registered here (View, NavigationBar, Toolbar and, when
// linked, the controls register themselves or are registered by whoever owns them), else through
// platform::ClassRegistry (an Object that must be a View). Properties are set by setters
// registered per class; a view takes the setter of the nearest class of its class chain that
// has one. The View properties are built in. Main thread only.
class LayoutFile {
public:
    using Factory = std::function<std::shared_ptr<View>(const Rect& frame)>;
    using PropertySetter = std::function<void(View& view, const Value& value)>;

    // Registration (a later registration under the same name replaces the earlier one).
    static void registerViewClass(std::string className, Factory factory);
    static void registerProperty(std::string className, std::string property, PropertySetter setter);
    static bool hasViewClass(std::string_view className);

    // "<name>.layout.json" of the bundle (the main bundle by default).
    static LayoutFile load(std::string_view name);
    static LayoutFile load(std::string_view name, const Bundle& bundle);
    // A layout from its text; `source` names it in errors.
    static LayoutFile parse(std::string_view json, std::string_view source = "layout");

    // The root view ("view"); the further top-level views ("objects"), in order; the outlets.
    const std::shared_ptr<View>& rootView() const { return rootView_; }
    const std::vector<std::shared_ptr<View>>& topLevelViews() const { return topLevelViews_; }
    const std::map<std::string, std::shared_ptr<View>>& outlets() const { return outlets_; }
    std::shared_ptr<View> outlet(const std::string& name) const;

    // Value helpers for property setters: colours ("#RRGGBB", "#RRGGBBAA", [r, g, b, a] with
    // components 0...1, {"white": w, "alpha": a}, "clear") and rectangles ([x, y, w, h]).
    static Color colorFromValue(const Value& value);
    static Rect rectFromValue(const Value& value);

private:
    std::shared_ptr<View> rootView_;
    std::vector<std::shared_ptr<View>> topLevelViews_;
    std::map<std::string, std::shared_ptr<View>> outlets_;
};

}  // namespace platform::ui
