#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {
class Image;
}

class F2SegmentedControlImage;

// One accessibility element of a segment: its label, its frame on the screen and its traits.
struct KXSegmentedControlAccessibilityElement {
    std::string label;
    platform::ui::Rect frame;
    platform::ui::AccessibilityTraits traits = 0;
    bool operator==(const KXSegmentedControlAccessibilityElement&) const = default;
};

// A plain control keeping segment items and the selected one, turning touches into a selection
// and offering each segment to accessibility (the control itself is a container). A
// non-momentary control selects at touch-down, sends touch-down, and also value-changed when the
// touch changed the selection; a momentary one shows the segment pressed only while the finger
// stays in it and sends value-changed on a release there. Its accessibility identifier is
// "Segment" unless one is set.
class KXSegmentedControl : public platform::ui::Control {
public:
    using Item = std::variant<std::string, std::shared_ptr<platform::ui::Image>, std::shared_ptr<F2SegmentedControlImage>>;
    static constexpr std::uint32_t kNoSegment = 0x7FFFFFFF;

    explicit KXSegmentedControl(const platform::ui::Rect& frame = {});

    void clear();
    std::vector<Item>& items() { return m_items; }
    const std::vector<Item>& items() const { return m_items; }
    void setItems(std::vector<Item> items);
    std::uint32_t selectedSegment() const { return m_selectedSegment; }
    // Stored unchecked; no event.
    void setSelectedSegment(std::uint32_t segment);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }

    // The segment under a point of the control (equal-width segments); none outside it.
    std::uint32_t indexFromPoint(platform::ui::Point point) const;

    // A non-momentary control takes the touched segment before the control sends touch-down, so
    // that touch-down listeners read the new selection.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    bool beginTracking(const platform::ui::Touch& touch, const platform::ui::Event* event) override;
    bool continueTracking(const platform::ui::Touch& touch, const platform::ui::Event* event) override;
    void endTracking(const platform::ui::Touch* touch, const platform::ui::Event* event) override;
    void cancelTracking(const platform::ui::Event* event) override;

    bool isAccessibilityElementByDefault() const override { return false; }
    std::size_t accessibilityElementCount() const { return m_items.size(); }
    std::optional<KXSegmentedControlAccessibilityElement> accessibilityElementAtIndex(std::size_t index) const;
    // The segment an element given out by accessibilityElementAtIndex stands for (elements are
    // values: the one equal to it now), kNoSegment for any other.
    std::uint32_t indexOfAccessibilityElement(const KXSegmentedControlAccessibilityElement& element) const;
    // One element per segment, for the person's finger to find by title.
    std::vector<platform::ui::AccessibilityElement> accessibilityElements() const override;

protected:
    // After a touch selected a segment at touch-down.
    virtual void didSelectAtTouchDown() {}

private:
    std::vector<Item> m_items;
    std::uint32_t m_initialSelectedSegment = kNoSegment;
    // The selection before the touch being tracked, to tell whether the touch changed it.
    std::uint32_t m_selectedBeforeTouch = kNoSegment;
    std::uint32_t m_selectedSegment = kNoSegment;
    bool m_momentary = false;
};
