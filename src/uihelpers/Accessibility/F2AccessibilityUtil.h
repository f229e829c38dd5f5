#pragma once

#include <optional>
#include <string>

#include "platform/ui/View.h"

// Sets the accessibility properties of a view in one call. Screens label grid cells, sections and
// headers with it.
class F2AccessibilityUtil {
public:
    F2AccessibilityUtil() = delete;

    static void applyLabel(platform::ui::View& view, const std::string& label);
    static void applyValue(platform::ui::View& view, const std::string& value);
    static void applyIdentifier(platform::ui::View& view, const std::string& identifier);
    // Adds to the traits the view has; never removes one.
    static void applyAddTraits(platform::ui::View& view, platform::ui::AccessibilityTraits traits);
    static void applyTo(platform::ui::View& view, const std::string& value, const std::string& label,
                        const std::string& identifier, platform::ui::AccessibilityTraits traits);
    static void applyTo(platform::ui::View& view, const std::string& label, const std::string& identifier,
                        platform::ui::AccessibilityTraits traits);

    // Not an element itself; groups its children.
    static void markAsGroupingElement(platform::ui::View& view);
    static void markAsGroupingElement(platform::ui::View& view, const std::string& identifier);
    // An element itself; does not group children.
    static void markAsTerminalElement(platform::ui::View& view);
    static void markAsTerminalElement(platform::ui::View& view, const std::string& label,
                                      platform::ui::AccessibilityTraits traits);

    // Clears what a reused cell carried: value, label, traits and identifier.
    static void prepareForReuse(platform::ui::View& view);
};
