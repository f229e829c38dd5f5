#pragma once

#include "src/tables/F2TableView/F2TableView.h"

// A themed table that may be turned a quarter to scroll sideways: with `orientation` 1 its cells
// turn their content view as they are attached.
class F2RotatingTableView : public F2TableView {
public:
    static std::shared_ptr<F2RotatingTableView> create(const platform::ui::Rect& frame = {},
                                                       platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);
    using F2TableView::F2TableView;

    void setup() override;
    // Turned, a section reload reloads everything.
    void reloadSections(const std::vector<std::size_t>& sections,
                        platform::ui::TableViewRowAnimation animation = platform::ui::TableViewRowAnimation::Automatic) override;
    // Turned, section headers become 20-point strips beside their section's first visible row.
    void layoutSubviews() override;

    int orientation = 0;
};
