#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

// Sets the accessibility properties of a view, or of an element a container offers in place of
// views, in one call. Screens label grid cells, sections and headers with it. A plain element has
// no identifier and no container link of its own (its container is the view offering it): setting
// either on one logs a warning and changes nothing.
class F2AccessibilityUtil {
public:
    F2AccessibilityUtil() = delete;

    static void applyLabel(platform::ui::View& view, const std::string& label);
    static void applyLabel(platform::ui::AccessibilityElement& element, const std::string& label);
    static void applyValue(platform::ui::View& view, const std::string& value);
    static void applyValue(platform::ui::AccessibilityElement& element, const std::string& value);
    static void applyIdentifier(platform::ui::View& view, const std::string& identifier);
    static void applyIdentifier(platform::ui::AccessibilityElement& element, const std::string& identifier);
    // Adds to the traits the object has; never removes one.
    static void applyAddTraits(platform::ui::View& view, platform::ui::AccessibilityTraits traits);
    static void applyAddTraits(platform::ui::AccessibilityElement& element, platform::ui::AccessibilityTraits traits);
    // In screen coordinates.
    static void applyFrame(platform::ui::View& view, const platform::ui::Rect& frame);
    static void applyFrame(platform::ui::AccessibilityElement& element, const platform::ui::Rect& frame);
    static void applyContainer(platform::ui::View& view, const std::shared_ptr<platform::ui::View>& container);
    static void applyContainer(platform::ui::AccessibilityElement& element, const std::shared_ptr<platform::ui::View>& container);

    static void applyTo(platform::ui::View& view, const std::string& value, const std::string& label,
                        const std::string& identifier, platform::ui::AccessibilityTraits traits);
    static void applyTo(platform::ui::AccessibilityElement& element, const std::string& value, const std::string& label,
                        const std::string& identifier, platform::ui::AccessibilityTraits traits);
    static void applyTo(platform::ui::View& view, const std::string& label, const std::string& identifier,
                        platform::ui::AccessibilityTraits traits);
    static void applyTo(platform::ui::AccessibilityElement& element, const std::string& label, const std::string& identifier,
                        platform::ui::AccessibilityTraits traits);
    // Label (or identifier), then traits.
    static void applyLabelAndTraits(platform::ui::View& view, const std::string& label,
                                    platform::ui::AccessibilityTraits traits);
    static void applyLabelAndTraits(platform::ui::AccessibilityElement& element, const std::string& label,
                                    platform::ui::AccessibilityTraits traits);
    static void applyIdentifierAndTraits(platform::ui::View& view, const std::string& identifier,
                                         platform::ui::AccessibilityTraits traits);
    static void applyIdentifierAndTraits(platform::ui::AccessibilityElement& element, const std::string& identifier,
                                         platform::ui::AccessibilityTraits traits);
    // Frame, then container.
    static void applyTo(platform::ui::View& view, const platform::ui::Rect& frame,
                        const std::shared_ptr<platform::ui::View>& container);
    static void applyTo(platform::ui::AccessibilityElement& element, const platform::ui::Rect& frame,
                        const std::shared_ptr<platform::ui::View>& container);

    // Not an element itself; groups its children.
    static void markAsGroupingElement(platform::ui::View& view);
    static void markAsGroupingElement(platform::ui::AccessibilityElement& element);
    static void markAsGroupingElement(platform::ui::View& view, const std::string& identifier);
    static void markAsGroupingElement(platform::ui::AccessibilityElement& element, const std::string& identifier);
    // An element itself; does not group children.
    static void markAsTerminalElement(platform::ui::View& view);
    static void markAsTerminalElement(platform::ui::AccessibilityElement& element);
    static void markAsTerminalElement(platform::ui::View& view, const std::string& label,
                                      platform::ui::AccessibilityTraits traits);
    static void markAsTerminalElement(platform::ui::AccessibilityElement& element, const std::string& label,
                                      platform::ui::AccessibilityTraits traits);

    // Clears what a reused cell carried: value, label, traits, identifier and container.
    static void prepareForReuse(platform::ui::View& view);
    static void prepareForReuse(platform::ui::AccessibilityElement& element);
};
