#include "src/tables/F2TableView/F2RotatingTableView.h"

#include <cmath>

#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"

std::shared_ptr<F2RotatingTableView> F2RotatingTableView::create(const platform::ui::Rect& frame, platform::ui::TableViewStyle style) {
    return make<F2RotatingTableView>(frame, style);
}

void F2RotatingTableView::setup() {
    F2TableView::setup();
    orientation = 0;
}

void F2RotatingTableView::reloadSections(const std::vector<std::size_t>& sections, platform::ui::TableViewRowAnimation animation) {
    if (orientation == 0) {
        F2TableView::reloadSections(sections, animation);
    } else {
        reloadData();
    }
}

namespace {

// A turned header as a strip 20 points wide: its bounds run along the strip's length.
void placeStrip(platform::ui::View& header, double x, double top, double length) {
    header.setBounds({0, 0, length, 20});
    header.setCenter({x + 10, top + length / 2});
}

}  // namespace

void F2RotatingTableView::layoutSubviews() {
    F2TableView::layoutSubviews();
    std::shared_ptr<platform::ui::View> previous;
    std::optional<std::size_t> lastSection;
    double y = contentOffset().y;
    for (const auto& visible : visibleCells()) {
        auto cell = std::dynamic_pointer_cast<F2TableViewCell>(visible);
        if (!cell || !cell->f2IndexPath()) continue;
        std::size_t section = cell->f2IndexPath()->section();
        if (lastSection == section) continue;
        lastSection = section;
        for (const auto& subview : subviews()) {
            auto header = std::dynamic_pointer_cast<F2TableViewSectionHeader>(subview);
            if (!header || header->section() != section) continue;
            if (orientation == 0) {
                header->setTransform(platform::ui::AffineTransform::identity());
                continue;
            }
            platform::ui::Rect cf = cell->frame();
            header->setTransform(platform::ui::AffineTransform::rotation(M_PI / 2));
            double top = cf.y() < y ? y : cf.y();
            placeStrip(*header, cf.width() - 20, top, cf.height());
            if (cf.y() >= y && previous && previous->frame().maxY() > cf.y()) {
                platform::ui::Rect pf = previous->frame();
                placeStrip(*previous, pf.x(), pf.y(), cf.y() - pf.y());
            }
            previous = header;
        }
    }
}
