#pragma once

#include <memory>
#include <string>

#include "src/datagrid/gridview/F2GridViewCell.h"

namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

// One support contact: the country or region in the text label, its number right-aligned in
// blue on a phone (where a tap offers the call) and amber elsewhere (inert), a thin etched line
// along the top.
class F2CustomerSupportGridCell : public F2GridViewCell {
public:
    static std::string reuseIndentifier() { return "supportCell"; }
    static std::shared_ptr<F2CustomerSupportGridCell> cell() { return makeCell<F2CustomerSupportGridCell>(); }
    static std::shared_ptr<F2CustomerSupportGridCell> cellWithFrame(const platform::ui::Rect& frame) {
        return makeCell<F2CustomerSupportGridCell>(frame);
    }

    using F2GridViewCell::F2GridViewCell;

    const std::shared_ptr<platform::ui::Label>& numberLabel() const { return numberLabel_; }
    const std::shared_ptr<platform::ui::View>& etchedLine() const { return etchedLine_; }
    // Shows a contact; empty texts make the cell blank.
    void setContact(const std::string& name, const std::string& number);

    using F2GridViewCell::setHighlighted;
    void setHighlighted(bool highlighted, bool animated) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void setUp() override;

private:
    std::shared_ptr<platform::ui::Label> numberLabel_;
    std::shared_ptr<platform::ui::View> etchedLine_;
};
