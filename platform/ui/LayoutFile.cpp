/*
 * Turns JSON layout text into trees of views, with the class of a view and its properties looked
 * up by name in one process-wide registry. Loading reads a bundle resource as text, parsing gets a
 * JSON document for it (cached by the text), and a builder then walks that document, making a
 * view, setting its properties, recording its outlet and adding its subviews. Value converters
 * throw plain exceptions, which the builder turns into a LayoutError naming the source and the
 * path of the node. The cached document is shared between calls, but views are made anew each
 * time.
 */
#include "platform/ui/LayoutFile.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

namespace {

// Factories are keyed by class name, setters by class name and then property name. std::less<>
// lets find take a string_view without building a std::string first.
struct LayoutRegistry {
    std::map<std::string, LayoutFile::Factory, std::less<>> factories;
    std::map<std::string, std::map<std::string, LayoutFile::PropertySetter, std::less<>>, std::less<>> properties;
};

// Like the other converters here, this throws std::invalid_argument with no location in it;
// LayoutBuilder::apply catches that and adds the path. A converter called outside apply or a
// similar catch would lose the position in the file.
bool layoutRequireBool(const Value& value) {
    if (!value.isBool()) throw std::invalid_argument("a boolean is expected");
    return value.boolValue();
}

double layoutRequireNumber(const Value& value) {
    if (!value.isNumber()) throw std::invalid_argument("a number is expected");
    return value.doubleValue();
}

std::string layoutRequireString(const Value& value) {
    if (!value.isString()) throw std::invalid_argument("a string is expected");
    return *value.string();
}

// Names match exactly, case included. An unknown name throws rather than being dropped, so a
// misspelt flag cannot silently change how a view resizes.
AutoresizingMask layoutAutoresizingFromName(std::string_view name) {
    static const std::pair<const char*, AutoresizingMask> names[] = {
        {"None", AutoresizingMask::None},
        {"FlexibleLeftMargin", AutoresizingMask::FlexibleLeftMargin},
        {"FlexibleWidth", AutoresizingMask::FlexibleWidth},
        {"FlexibleRightMargin", AutoresizingMask::FlexibleRightMargin},
        {"FlexibleTopMargin", AutoresizingMask::FlexibleTopMargin},
        {"FlexibleHeight", AutoresizingMask::FlexibleHeight},
        {"FlexibleBottomMargin", AutoresizingMask::FlexibleBottomMargin},
    };
    for (const auto& [text, mask] : names) {
        if (name == text) return mask;
    }
    throw std::invalid_argument("unknown resizing \"" + std::string(name) + "\"");
}

// Takes three forms: an integer used directly as the mask's bits, a string of names separated by
// '|', or an array of names. "FlexibleWidth | FlexibleHeight" splits into "FlexibleWidth " and "
// FlexibleHeight", which are trimmed and combined into a mask with both flags.
AutoresizingMask layoutAutoresizingFromValue(const Value& value) {
    if (value.isInteger()) return static_cast<AutoresizingMask>(static_cast<unsigned>(value.intValue()));
    AutoresizingMask mask = AutoresizingMask::None;
    // Takes the name by value because it trims spaces off both ends in place. The cast to unsigned
    // char is needed since std::isspace is undefined for negative char values. A part that is
    // blank after trimming adds nothing, so a stray '|' is harmless.
    auto addName = [&](std::string name) {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.erase(name.begin());
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (!name.empty()) mask = mask | layoutAutoresizingFromName(name);
    };
    if (value.isString()) {
        std::stringstream parts(*value.string());
        std::string part;
        while (std::getline(parts, part, '|')) addName(part);
        return mask;
    }
    if (value.isArray()) {
        // Array entries go through the same trimming, but an entry is one name: '|' is not split
        // here, so "FlexibleWidth|FlexibleHeight" inside an array is an unknown name.
        for (const auto& entry : value.asArray()) addName(layoutRequireString(entry));
        return mask;
    }
    throw std::invalid_argument("resizing names are expected");
}

// The accepted names are the ContentMode enumerators spelled exactly; a new enumerator needs a row
// in this table before layouts can use it.
ContentMode layoutContentModeFromValue(const Value& value) {
    static const std::pair<const char*, ContentMode> names[] = {
        {"ScaleToFill", ContentMode::ScaleToFill}, {"ScaleAspectFit", ContentMode::ScaleAspectFit},
        {"ScaleAspectFill", ContentMode::ScaleAspectFill}, {"Redraw", ContentMode::Redraw},
        {"Center", ContentMode::Center}, {"Top", ContentMode::Top}, {"Bottom", ContentMode::Bottom},
        {"Left", ContentMode::Left}, {"Right", ContentMode::Right}, {"TopLeft", ContentMode::TopLeft},
        {"TopRight", ContentMode::TopRight}, {"BottomLeft", ContentMode::BottomLeft},
        {"BottomRight", ContentMode::BottomRight},
    };
    std::string name = layoutRequireString(value);
    for (const auto& [text, mode] : names) {
        if (name == text) return mode;
    }
    throw std::invalid_argument("unknown content mode \"" + name + "\"");
}

TextAlignment layoutAlignmentFromValue(const Value& value) {
    std::string name = layoutRequireString(value);
    if (name == "Left") return TextAlignment::Left;
    if (name == "Center") return TextAlignment::Center;
    if (name == "Right") return TextAlignment::Right;
    if (name == "Justified") return TextAlignment::Justified;
    throw std::invalid_argument("unknown alignment \"" + name + "\"");
}

// {"name": "Helvetica-Bold", "size": 17}, {"system": 17} or {"boldSystem": 17}.
Font layoutFontFromValue(const Value& value) {
    if (!value.isDictionary()) throw std::invalid_argument("a font is an object");
    // The keys are tried in a fixed order, so "system" wins over "boldSystem", and either wins
    // over "name" when an object holds more than one.
    if (const Value* size = value.find("system")) return Font::systemFont(layoutRequireNumber(*size));
    if (const Value* size = value.find("boldSystem")) return Font::boldSystemFont(layoutRequireNumber(*size));
    if (const Value* name = value.find("name")) {
        const Value* size = value.find("size");
        // Only the named form reads "size"; the system forms carry the size as their own value, so
        // {"system": 17} needs no second key.
        if (!size) throw std::invalid_argument("a named font has a size");
        return Font::named(layoutRequireString(*name), layoutRequireNumber(*size));
    }
    throw std::invalid_argument("a font has \"name\" and \"size\", \"system\" or \"boldSystem\"");
}

// An image of the main bundle by name; a name that finds none is an error.
std::shared_ptr<Image> layoutImageFromValue(const Value& value) {
    // JSON null stands for no image, which lets a layout pass a null image to the setter; it is
    // the one case that returns null, as a name without an image throws below.
    if (value.isNull()) return nullptr;
    std::string name = layoutRequireString(value);
    auto image = Image::named(name);
    if (!image) throw std::invalid_argument("no image \"" + name + "\"");
    return image;
}

// The length is checked before the elements are read, so the two index accesses stay in range.
Size layoutSizeFromValue(const Value& value) {
    if (!value.isArray() || value.asArray().size() != 2) throw std::invalid_argument("a size is [width, height]");
    return {layoutRequireNumber(value.asArray()[0]), layoutRequireNumber(value.asArray()[1])};
}

// The controls made by class name, with the properties a layout most often sets.
void layoutRegisterControls(LayoutRegistry& registry) {
    registry.factories["Label"] = [](const Rect& frame) { return Label::create(frame); };
    // A layout cannot choose the button type: the class name "Button" gives a Custom one.
    registry.factories["Button"] = [](const Rect& frame) { return Button::create(ButtonType::Custom, frame); };
    registry.factories["ImageView"] = [](const Rect& frame) { return ImageView::create(frame); };
    registry.factories["TextField"] = [](const Rect& frame) { return TextField::create(frame); };
    registry.factories["TextView"] = [](const Rect& frame) { return TextView::create(frame); };
    registry.factories["ScrollView"] = [](const Rect& frame) { return ScrollView::create(frame); };
    registry.factories["Switch"] = [](const Rect& frame) { return Switch::create(frame); };
    // The frame is ignored here and for ProgressView below, whose create calls are not given one;
    // LayoutBuilder::make sets the frame on the view after the factory returns.
    registry.factories["ActivityIndicatorView"] = [](const Rect&) { return ActivityIndicatorView::create(); };
    registry.factories["WebView"] = [](const Rect& frame) { return WebView::create(frame); };
    registry.factories["ProgressView"] = [](const Rect&) { return ProgressView::create(ProgressViewStyle::Default); };
    // Setters receive a plain View and cast it statically. That holds because apply finds a setter
    // only under a name in the view's own class chain, so a setter must be registered under the
    // class it casts to or one derived from it.
    registry.properties["ProgressView"]["progress"] = [](View& v, const Value& value) {
        static_cast<ProgressView&>(v).setProgress(layoutRequireNumber(value));
    };

    // The reference stays valid while further classes are registered, as std::map does not move
    // its elements on insertion.
    auto& label = registry.properties["Label"];
    label["text"] = [](View& v, const Value& value) { static_cast<Label&>(v).setText(layoutRequireString(value)); };
    label["textColor"] = [](View& v, const Value& value) { static_cast<Label&>(v).setTextColor(LayoutFile::colorFromValue(value)); };
    label["textAlignment"] = [](View& v, const Value& value) { static_cast<Label&>(v).setTextAlignment(layoutAlignmentFromValue(value)); };
    label["numberOfLines"] = [](View& v, const Value& value) {
        // The number is truncated towards zero, so 2.7 gives 2 lines; a fraction is not an error
        // here, unlike for "tag".
        static_cast<Label&>(v).setNumberOfLines(static_cast<int>(layoutRequireNumber(value)));
    };
    label["font"] = [](View& v, const Value& value) { static_cast<Label&>(v).setFont(layoutFontFromValue(value)); };

    auto& button = registry.properties["Button"];
    button["title"] = [](View& v, const Value& value) { static_cast<Button&>(v).setTitle(layoutRequireString(value)); };
    button["titleColor"] = [](View& v, const Value& value) { static_cast<Button&>(v).setTitleColor(LayoutFile::colorFromValue(value)); };
    button["image"] = [](View& v, const Value& value) { static_cast<Button&>(v).setImage(layoutImageFromValue(value)); };
    button["backgroundImage"] = [](View& v, const Value& value) {
        static_cast<Button&>(v).setBackgroundImage(layoutImageFromValue(value));
    };

    registry.properties["ImageView"]["image"] = [](View& v, const Value& value) {
        static_cast<ImageView&>(v).setImage(layoutImageFromValue(value));
    };

    auto& field = registry.properties["TextField"];
    field["text"] = [](View& v, const Value& value) { static_cast<TextField&>(v).setText(layoutRequireString(value)); };
    field["placeholder"] = [](View& v, const Value& value) { static_cast<TextField&>(v).setPlaceholder(layoutRequireString(value)); };
    field["secureTextEntry"] = [](View& v, const Value& value) { static_cast<TextField&>(v).setSecureTextEntry(layoutRequireBool(value)); };
    field["textColor"] = [](View& v, const Value& value) { static_cast<TextField&>(v).setTextColor(LayoutFile::colorFromValue(value)); };
    field["textAlignment"] = [](View& v, const Value& value) {
        static_cast<TextField&>(v).setTextAlignment(layoutAlignmentFromValue(value));
    };
    field["font"] = [](View& v, const Value& value) { static_cast<TextField&>(v).setFont(layoutFontFromValue(value)); };

    auto& textView = registry.properties["TextView"];
    textView["text"] = [](View& v, const Value& value) { static_cast<TextView&>(v).setText(layoutRequireString(value)); };
    textView["textColor"] = [](View& v, const Value& value) { static_cast<TextView&>(v).setTextColor(LayoutFile::colorFromValue(value)); };
    textView["font"] = [](View& v, const Value& value) { static_cast<TextView&>(v).setFont(layoutFontFromValue(value)); };
    textView["editable"] = [](View& v, const Value& value) { static_cast<TextView&>(v).setEditable(layoutRequireBool(value)); };

    auto& scroll = registry.properties["ScrollView"];
    scroll["contentSize"] = [](View& v, const Value& value) { static_cast<ScrollView&>(v).setContentSize(layoutSizeFromValue(value)); };
    scroll["pagingEnabled"] = [](View& v, const Value& value) { static_cast<ScrollView&>(v).setPagingEnabled(layoutRequireBool(value)); };
    scroll["scrollEnabled"] = [](View& v, const Value& value) { static_cast<ScrollView&>(v).setScrollEnabled(layoutRequireBool(value)); };

    registry.properties["Switch"]["on"] = [](View& v, const Value& value) { static_cast<Switch&>(v).setOn(layoutRequireBool(value)); };
}

BarStyle layoutBarStyleFromValue(const Value& value) {
    std::string name = layoutRequireString(value);
    if (name == "Default") return BarStyle::Default;
    if (name == "Black") return BarStyle::Black;
    throw std::invalid_argument("unknown bar style \"" + name + "\"");
}

// Setters under "View" apply to a view whose class chain includes that name, so a property common
// to views is registered once here rather than per class.
void layoutRegisterBuiltIns(LayoutRegistry& registry) {
    registry.factories["View"] = [](const Rect& frame) { return View::create(frame); };
    registry.factories["NavigationBar"] = [](const Rect& frame) { return NavigationBar::create(frame); };
    registry.factories["Toolbar"] = [](const Rect& frame) { return Toolbar::create(frame); };
    // The frame is not passed to create, so it is set afterwards. The cast gives the lambda the
    // View pointer type that a factory returns.
    registry.factories["ActionButtonView"] = [](const Rect& frame) {
        auto button = ActionButtonView::create({});
        button->setFrame(frame);
        return std::static_pointer_cast<View>(button);
    };

    auto& view = registry.properties["View"];
    view["backgroundColor"] = [](View& v, const Value& value) {
        // Null clears the colour by passing an empty optional; other values must be colours. Null
        // has this meaning only for this property and "tintColor": for "borderColor" it reaches
        // colorFromValue and is rejected as "not a colour".
        v.setBackgroundColor(value.isNull() ? std::nullopt : std::optional<Color>(LayoutFile::colorFromValue(value)));
    };
    view["tintColor"] = [](View& v, const Value& value) {
        v.setTintColor(value.isNull() ? std::nullopt : std::optional<Color>(LayoutFile::colorFromValue(value)));
    };
    view["alpha"] = [](View& v, const Value& value) { v.setAlpha(layoutRequireNumber(value)); };
    view["hidden"] = [](View& v, const Value& value) { v.setHidden(layoutRequireBool(value)); };
    view["opaque"] = [](View& v, const Value& value) { v.setOpaque(layoutRequireBool(value)); };
    view["tag"] = [](View& v, const Value& value) {
        // Checked here instead of through layoutRequireNumber so that a fractional tag is an error
        // rather than being cut to a whole number.
        if (!value.isInteger()) throw std::invalid_argument("an integer is expected");
        v.setTag(value.intValue());
    };
    view["clipsToBounds"] = [](View& v, const Value& value) { v.setClipsToBounds(layoutRequireBool(value)); };
    view["userInteractionEnabled"] = [](View& v, const Value& value) { v.setUserInteractionEnabled(layoutRequireBool(value)); };
    view["multipleTouchEnabled"] = [](View& v, const Value& value) { v.setMultipleTouchEnabled(layoutRequireBool(value)); };
    view["exclusiveTouch"] = [](View& v, const Value& value) { v.setExclusiveTouch(layoutRequireBool(value)); };
    view["autoresizingMask"] = [](View& v, const Value& value) { v.setAutoresizingMask(layoutAutoresizingFromValue(value)); };
    view["autoresizesSubviews"] = [](View& v, const Value& value) { v.setAutoresizesSubviews(layoutRequireBool(value)); };
    view["contentMode"] = [](View& v, const Value& value) { v.setContentMode(layoutContentModeFromValue(value)); };
    view["accessibilityIdentifier"] = [](View& v, const Value& value) { v.setAccessibilityIdentifier(layoutRequireString(value)); };
    view["accessibilityLabel"] = [](View& v, const Value& value) { v.setAccessibilityLabel(layoutRequireString(value)); };
    view["accessibilityHint"] = [](View& v, const Value& value) { v.setAccessibilityHint(layoutRequireString(value)); };
    view["accessibilityValue"] = [](View& v, const Value& value) { v.setAccessibilityValue(layoutRequireString(value)); };
    view["isAccessibilityElement"] = [](View& v, const Value& value) { v.setIsAccessibilityElement(layoutRequireBool(value)); };
    // The corner and border settings belong to the backing layer, not to View, so these three
    // setters go through v.layer().
    view["cornerRadius"] = [](View& v, const Value& value) { v.layer()->setCornerRadius(layoutRequireNumber(value)); };
    view["borderWidth"] = [](View& v, const Value& value) { v.layer()->setBorderWidth(layoutRequireNumber(value)); };
    view["borderColor"] = [](View& v, const Value& value) { v.layer()->setBorderColor(LayoutFile::colorFromValue(value)); };

    auto& bar = registry.properties["NavigationBar"];
    bar["barStyle"] = [](View& v, const Value& value) {
        static_cast<NavigationBar&>(v).setBarStyle(layoutBarStyleFromValue(value));
    };
    bar["barTintColor"] = [](View& v, const Value& value) {
        static_cast<NavigationBar&>(v).setBarTintColor(LayoutFile::colorFromValue(value));
    };
    bar["translucent"] = [](View& v, const Value& value) {
        static_cast<NavigationBar&>(v).setTranslucent(layoutRequireBool(value));
    };
    auto& toolbar = registry.properties["Toolbar"];
    toolbar["barStyle"] = [](View& v, const Value& value) { static_cast<Toolbar&>(v).setBarStyle(layoutBarStyleFromValue(value)); };
    toolbar["barTintColor"] = [](View& v, const Value& value) {
        static_cast<Toolbar&>(v).setBarTintColor(LayoutFile::colorFromValue(value));
    };
    toolbar["translucent"] = [](View& v, const Value& value) { static_cast<Toolbar&>(v).setTranslucent(layoutRequireBool(value)); };
    // Separate from "Button" in the controls: the setters cast to ActionButtonView, so the two
    // classes cannot share entries even for "title".
    auto& button = registry.properties["ActionButtonView"];
    button["title"] = [](View& v, const Value& value) {
        static_cast<ActionButtonView&>(v).setTitle(layoutRequireString(value));
    };
    button["enabled"] = [](View& v, const Value& value) {
        static_cast<ActionButtonView&>(v).setEnabled(layoutRequireBool(value));
    };
}

LayoutRegistry& layoutRegistry() {
    // Filled once, on first use, under the language's thread-safe initialisation of local statics.
    // Since registerViewClass and registerProperty also come through here, the built-in entries
    // exist before a caller's own are stored, and a caller's entry under the same name replaces
    // the built-in one.
    static LayoutRegistry registry = [] {
        LayoutRegistry r;
        // Both functions fill the registry they are handed. Calling layoutRegistry() from inside
        // them would re-enter this initialisation, which is undefined behaviour.
        layoutRegisterBuiltIns(r);
        layoutRegisterControls(r);
        return r;
    }();
    return registry;
}

// Builds the views of one file.
class LayoutBuilder {
public:
    // The source is used only as the prefix of error messages; it plays no part in finding files
    // or classes.
    explicit LayoutBuilder(std::string source) : source_(std::move(source)) {}

