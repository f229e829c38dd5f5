#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"

void F2AccessibilityUtil::applyLabel(platform::ui::View& view, const std::string& label) {
    view.setAccessibilityLabel(label);
}

void F2AccessibilityUtil::applyValue(platform::ui::View& view, const std::string& value) {
    view.setAccessibilityValue(value);
}

void F2AccessibilityUtil::applyIdentifier(platform::ui::View& view, const std::string& identifier) {
    view.setAccessibilityIdentifier(identifier);
}

void F2AccessibilityUtil::applyAddTraits(platform::ui::View& view, platform::ui::AccessibilityTraits traits) {
    view.setAccessibilityTraits(view.accessibilityTraits() | traits);
}

void F2AccessibilityUtil::applyTo(platform::ui::View& view, const std::string& value, const std::string& label,
                                  const std::string& identifier, platform::ui::AccessibilityTraits traits) {
    applyValue(view, value);
    applyTo(view, label, identifier, traits);
}

void F2AccessibilityUtil::applyTo(platform::ui::View& view, const std::string& label, const std::string& identifier,
                                  platform::ui::AccessibilityTraits traits) {
    applyLabel(view, label);
    applyIdentifier(view, identifier);
    applyAddTraits(view, traits);
}

void F2AccessibilityUtil::markAsGroupingElement(platform::ui::View& view) {
    view.setIsAccessibilityElement(false);
    view.setShouldGroupAccessibilityChildren(true);
}

void F2AccessibilityUtil::markAsGroupingElement(platform::ui::View& view, const std::string& identifier) {
    markAsGroupingElement(view);
    applyIdentifier(view, identifier);
}

void F2AccessibilityUtil::markAsTerminalElement(platform::ui::View& view) {
    view.setIsAccessibilityElement(true);
    view.setShouldGroupAccessibilityChildren(false);
}

void F2AccessibilityUtil::markAsTerminalElement(platform::ui::View& view, const std::string& label,
                                                platform::ui::AccessibilityTraits traits) {
    markAsTerminalElement(view);
    applyLabel(view, label);
    applyAddTraits(view, traits);
}

void F2AccessibilityUtil::prepareForReuse(platform::ui::View& view) {
    view.setAccessibilityValue({});
    view.setAccessibilityLabel({});
    view.setAccessibilityTraits(platform::ui::accessibility_trait::kNone);
    view.setAccessibilityIdentifier({});
}
