#pragma once

#include <memory>
#include <string>

#include "src/datagrid/gridview/F2GridFrame.h"

namespace platform::ui {
class ImageView;
}

// A row of a grid section, with the separator line drawn under it while it is on screen.
class F2GridRow : public F2GridFrame {
public:
    F2GridRow() = default;
    explicit F2GridRow(const platform::ui::Rect& frame) : F2GridFrame(frame) {}
    F2GridRow(F2GridRow&&) noexcept = default;
    F2GridRow& operator=(F2GridRow&&) noexcept = default;

    const std::shared_ptr<platform::ui::ImageView>& separator() const { return separator_; }
    void setSeparator(std::shared_ptr<platform::ui::ImageView> separator) { separator_ = std::move(separator); }

    // Also makes this row the cell's row.
    void addCell(const std::shared_ptr<F2GridViewCell>& cell) override;

    // "Row: <identifier>", or "Row" when the cells give none.
    std::string accessibilityIdentifier() const override;
    // "(Row 3) w:... h:... x:... y:..."
    std::string description() const;

protected:
    bool isLinkedTo(const F2GridViewCell& cell) const override;
    void unlink(F2GridViewCell& cell) override;

private:
    std::shared_ptr<platform::ui::ImageView> separator_;
};
