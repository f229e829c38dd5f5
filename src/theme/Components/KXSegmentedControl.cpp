/*
 * Keeps a list of segment items and the selected index, and turns touches into selections. A touch
 * is mapped to an equal share of the width, then passes through the tracking methods. In normal
 * mode the selection is final at touch-down; in momentary mode it lasts only while the finger is
 * down, and the event is sent on release. Subclasses draw the segments and may react at
 * touch-down.
 */
#include "src/theme/Components/KXSegmentedControl.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Touch.h"
#include "src/theme/Components/F2SegmentedControlImage.h"

KXSegmentedControl::KXSegmentedControl(const platform::ui::Rect& frame) : Control(frame) {
    clear();
    setAccessibilityIdentifier("Segment");
}

// Also serves as the constructor's setup, so a cleared control is back in its starting state.
void KXSegmentedControl::clear() {
    m_items.clear();
    m_selectedSegment = kNoSegment;
    m_momentary = false;
    setOpaque(false);
    setBackgroundColor(platform::ui::Color::clear());
    setNeedsDisplay();
}

void KXSegmentedControl::setItems(std::vector<Item> items) {
    m_items = std::move(items);
    setNeedsDisplay();
}

void KXSegmentedControl::setSelectedSegment(std::uint32_t segment) {
    // Sends no event and checks no range; events come only from the tracking methods.
    m_selectedSegment = segment;
    setNeedsDisplay();
}

std::uint32_t KXSegmentedControl::indexFromPoint(platform::ui::Point point) const {
    // The test for an empty list also guards the division below.
    if (m_items.empty() || !bounds().contains(point)) return kNoSegment;
    double width = bounds().width() / static_cast<double>(m_items.size());
    // With 3 items over 300 points each share is 100, so x 250 gives index 2.
    return static_cast<std::uint32_t>(std::floor(point.x / width));
}

void KXSegmentedControl::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    if (isEnabled() && !isTracking() && !touches.empty()) {
        // Must be saved before the next line moves the selection, as beginTracking needs the old
        // value. The isTracking test keeps a second finger from overwriting it.
        m_selectedBeforeTouch = m_selectedSegment;
        if (!m_momentary) setSelectedSegment(indexFromPoint(touches.front()->locationIn(this)));
    }
    Control::touchesBegan(touches, event);
}

bool KXSegmentedControl::beginTracking(const platform::ui::Touch& touch, const platform::ui::Event*) {
    const std::uint32_t before = m_selectedBeforeTouch;
    m_initialSelectedSegment = indexFromPoint(touch.locationIn(this));
    setSelectedSegment(m_initialSelectedSegment);
    didSelectAtTouchDown();
    // Listeners of value-changed hear of a selection a touch changed (touch-down goes as usual).
    if (!m_momentary && m_selectedSegment != before && m_selectedSegment != kNoSegment) {
        sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    }
    return true;
}

bool KXSegmentedControl::continueTracking(const platform::ui::Touch& touch, const platform::ui::Event*) {
    // Returning false ends tracking, so dragging does not move a normal selection.
    if (!m_momentary) return false;
    std::uint32_t index = indexFromPoint(touch.locationIn(this));
    // Sliding off the first segment clears the highlight, and sliding back restores it.
    setSelectedSegment(index == m_initialSelectedSegment ? index : kNoSegment);
    return true;
}

void KXSegmentedControl::endTracking(const platform::ui::Touch* touch, const platform::ui::Event*) {
    if (!m_momentary) return;
    std::uint32_t index = touch ? indexFromPoint(touch->locationIn(this)) : kNoSegment;
    // Sent before the selection is cleared, so that listeners can still read which segment was
    // pressed. Releasing elsewhere, or ending without a touch, sends nothing.
    if (index != kNoSegment && index == m_initialSelectedSegment) sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    setSelectedSegment(kNoSegment);
}

void KXSegmentedControl::cancelTracking(const platform::ui::Event*) {
    if (m_momentary) setSelectedSegment(kNoSegment);
}

std::optional<KXSegmentedControlAccessibilityElement> KXSegmentedControl::accessibilityElementAtIndex(std::size_t index) const {
    if (index >= m_items.size()) return std::nullopt;
    // Built afresh at each call from the current items, bounds and selection. A null image leaves
    // the label empty.
    KXSegmentedControlAccessibilityElement element;
    const Item& item = m_items[index];
    if (const auto* title = std::get_if<std::string>(&item)) element.label = *title;
    if (const auto* image = std::get_if<std::shared_ptr<platform::ui::Image>>(&item); image && *image) {
        element.label = (*image)->accessibilityLabel();
    }
    if (const auto* image = std::get_if<std::shared_ptr<F2SegmentedControlImage>>(&item); image && *image) {
        element.label = (*image)->accessibilityLabel();
    }
    double width = bounds().width() / static_cast<double>(m_items.size());
    element.frame = convertRect({width * static_cast<double>(index), 0, width, bounds().height()}, nullptr);
    element.traits = platform::ui::accessibility_trait::kButton;
    if (index == m_selectedSegment) element.traits |= platform::ui::accessibility_trait::kSelected;
    return element;
}

std::uint32_t KXSegmentedControl::indexOfAccessibilityElement(const KXSegmentedControlAccessibilityElement& element) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Rebuilds the element for each index and returns the first that equals the given one.
        if (accessibilityElementAtIndex(i) == element) return static_cast<std::uint32_t>(i);
    }
    return kNoSegment;
}

std::vector<platform::ui::AccessibilityElement> KXSegmentedControl::accessibilityElements() const {
    std::vector<platform::ui::AccessibilityElement> elements;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto element = accessibilityElementAtIndex(i);
        // The index stays below the item count, so the optional holds a value here.
        elements.push_back({element->label, element->frame, element->traits, {}});
    }
    return elements;
}