    // One map serves all trees built by this builder, so an outlet name must be unique across
    // "view" and the whole of "objects", not just within one tree. LayoutFile::parse moves it out
    // after the last build.
    std::map<std::string, std::shared_ptr<View>> outlets;

    // Builds one node and, by recursion, its subviews. The path grows with the depth, so an error
    // in the first child's frame reads "source: view.subviews[0].frame: ...". A failure throws out
    // of the whole build, and the views made so far are released with their shared pointers.
    std::shared_ptr<View> build(const Value& node, const std::string& path) {
        if (!node.isDictionary()) fail(path, "a view is an object");
        for (const auto& [key, value] : node.asDictionary()) {
            (void)value;
            // Unknown keys are errors, so a slip such as "subview" is reported instead of quietly
            // leaving out part of the screen. A new node key must be added to this test as well as
            // handled below.
            if (key != "class" && key != "frame" && key != "outlet" && key != "properties" && key != "subviews") {
                fail(path, "unknown key \"" + key + "\"");
            }
        }
        const Value& className = node["class"];
        if (!className.isString()) fail(path, "\"class\" names the view's class");
        // A node without "frame" keeps this default-constructed Rect, which make still passes to
        // setFrame.
        Rect frame;
        if (const Value* f = node.find("frame")) {
            // rectFromValue throws without a location; it is caught here because frames do not
            // pass through apply, which does this for properties.
            try {
                frame = LayoutFile::rectFromValue(*f);
            } catch (const std::exception& e) {
                fail(path + ".frame", e.what());
            }
        }
        auto view = make(*className.string(), frame, path);
        if (const Value* properties = node.find("properties")) {
            if (!properties->isDictionary()) fail(path + ".properties", "properties are an object");
            // Properties are set after the frame and before any subview is added, so a setter run
            // from here sees a view without the children listed in its node.
            for (const auto& [name, value] : properties->asDictionary()) apply(*view, name, value, path + ".properties." + name);
        }
        if (const Value* outlet = node.find("outlet")) {
            if (!outlet->isString() || outlet->string()->empty()) fail(path + ".outlet", "an outlet is a name");
            // emplace leaves an existing entry alone and reports false, so a repeated name is
            // caught without the first view being replaced.
            if (!outlets.emplace(*outlet->string(), view).second) fail(path + ".outlet", "outlet \"" + *outlet->string() + "\" used twice");
        }
        if (const Value* subviews = node.find("subviews")) {
            if (!subviews->isArray()) fail(path + ".subviews", "subviews are an array");
            std::size_t index = 0;
            for (const auto& child : subviews->asArray()) {
                // The child is complete, with its own subviews attached, before it joins its
                // parent. The array order is the order in which subviews are added.
                view->addSubview(build(child, path + ".subviews[" + std::to_string(index) + "]"));
                ++index;
            }
        }
        return view;
    }

