#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"

#include "src/foundation/logging/KXConsole.h"

namespace {

std::string describeAccessibilityElement(const platform::ui::AccessibilityElement& element) {
    return "<AccessibilityElement: label \"" + element.label + "\">";
}

}  // namespace

void F2AccessibilityUtil::applyLabel(platform::ui::View& view, const std::string& label) {
    view.setAccessibilityLabel(label);
}

void F2AccessibilityUtil::applyLabel(platform::ui::AccessibilityElement& element, const std::string& label) {
    element.label = label;
}

void F2AccessibilityUtil::applyValue(platform::ui::AccessibilityElement& element, const std::string& value) {
    element.value = value;
}

void F2AccessibilityUtil::applyIdentifier(platform::ui::AccessibilityElement& element, const std::string& identifier) {
    (void)identifier;
    KXLOG_WARN(KXConsoleCategory::FRAMEWORK,
               "Failed to call setAccessibilityIdentifier on object which does not implement accessibilityIdentifier; object: %s",
               describeAccessibilityElement(element).c_str());
}

void F2AccessibilityUtil::applyAddTraits(platform::ui::AccessibilityElement& element, platform::ui::AccessibilityTraits traits) {
    element.traits |= traits;
}

void F2AccessibilityUtil::applyFrame(platform::ui::View& view, const platform::ui::Rect& frame) {
    view.setAccessibilityFrame(frame);
}

void F2AccessibilityUtil::applyFrame(platform::ui::AccessibilityElement& element, const platform::ui::Rect& frame) {
    element.frame = frame;
}

void F2AccessibilityUtil::applyContainer(platform::ui::View& view, const std::shared_ptr<platform::ui::View>& container) {
    view.setAccessibilityContainer(container);
}

void F2AccessibilityUtil::applyContainer(platform::ui::AccessibilityElement& element,
                                         const std::shared_ptr<platform::ui::View>& container) {
    (void)container;
    KXLOG_WARN(KXConsoleCategory::FRAMEWORK,
               "Failed to call setAccessibilityContainer on object which does not implement accessibilityContainer; object: %s",
               describeAccessibilityElement(element).c_str());
}

void F2AccessibilityUtil::applyTo(platform::ui::View& view, const platform::ui::Rect& frame,
                                  const std::shared_ptr<platform::ui::View>& container) {
    applyFrame(view, frame);
    applyContainer(view, container);
}

void F2AccessibilityUtil::applyTo(platform::ui::AccessibilityElement& element, const platform::ui::Rect& frame,
                                  const std::shared_ptr<platform::ui::View>& container) {
    applyFrame(element, frame);
    applyContainer(element, container);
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

void F2AccessibilityUtil::applyTo(platform::ui::AccessibilityElement& element, const std::string& value,
                                  const std::string& label, const std::string& identifier,
                                  platform::ui::AccessibilityTraits traits) {
    applyValue(element, value);
    applyTo(element, label, identifier, traits);
}

void F2AccessibilityUtil::applyTo(platform::ui::View& view, const std::string& label, const std::string& identifier,
                                  platform::ui::AccessibilityTraits traits) {
    applyLabel(view, label);
    applyIdentifier(view, identifier);
    applyAddTraits(view, traits);
}

void F2AccessibilityUtil::applyTo(platform::ui::AccessibilityElement& element, const std::string& label,
                                  const std::string& identifier, platform::ui::AccessibilityTraits traits) {
    applyLabel(element, label);
    applyIdentifier(element, identifier);
    applyAddTraits(element, traits);
}

void F2AccessibilityUtil::applyLabelAndTraits(platform::ui::View& view, const std::string& label,
                                              platform::ui::AccessibilityTraits traits) {
    applyLabel(view, label);
    applyAddTraits(view, traits);
}

void F2AccessibilityUtil::applyLabelAndTraits(platform::ui::AccessibilityElement& element, const std::string& label,
                                              platform::ui::AccessibilityTraits traits) {
    applyLabel(element, label);
    applyAddTraits(element, traits);
}

void F2AccessibilityUtil::applyIdentifierAndTraits(platform::ui::View& view, const std::string& identifier,
                                                   platform::ui::AccessibilityTraits traits) {
    applyIdentifier(view, identifier);
    applyAddTraits(view, traits);
}

void F2AccessibilityUtil::applyIdentifierAndTraits(platform::ui::AccessibilityElement& element,
                                                   const std::string& identifier, platform::ui::AccessibilityTraits traits) {
    applyIdentifier(element, identifier);
    applyAddTraits(element, traits);
}

void F2AccessibilityUtil::markAsGroupingElement(platform::ui::View& view) {
    view.setIsAccessibilityElement(false);
    view.setShouldGroupAccessibilityChildren(true);
}

void F2AccessibilityUtil::markAsGroupingElement(platform::ui::AccessibilityElement& element) {
    element.isAccessibilityElement = false;
    element.shouldGroupAccessibilityChildren = true;
}

void F2AccessibilityUtil::markAsGroupingElement(platform::ui::View& view, const std::string& identifier) {
    markAsGroupingElement(view);
    applyIdentifier(view, identifier);
}

void F2AccessibilityUtil::markAsGroupingElement(platform::ui::AccessibilityElement& element, const std::string& identifier) {
    markAsGroupingElement(element);
    applyIdentifier(element, identifier);
}

void F2AccessibilityUtil::markAsTerminalElement(platform::ui::View& view) {
    view.setIsAccessibilityElement(true);
    view.setShouldGroupAccessibilityChildren(false);
}

void F2AccessibilityUtil::markAsTerminalElement(platform::ui::AccessibilityElement& element) {
    element.isAccessibilityElement = true;
    element.shouldGroupAccessibilityChildren = false;
}

void F2AccessibilityUtil::markAsTerminalElement(platform::ui::View& view, const std::string& label,
                                                platform::ui::AccessibilityTraits traits) {
    markAsTerminalElement(view);
    applyLabel(view, label);
    applyAddTraits(view, traits);
}

void F2AccessibilityUtil::markAsTerminalElement(platform::ui::AccessibilityElement& element, const std::string& label,
                                                platform::ui::AccessibilityTraits traits) {
    markAsTerminalElement(element);
    applyLabel(element, label);
    applyAddTraits(element, traits);
}

void F2AccessibilityUtil::prepareForReuse(platform::ui::View& view) {
    view.setAccessibilityValue({});
    view.setAccessibilityLabel({});
    view.setAccessibilityTraits(platform::ui::accessibility_trait::kNone);
    view.setAccessibilityIdentifier({});
    view.setAccessibilityContainer(nullptr);
}

void F2AccessibilityUtil::prepareForReuse(platform::ui::AccessibilityElement& element) {
    element.value.clear();
    element.label.clear();
    element.traits = platform::ui::accessibility_trait::kNone;
}
