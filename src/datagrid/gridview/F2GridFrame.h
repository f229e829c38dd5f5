#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "src/datagrid/gridview/F2AccessibilityProtocol.h"

class F2GridViewCell;

// One row or one column of a grid section: its rectangle in the grid's content coordinates, its
// number within the section and the cells that currently lie on it (owned, in the order added).
// Sections keep their frames by value in flat vectors; a frame's address is stable for the
// section's life, which is what cells point back to.
class F2GridFrame : public F2AccessibilityProtocol {
public:
    F2GridFrame() = default;
    explicit F2GridFrame(const platform::ui::Rect& frame) : frame_(frame) {}
    F2GridFrame(F2GridFrame&&) noexcept = default;
    F2GridFrame& operator=(F2GridFrame&&) noexcept = default;
    F2GridFrame(const F2GridFrame&) = delete;
    F2GridFrame& operator=(const F2GridFrame&) = delete;
    ~F2GridFrame() override = default;

    const platform::ui::Rect& frame() const { return frame_; }
    void setFrame(const platform::ui::Rect& frame) { frame_ = frame; }
    platform::ui::Point origin() const { return frame_.origin; }
    void setOrigin(platform::ui::Point origin) { frame_.origin = origin; }
    platform::ui::Size size() const { return frame_.size; }
    void setSize(platform::ui::Size size) { frame_.size = size; }
    double left() const { return frame_.origin.x; }
    void setLeft(double left) { frame_.origin.x = left; }
    double top() const { return frame_.origin.y; }
    void setTop(double top) { frame_.origin.y = top; }
    double width() const { return frame_.size.width; }
    void setWidth(double width) { frame_.size.width = width; }
    double height() const { return frame_.size.height; }
    void setHeight(double height) { frame_.size.height = height; }
    double right() const { return frame_.origin.x + frame_.size.width; }
    // Moves the frame so that it ends there; the size stays.
    void setRight(double right) { frame_.origin.x = right - frame_.size.width; }
    double bottom() const { return frame_.origin.y + frame_.size.height; }
    void setBottom(double bottom) { frame_.origin.y = bottom - frame_.size.height; }

    std::size_t number() const { return number_; }
    void setNumber(std::size_t number) { number_ = number; }

    const std::vector<std::shared_ptr<F2GridViewCell>>& cells() const { return cells_; }
    virtual void addCell(const std::shared_ptr<F2GridViewCell>& cell);
    // Nothing when the cell is not on this frame; else removes it and clears the cell's link to
    // this frame.
    virtual void removeCell(const std::shared_ptr<F2GridViewCell>& cell);

    // The cells, last added first.
    std::size_t accessibilityElementCount() const override { return cells_.size(); }
    F2AccessibilityItem accessibilityElementAtIndex(std::size_t index) override;
    std::optional<std::size_t> indexOfAccessibilityElement(const F2AccessibilityItem& element) const override;
    // The accessibility value of the last cell, or empty.
    std::string accessibilityIdentifier() const override;

protected:
    // Whether `cell` is linked to this frame (as its row or its column).
    virtual bool isLinkedTo(const F2GridViewCell& cell) const = 0;
    virtual void unlink(F2GridViewCell& cell) = 0;

private:
    platform::ui::Rect frame_;
    std::size_t number_ = 0;
    std::vector<std::shared_ptr<F2GridViewCell>> cells_;
};