    // Public because LayoutFile::parse reports errors of the document's root through it too. Being
    // noreturn, it lets callers go on after a failed check as if the check had passed, with no
    // return statement of their own.
    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw LayoutError(source_ + ": " + path + ": " + message);
    }

private:
    // Registered factories come first, and ClassRegistry is asked only when none has the name, so
    // a factory can take over a name that ClassRegistry also knows.
    std::shared_ptr<View> make(const std::string& className, const Rect& frame, const std::string& path) {
        auto& registry = layoutRegistry();
        if (auto it = registry.factories.find(className); it != registry.factories.end()) {
            auto view = it->second(frame);
            if (!view) fail(path, "class \"" + className + "\" made no view");
            // Set even though the factory was given the frame, since a factory may ignore it, as
            // the one for ActivityIndicatorView does.
            view->setFrame(frame);
            return view;
        }
        auto object = ClassRegistry::shared().create(className);
        // Casting a null object gives null as well, so one test covers both failures; the message
        // then tells an unknown class from one that exists but is not a View.
        auto view = std::dynamic_pointer_cast<View>(object);
        if (!view) fail(path, object ? "class \"" + className + "\" is not a view" : "unknown class \"" + className + "\"");
        view->setFrame(frame);
        return view;
    }

    void apply(View& view, const std::string& name, const Value& value, const std::string& path) {
        auto& registry = layoutRegistry();
        // The names come from the view itself, not from "class" in the file, so a factory
        // registered under a name of its own still gets the setters of the class it makes. The
        // first class in the chain that has the property handles it, and later ones are not tried.
        for (const auto& cls : view.classChain()) {
            auto classIt = registry.properties.find(cls);
            if (classIt == registry.properties.end()) continue;
            auto it = classIt->second.find(name);
            if (it == classIt->second.end()) continue;
            try {
                // The registry entry is called in place while the iterators are live; std::map
                // keeps them valid even if a setter registers further classes or properties.
                it->second(view, value);
            } catch (const LayoutError&) {
                // A setter may itself load a layout and fail with a LayoutError. It passes through
                // unchanged, so its own message is kept rather than wrapped in this property's
                // path; this handler must stay ahead of the general one.
                throw;
            } catch (const std::exception& e) {
                fail(path, e.what());
            }
            return;
        }
        fail(path, "\"" + view.className() + "\" has no property \"" + name + "\"");
    }

