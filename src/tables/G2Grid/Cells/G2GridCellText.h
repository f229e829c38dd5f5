/*
 * Declares the cell class that keeps one string and the label showing it, along with a row number,
 * a column number and an identifier. The inline setters for the numbers and the identifier only
 * store their value, whereas text, colour, alignment, highlight and selection go through methods
 * defined out of line.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextLayout.h"
#include "src/tables/G2Grid/Cells/G2GridCell.h"

namespace platform::ui {
// A forward declaration is enough here because shared_ptr can hold an incomplete type; code that
// calls the label needs its full header.
class Label;
}

// A grid cell showing one text in a label inset 5 points on each side. Its highlighted look (the
// label's highlighted colour, an opaque selection background) follows the selected state.
class G2GridCellText : public G2GridCell {
public:
    explicit G2GridCellText(const platform::ui::Rect& frame = {});
    ~G2GridCellText() override;

    std::uint32_t rowNumber() const { return rowNumber_; }
    // Stores the number and moves nothing; description() reports it.
    void setRowNumber(std::uint32_t row) { rowNumber_ = row; }
    std::uint32_t columnNumber() const { return columnNumber_; }
    void setColumnNumber(std::uint32_t column) { columnNumber_ = column; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& identifierText() const { return identifier_; }
    void setIdentifierText(std::string identifier) { identifier_ = std::move(identifier); }
    std::optional<Color> selectionColor() const;
    void setSelectionColor(std::optional<Color> color);
    platform::ui::TextAlignment contentAlignment() const;
    void setContentAlignment(platform::ui::TextAlignment alignment);

    void setHighlighted(bool highlighted) override;
    void setHighlighted(bool highlighted, bool animated);
    void setSelected(bool selected) override;
    void setSelected(bool selected, bool animated);

    virtual void reinitializeCell();
    void prepareForReuse() override;
    void layoutSubviews() override;
    // "cell: %u %u" (row number, column number).
    std::string description() const override;
    std::string accessibilityLabel() const override;

private:
    // Both numbers start at 0, so a cell that was never numbered reads the same as one at row 0,
    // column 0.
    std::uint32_t rowNumber_ = 0;
    std::uint32_t columnNumber_ = 0;
    std::shared_ptr<platform::ui::Label> textLabel_;
    std::string text_;
    bool hasText_ = false;
    std::string identifier_;
};
