#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

namespace platform::ui {
class Label;
}

// The base of the grid cells: a grey ground, a blue selected ground and a white title label; while
// `cellHighlightEnabled` a highlight reaches every highlightable subview of the content view.
// Subclasses build in `setup`, which runs once at creation.
class F2CollectionViewCell : public platform::ui::CollectionViewCell {
public:
    explicit F2CollectionViewCell(const platform::ui::Rect& frame = {});

    // Makes the cell and runs its setup (the way every subclass is made).
    template <class Cell>
    static std::shared_ptr<Cell> make(const platform::ui::Rect& frame = {}) {
        auto cell = std::make_shared<Cell>(frame);
        cell->collectionViewCellSetup();
        return cell;
    }

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
    bool cellHighlightEnabled() const { return cellHighlightEnabled_; }
    void setCellHighlightEnabled(bool enabled) { cellHighlightEnabled_ = enabled; }

    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;

protected:
    void collectionViewCellSetup();
    virtual void setup() {}

private:
    std::shared_ptr<platform::ui::Label> textLabel_;
    bool cellHighlightEnabled_ = true;
};