    std::string source_;
};

}  // namespace

// An existing factory of the same name is replaced. Views already built are not affected, because
// the registry is consulted only while building.
void LayoutFile::registerViewClass(std::string className, Factory factory) {
    layoutRegistry().factories[std::move(className)] = std::move(factory);
}

// The class entry is created if absent, so properties can be registered for a class that has no
// factory and is made through ClassRegistry.
void LayoutFile::registerProperty(std::string className, std::string property, PropertySetter setter) {
    layoutRegistry().properties[std::move(className)][std::move(property)] = std::move(setter);
}

// Asks the same two places as LayoutBuilder::make. A name known only to ClassRegistry counts here
// without a check that it makes a View; make does that check when it has the object.
bool LayoutFile::hasViewClass(std::string_view className) {
    auto& factories = layoutRegistry().factories;
    return factories.find(className) != factories.end() || ClassRegistry::shared().has(className);
}

LayoutFile LayoutFile::load(std::string_view name) { return load(name, Bundle::main()); }

LayoutFile LayoutFile::load(std::string_view name, const Bundle& bundle) {
    // Used for error messages and as the source name only; the bundle is asked for the bare name
    // and the extension separately. For "Main" messages begin with "Main.layout.json".
    std::string fileName = std::string(name) + ".layout.json";
    auto path = bundle.pathForResource(name, "layout.json");
    if (!path) throw LayoutError(fileName + ": no such layout in " + bundle.path().string());
    // Binary mode keeps the bytes as stored, with no newline translation, and these bytes become
    // the key of the document cache.
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw LayoutError(fileName + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), fileName);
}

