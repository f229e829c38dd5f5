#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2ThemeTextView;
class QuoteSecurityModel;
namespace platform::ui {
class Label;
}

// A security's name above its description, sized to the description's length (the description
// never scrolls inside the cell). Reuse identifier "Security detail cell".
class F2SecurityDetailCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Security detail cell";

    // initWithModel:width: the laid-out cell, filled from the model.
    static std::shared_ptr<F2SecurityDetailCell> create(const std::shared_ptr<QuoteSecurityModel>& model, double width);
    F2SecurityDetailCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // The name label shows `securityName`, the text view `securityDescription`.
    F2SecurityDetailCell& showModel(const QuoteSecurityModel& model);
    void setBackgroundColor(std::optional<Color> color) override;
    void layoutSubviews() override;

    // A view set here takes the place of the former one in the cell; the next showModel fills it
    // and the next layout sizes it.
    const std::shared_ptr<platform::ui::Label>& securityName() const { return securityName_; }
    void setSecurityName(std::shared_ptr<platform::ui::Label> label);
    // The description text view (`description` names the object's own description).
    const std::shared_ptr<F2ThemeTextView>& descriptionView() const { return description_; }
    void setDescriptionView(std::shared_ptr<F2ThemeTextView> view);

private:
    std::shared_ptr<platform::ui::Label> securityName_;
    std::shared_ptr<F2ThemeTextView> description_;
};
