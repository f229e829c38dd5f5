#include "src/tables/F2TableView/F2TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/F2TableView/F2TableViewDataSourceProxy.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/tables/F2TableView/F2TableViewGrouped.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Color;
using platform::ui::TableViewStyle;

namespace {

bool tableIsPad() { return platform::Device::current().idiom() != platform::Device::Idiom::Phone; }

// Halves away from zero, as the pixel snapping of the margins wants.
double snapToPixels(double value) {
    double scale = platform::ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

std::shared_ptr<platform::ui::Image> groupedImage(const char* newName, const char* oldName, double oldCap) {
    bool newer = F2DeviceSystemMajorVersion() > 6;
    auto bundle = R2Ezo::bundle();
    auto image = bundle ? bundle->imageNamed(newer ? newName : oldName) : nullptr;
    if (!image) return nullptr;
    double cap = newer ? 5 : oldCap;
    return image->stretchable({cap, cap, cap, cap});
}

}  // namespace

std::shared_ptr<F2TableView> F2TableView::create(const platform::ui::Rect& frame, TableViewStyle style) {
    if (style == TableViewStyle::Grouped) return make<F2TableViewGrouped>(frame, style);
    return make<F2TableView>(frame, TableViewStyle::Plain);
}

F2TableView::F2TableView(const platform::ui::Rect& frame, TableViewStyle style) : platform::ui::TableView(frame, style) {
    setExclusiveTouch(true);
}

F2TableView::~F2TableView() = default;

void F2TableView::setup() {
    bool pad = tableIsPad();
    setSectionHeaderHeight(20);
    setDirectionalLockEnabled(true);
    cellBackgroundColor = pad ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor();
    cellEtchedColor = pad ? UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad() : UIColorF2Theme::F2tableViewHeaderColor();
    Color sectionColour = pad ? Color::white(0.1333) : UIColorF2Theme::F2tableViewHeaderColor();
    sectionHeaderBackgroundColor = sectionColour;
    sectionFooterBackgroundColor = sectionColour;
    sectionHeaderEtchedColor.reset();
    setSeparatorColor(Color::white(0.1));
    setBackgroundColor(cellBackgroundColor);
    setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::SingleLine);
    setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    hidesSeparatorBelowLastCell = true;
    setIndependantHighlightColorEnabled(false);
    if (F2DeviceSystemMajorVersion() > 6) {
        setSeparatorInset({0, 0, 0, 0});
        setSectionIndexColor(UIColorF2Theme::F2gray2());
        setSectionIndexBackgroundColor(Color::clear());
    }
    if (tableStyle() == 1) setupGrouped();
}

void F2TableView::setupGrouped() {
    setSectionHeaderHeight(10);
    setSectionFooterHeight(10);
    setTableHeaderView(nullptr);
    setTableFooterView(nullptr);
    auto theme = KXTheme::theme();
    Color general = theme ? theme->generalBackgroundColor() : Color::black();
    setBackgroundColor(general);
    sectionHeaderBackgroundColor = general;
    sectionFooterBackgroundColor = general;
    setSeparatorColor(UIColorF2Theme::F2black());
    setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    cellBackgroundColor = UIColorF2Theme::F2tableViewCellBackgroundColor();
    cellBackgroundColorSelected = UIColorF2Theme::F2blue4();
    cellBackgroundImage = groupedImage("cell_grouped_single.png", "old_cell_grouped_single.png", 8);
    cellBackgroundImageSelected = groupedImage("cell_grouped_single_selected.png", "old_cell_grouped_single_selected.png", 8);
    cellBackgroundImageTop = groupedImage("cell_grouped_top.png", "old_cell_grouped_top.png", 8);
    cellBackgroundImageSelectedTop = groupedImage("cell_grouped_top_selected.png", "old_cell_grouped_top_selected.png", 8);
    cellBackgroundImageMiddle = groupedImage("cell_grouped_middle.png", "old_cell_grouped_middle.png", 4);
    cellBackgroundImageSelectedMiddle = groupedImage("cell_grouped_middle_selected.png", "old_cell_grouped_middle_selected.png", 4);
    cellBackgroundImageBottom = groupedImage("cell_grouped_bottom.png", "old_cell_grouped_bottom.png", 8);
    cellBackgroundImageSelectedBottom = groupedImage("cell_grouped_bottom_selected.png", "old_cell_grouped_bottom_selected.png", 8);
    cellEtchedColor.reset();
    sectionHeaderEtchedColor.reset();
    setBackgroundView(nullptr);
}