namespace {

// The documents of layout texts already read, by their text: a screen makes the same layout's
// views many times (a table's section headers, one each), and reading the JSON was most of it.
// Keyed by the whole text, so a changed file is simply another text; at most a few hundred kept.
struct LayoutDocuments {
    std::mutex documentsMutex;  // guards byText
    std::unordered_map<std::string, std::shared_ptr<const Value>> byText;
};

// When the table already holds this many, it is emptied before the next text is added, so it never
// exceeds 256 entries. Texts still in use are then parsed again the next time they are asked for.
constexpr std::size_t kLayoutDocumentsMax = 256;

LayoutDocuments& layoutDocuments() {
    // Never destroyed: views may be made from layouts during static destruction.
    static LayoutDocuments* documents = new LayoutDocuments;
    return *documents;
}

// Returns the parsed document for a text, shared and const because many callers may read it at
// once. The source name appears only in the error and is not part of the key, so two files with
// equal text share one document.
std::shared_ptr<const Value> layoutDocument(std::string_view json, const std::string& sourceName) {
    auto& documents = layoutDocuments();
    std::string text(json);
    {
        // The lock covers the lookup alone, so a long parse does not hold up other threads. Two
        // threads may therefore parse the same new text at once, each getting an equal document of
        // its own.
        std::lock_guard lock(documents.documentsMutex);
        auto found = documents.byText.find(text);
        if (found != documents.byText.end()) return found->second;
    }
    std::shared_ptr<const Value> document;
    try {
        document = std::make_shared<const Value>(JsonSerialization::parse(json));
    } catch (const std::exception& e) {
        // Thrown before anything is stored, so a text that fails to parse is not remembered and
        // fails afresh each time.
        throw LayoutError(sourceName + ": not a layout: " + e.what());
    }
    std::lock_guard lock(documents.documentsMutex);
    // Clearing drops only the table's references: a build in progress holds its own shared_ptr and
    // keeps its document.
    if (documents.byText.size() >= kLayoutDocumentsMax) documents.byText.clear();
    // If another thread stored the same text meanwhile, emplace keeps that entry. The text is
    // moved only here, after its last use as a lookup key.
    documents.byText.emplace(std::move(text), document);
    return document;
}

}  // namespace

