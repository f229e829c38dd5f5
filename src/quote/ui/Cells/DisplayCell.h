#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

// A cell that shows one view filling its content view, without selection highlight.
class DisplayCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<DisplayCell> create(const platform::ui::Rect& frame, std::string reuseIdentifier);
    DisplayCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::View>& view() const { return view_; }
    void setView(const std::shared_ptr<platform::ui::View>& view);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> view_;
};