void F2TableView::setDelegate(std::weak_ptr<platform::ui::TableViewDelegate> delegate) {
    auto wanted = delegate.lock();
    if (delegateProxy_) {
        auto served = delegateProxy_->delegate();
        if (served && served == wanted) return;
    }
    delegateProxy_ = wanted ? F2TableViewDelegateProxy::create(sharedAs<F2TableView>(), wanted) : nullptr;
    platform::ui::TableView::setDelegate(delegateProxy_);
}

void F2TableView::setDataSource(std::weak_ptr<platform::ui::TableViewDataSource> dataSource) {
    auto wanted = dataSource.lock();
    if (dataSourceProxy_) {
        auto served = dataSourceProxy_->dataSource();
        if (served && served == wanted) return;
    }
    dataSourceProxy_ = wanted ? F2TableViewDataSourceProxy::create(sharedAs<F2TableView>(), wanted) : nullptr;
    platform::ui::TableView::setDataSource(dataSourceProxy_);
}

void F2TableView::deselectRow(const platform::ui::IndexPath& indexPath, bool animated) {
    deselectingRow_ = indexPath;
    platform::ui::TableView::deselectRow(indexPath, animated);
    deselectingRow_.reset();
}

std::shared_ptr<platform::ui::View> F2TableView::hitTest(platform::ui::Point point, const platform::ui::Event* event) {
    auto hit = platform::ui::TableView::hitTest(point, event);
    if (hit || !expandTouchAreaToSuperview) return hit;
    auto super = superview();
    if (!super) return nullptr;
    platform::ui::Point inSuper = convertPoint(point, super.get());
    if (super->pointInside(inSuper, event)) return sharedAs<F2TableView>();
    return nullptr;
}

void F2TableView::setTableHeaderView(std::shared_ptr<platform::ui::View> view) {
    if (!view && tableStyle() == 1) {
        view = platform::ui::View::create({0, 0, bounds().width(), 1});
        view->setBackgroundColor(Color::clear());
    }
    platform::ui::TableView::setTableHeaderView(std::move(view));
}

void F2TableView::setTableFooterView(std::shared_ptr<platform::ui::View> view) {
    if (!view && tableStyle() == 1) {
        view = platform::ui::View::create({0, 0, bounds().width(), 1});
        view->setBackgroundColor(Color::clear());
    }
    platform::ui::TableView::setTableFooterView(std::move(view));
}

bool F2TableView::showsSeparatorBelowRow(const platform::ui::IndexPath& indexPath) {
    if (!platform::ui::TableView::showsSeparatorBelowRow(indexPath)) return false;
    if (tableStyle() != 0 || !hidesSeparatorBelowLastCell) return true;
    const std::size_t sections = numberOfSections();
    return !(indexPath.section() + 1 == sections && indexPath.row() + 1 == numberOfRows(indexPath.section()));
}

double F2TableView::cellLeftRightMargin() {
    if (tableStyle() != 1) return 0;
    double w = bounds().width();
    double m;
    if (w <= 20) {
        m = w - 10;
    } else if (w < 400) {
        m = 10;
    } else {
        m = std::clamp(0.06 * w, 31.0, 45.0);
    }
    if (F2DeviceSystemMajorVersion() > 6 && w < 390) {
        setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::SingleLine);
        m = 0;
    } else {
        setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    }
    return snapToPixels(m);
}

void F2TableView::setIndependantHighlightColorEnabled(bool enabled) {
    independantHighlight_ = enabled;
    setAllowsMultipleSelection(enabled);
    cellBackgroundColorHighlighted = UIColorF2Theme::F2blue4();
    if (enabled) {
        cellBackgroundColorSelected =
            tableIsPad() ? UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad() : UIColorF2Theme::F2tableViewHeaderColor();
    } else {
        cellBackgroundColorSelected = cellBackgroundColorHighlighted;
    }
}