LayoutFile LayoutFile::parse(std::string_view json, std::string_view source) {
    std::string sourceName(source);
    // This pointer must live until the builder is done. The builder reads nodes by reference, and
    // a setter that loads another layout, or another thread, may empty the cache in the meantime.
    const std::shared_ptr<const Value> parsed = layoutDocument(json, sourceName);
    const Value& document = *parsed;
    LayoutBuilder builder(sourceName);
    // Checked before asDictionary is used, and before the key test, so a root that is an array or
    // a number gets a clear error.
    if (!document.isDictionary()) builder.fail("(root)", "a layout is an object");
    for (const auto& [key, value] : document.asDictionary()) {
        (void)value;
        if (key != "view" && key != "objects") builder.fail("(root)", "unknown key \"" + key + "\"");
    }
    LayoutFile layout;
    // "view" is built before "objects" wherever they stand in the file, so with an outlet name
    // used in both, the error points into "objects".
    if (const Value* view = document.find("view")) layout.rootView_ = builder.build(*view, "view");
    if (const Value* objects = document.find("objects")) {
        if (!objects->isArray()) builder.fail("objects", "objects are an array");
        std::size_t index = 0;
        for (const auto& node : objects->asArray()) {
            layout.topLevelViews_.push_back(builder.build(node, "objects[" + std::to_string(index) + "]"));
            ++index;
        }
    }
    // Looks at what was built, not at which keys are present: {"objects": []} has a valid key but
    // makes no view, and is rejected.
    if (!layout.rootView_ && layout.topLevelViews_.empty()) builder.fail("(root)", "a layout has a \"view\" or \"objects\"");
    // Done last, since builds above are still adding to the builder's map; moving it earlier would
    // lose later outlets.
    layout.outlets_ = std::move(builder.outlets);
    return layout;
}

