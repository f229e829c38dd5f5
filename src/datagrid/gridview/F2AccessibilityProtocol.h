#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}
class F2AccessibilityProtocol;

// One element of a grid's accessibility tree: a view (a grid header, a section header, a cell) or
// a node of the grid that is no view (a section, a row, a column). A node is valid until the grid's
// next rebuild.
struct F2AccessibilityItem {
    std::shared_ptr<platform::ui::View> view;
    F2AccessibilityProtocol* node = nullptr;

    explicit operator bool() const { return view || node; }
    bool operator==(const F2AccessibilityItem& other) const { return view == other.view && node == other.node; }
};

// What the grid's sections and frames offer to assistive reading: they are no element themselves
// and group their children. The container link is non-owning.
class F2AccessibilityProtocol {
public:
    virtual ~F2AccessibilityProtocol() = default;

    virtual std::string accessibilityIdentifier() const = 0;
    virtual std::size_t accessibilityElementCount() const = 0;
    // An empty item past the end.
    virtual F2AccessibilityItem accessibilityElementAtIndex(std::size_t index) = 0;
    // None when the element is not one of this node's.
    virtual std::optional<std::size_t> indexOfAccessibilityElement(const F2AccessibilityItem& element) const = 0;

    bool isAccessibilityElement() const { return false; }
    bool shouldGroupAccessibilityChildren() const { return true; }

    // The containing element (a grid view, a section), or an empty item.
    F2AccessibilityItem accessibilityContainer() const;
    void setAccessibilityContainer(const F2AccessibilityItem& container);
    // In screen coordinates, as last handed out by the container.
    platform::ui::Rect accessibilityFrame() const { return accessibilityFrame_; }
    void setAccessibilityFrame(const platform::ui::Rect& frame) { accessibilityFrame_ = frame; }

private:
    std::weak_ptr<platform::ui::View> containerView_;
    F2AccessibilityProtocol* containerNode_ = nullptr;
    platform::ui::Rect accessibilityFrame_;
};
