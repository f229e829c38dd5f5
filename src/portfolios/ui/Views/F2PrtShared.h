#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class TableViewCell;
class View;
}

// Plain table views in the portfolio look: a section header (amber on black) and a title cell
// (white on gray). The portfolio screens draw grids and do not use them.
class F2PrtShared {
public:
    static constexpr float kTableHeaderViewHeight = 22;
    static constexpr double kHeaderLabelInset = 12;
    static constexpr const char* kReuseIdentifier = "PRT";

    static float tableHeaderViewHeight() { return kTableHeaderViewHeight; }
    static std::string tableReuseIdentifier() { return kReuseIdentifier; }
    static std::shared_ptr<platform::ui::View> tableHeaderViewWithTitle(const std::string& title, const platform::ui::Rect& frame);
    static void setupTableViewCell(platform::ui::TableViewCell& cell, const std::string& title);
    static std::shared_ptr<platform::ui::TableViewCell> tableViewCellWithTitle(const std::string& title);
};