// An unknown name gives null rather than an error, so callers must test the result.
std::shared_ptr<View> LayoutFile::outlet(const std::string& name) const {
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : it->second;
}

// Accepts "clear", a hex string, an array of 3 or 4 numbers, or an object with "white" and an
// optional "alpha". Alpha is 1 when left out. Failures are std::invalid_argument, to which the
// builder adds the path when the colour comes from a layout.
Color LayoutFile::colorFromValue(const Value& value) {
    if (value.isString()) {
        const std::string& text = *value.string();
        if (text == "clear") return Color::clear();
        if (text.size() == 7 || text.size() == 9) {
            if (text[0] != '#') throw std::invalid_argument("a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
            // Digits are checked first because std::stoi is lenient: it would read "1G" as 1 and
            // accept a sign or leading space.
            for (std::size_t i = 1; i < text.size(); ++i) {
                if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
                    throw std::invalid_argument("a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
                }
            }
            // Reads two hex digits and scales 0–255 to 0–1. "#FF8000" gives 1.0 at index 1,
            // 128/255 or about 0.502 at 3, and 0 at 5; "#FF800080" adds an alpha of about 0.502
            // from index 7.
            auto component = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
            return Color::rgb(component(1), component(3), component(5), text.size() == 9 ? component(7) : 1.0);
        }
        throw std::invalid_argument("a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (value.isArray()) {
        const auto& parts = value.asArray();
        if (parts.size() != 3 && parts.size() != 4) throw std::invalid_argument("a colour array has 3 or 4 numbers");
        // The last element is the default alpha, kept when the array has 3 numbers. The size test
        // above keeps the loop within these four. The numbers are passed on unscaled, so white is
        // [1, 1, 1], not [255, 255, 255].
        double c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < parts.size(); ++i) c[i] = layoutRequireNumber(parts[i]);
        return Color::rgb(c[0], c[1], c[2], c[3]);
    }
    if (value.isDictionary() && value.contains("white")) {
        double alpha = value.contains("alpha") ? layoutRequireNumber(value["alpha"]) : 1.0;
        return Color::white(layoutRequireNumber(value["white"]), alpha);
    }
    throw std::invalid_argument("not a colour");
}

// The order is origin, then size: [10, 20, 100, 44] is a rectangle at (10, 20), 100 wide and 44
// high. All four numbers are required; there is no short form.
Rect LayoutFile::rectFromValue(const Value& value) {
    if (!value.isArray() || value.asArray().size() != 4) throw std::invalid_argument("a frame is [x, y, width, height]");
    const auto& parts = value.asArray();
    return Rect(layoutRequireNumber(parts[0]), layoutRequireNumber(parts[1]), layoutRequireNumber(parts[2]),
                layoutRequireNumber(parts[3]));
}

}  // namespace platform::ui
