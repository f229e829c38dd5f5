#include "src/salesstats/ui/ViewControllers/F2ZI21ViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/salesstats/Model/F2ZI21Data.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21GridView.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21GridViewCell.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/Components/F2Separator.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Stepper/F2Stepper.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"

using namespace platform::ui;

namespace {

constexpr double kSegmentHeight = 30;
constexpr double kSegmentGap = 15;
constexpr double kStepperHeight = 40;
constexpr double kNetTotalHeight = 30;
// The net-total line's text keeps off the screen's edges; the band behind it is the view's own.
constexpr double kNetTotalMargin = 10;
// The period's two dates fit the 200-point label on every device.
constexpr double kPeriodFontSize = 14;

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

Font securityFont() {
    const auto theme = KXTheme::theme();
    if (theme) {
        if (auto font = theme->fontForCellStyleSecurity()) return *font;
    }
    return Font::boldSystemFont(14);
}

// `month` from 0.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 1 && leap ? 29 : kDays[month];
}

std::string valueOf(const std::map<std::string, std::string>& pairs, const std::string& key) {
    const auto it = pairs.find(key);
    return it == pairs.end() ? std::string() : it->second;
}

}  // namespace

F2ZI21ViewController::F2ZI21ViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2SettingsStore> settingsStore,
                                           std::int32_t offset)
    : F2ViewController(userContext), m_settingsStore(std::move(settingsStore)), m_dateOffset(offset) {
    F2ViewController::setTitle("ZI21");
    setSettingsAppName(kF2AppNameZI21);
}

F2ZI21ViewController::~F2ZI21ViewController() = default;

void F2ZI21ViewController::setUp() {
    const auto item = stackItem();
    if (!item) return;
    item->setHidesMasterView(true);
    std::weak_ptr<F2ZI21ViewController> weak = sharedAs<F2ZI21ViewController>();
    auto history = F2ActionItemF2Toolbar::historyItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->returnToNowButtonPressed();
    });
    item->setToolbarItems(F2AppStackItem::BarItems{BarButtonItem::createWithCustomView(history)});
}

// --- Columns.

const std::map<std::string, std::string>& F2ZI21ViewController::compactColumnNames() {
    static const std::map<std::string, std::string> names = {
        {"GlobalRegionCode", "AREA"}, {"GlobalRegionId", "RegId"}, {"OrderNumber", "Ord No"},   {"SalesRep", "Rep"},
        {"SalesRegion", "Reg"},       {"CustomerName", "Customer Name"}, {"City", "City"},      {"Country", "Ctry"},
        {"SalesRegionCode", "Reg"},   {"SalesTeam", "Tm"},        {"NewAddCount", "Nw/Ad"},     {"CancelNewAddCount", "CN/Ad"},
        {"NewCount", "New"},          {"NewCancelCount", "CNw"},  {"AddCount", "Add"},          {"AddCancelCount", "CAd"},
        {"RemoveCount", "Rem"},       {"RemoveCancelCount", "CRm"}, {"ReloAddCount", "RlAd"},   {"ReloRemoveCount", "RlRm"},
        {"NetCount", "Net"},          {"NetPercent", "N%"},       {"GrossCount", "Gross"},
    };
    return names;
}

const std::map<std::string, std::string>& F2ZI21ViewController::detailColumnNames() {
    static const std::map<std::string, std::string> names = {
        {"GlobalRegionCode", "AREA"}, {"GlobalRegionId", "RegId"}, {"OrderNumber", "Order No"}, {"SalesRep", "Rep"},
        {"SalesRegion", "Reg"},       {"CustomerName", "Customer Name"}, {"City", "City"},      {"Country", "Ctry"},
        {"SalesRegionCode", "Reg"},   {"SalesTeam", "Tm"},        {"NewCount", "New"},          {"NewCancelCount", "Can New"},
        {"AddCount", "Add"},          {"AddCancelCount", "Can Add"}, {"RemoveCount", "Rem"},    {"RemoveCancelCount", "Can Rem"},
        {"ReloAddCount", "Rel-Add"},  {"ReloRemoveCount", "Rel-Rem"}, {"NetCount", "Net"},     {"NetPercent", "Net %"},
        {"GrossCount", "Gross S"},
    };
    return names;
}

std::string F2ZI21ViewController::columnTitle(const std::string& key) const {
    const auto& names = m_tableData && !m_tableData->summary ? detailColumnNames() : compactColumnNames();
    const auto it = names.find(key);
    return it == names.end() ? key : it->second;
}

bool F2ZI21ViewController::isLeftAligned(const std::string& key) {
    static const char* const kLeft[] = {"GlobalRegionCode", "OrderNumber", "SalesRep", "SalesRegion", "CustomerName",
                                        "City", "Country", "SalesRegionCode", "SalesTeam"};
    return std::any_of(std::begin(kLeft), std::end(kLeft), [&](const char* left) { return key == left; });
}

std::string F2ZI21ViewController::formatUtcDay(platform::Date date) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = static_cast<std::time_t>(std::floor(date.secondsSince1970));
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d %04d", kMonths[parts.tm_mon], parts.tm_mday, parts.tm_year + 1900);
    return text;
}

std::string F2ZI21ViewController::textForCell(const F2ZI21TableData& table, std::size_t row, std::size_t column, bool summaryTitles) {
    if (column >= table.columns.size()) return {};
    const std::string& key = table.columns[column];
    if (row == 0) {
        const auto& names = summaryTitles ? compactColumnNames() : detailColumnNames();
        const auto it = names.find(key);
        return it == names.end() ? key : it->second;
    }
    if (row <= table.regionData.size()) return valueOf(table.regionData[row - 1]->dataPairs, key);
    if (column == 0) return "TOTAL";
    return table.totalsData ? valueOf(table.totalsData->dataPairs, key) : std::string();
}

// --- The period.

std::string F2ZI21ViewController::getDateType() const {
    if (m_settingsStore) {
        const auto value = m_settingsStore->enumerationForSettingKey(kPeriodKey);
        if (value.isString() && !value.stringValue().empty()) return value.stringValue();
    }
    return F2ZI21Request::monthType();
}

bool F2ZI21ViewController::getApplyCancelsSetting() const {
    return m_settingsStore && m_settingsStore->boolForSettingKey(kApplyCancelsKey);
}

platform::Date F2ZI21ViewController::getStartDate() const {
    const platform::Date now = platform::Date::now();
    // Steps in the device's calendar: whole days for weeks (the same wall-clock time across a
    // change of summer time), months with the day kept where the new month has it and its last
    // day otherwise, so that a step from the 31st never lands back in the month it left.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(now.secondsSince1970));
    std::tm parts{};
    if (!localtime_r(&seconds, &parts)) return now;
    if (getDateType() == F2ZI21Request::weekType()) {
        parts.tm_mday += 7 * m_dateOffset;
    } else {
        const int months = parts.tm_year * 12 + parts.tm_mon + m_dateOffset;
        parts.tm_year = months >= 0 ? months / 12 : -((11 - months) / 12);
        parts.tm_mon = months - parts.tm_year * 12;
        parts.tm_mday = std::min(parts.tm_mday, daysInMonth(parts.tm_year + 1900, parts.tm_mon));
    }
    parts.tm_isdst = -1;
    const std::time_t moved = std::mktime(&parts);
    return moved == static_cast<std::time_t>(-1) ? now : platform::Date{static_cast<double>(moved)};
}

void F2ZI21ViewController::left() {
    --m_dateOffset;
    updateStepperButtons();
    requestData();
}

void F2ZI21ViewController::right() {
    if (m_dateOffset >= 0) return;
    ++m_dateOffset;
    updateStepperButtons();
    requestData();
}

void F2ZI21ViewController::selectPeriodSegment(std::uint32_t segment) {
    if (m_settingsStore)
        m_settingsStore->setEnumerationForSettingKey(platform::Value(segment == 0 ? F2ZI21Request::weekType() : F2ZI21Request::monthType()),
                                                     kPeriodKey);
    if (m_segmentedControl) m_segmentedControl->setSelectedSegment(segment == 0 ? 0 : 1);
    reset();
    requestData();
}

void F2ZI21ViewController::returnToNowButtonPressed() {
    reset();
    requestData();
}

void F2ZI21ViewController::reset() {
    m_dateOffset = 0;
    updateNavButtons();
    updateStepperButtons();
}

void F2ZI21ViewController::updateStepperButtons() {
    if (!m_stepper) return;
    m_stepper->setLeftButtonEnabled(true);
    m_stepper->setRightButtonEnabled(isRightStepEnabled());
}

bool F2ZI21ViewController::canDrill() const { return isPad() || !isPhoneLandscape(Screen::main().statusBarOrientation()); }

bool F2ZI21ViewController::isPhoneLandscape(InterfaceOrientation orientation) { return !isPad() && isLandscape(orientation); }

std::string F2ZI21ViewController::getInfoLabel() const {
    std::string net = "NA";
    if (m_tableData && m_tableData->totalsData) {
        const auto it = m_tableData->totalsData->dataPairs.find("NetCount");
        if (it != m_tableData->totalsData->dataPairs.end()) net = it->second;
    }
    std::string text = "Total: " + net;
    if (m_tableData && m_tableData->applyCancels) text += " (Cancels Applied)";
    return text;
}

// --- Requests and replies.

void F2ZI21ViewController::requestData() {
    if (m_stepper) {
        auto label = Label::create(Rect{0, 0, 200, 30});
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        label->setTextColor(Color::whiteColor());
        label->setFont(Font::systemFont(kPeriodFontSize));
        label->setText("Loading " + formatUtcDay(F2ZI21Request::requestDateForDate(getStartDate(), getDateType())));
        label->setAccessibilityIdentifier("Period");
        m_stepper->setCurrentView(label);
    }
    m_request = doRequestData(std::weak_ptr<F2ZI21RequestDelegate>(sharedAs<F2ZI21ViewController>()));
}

void F2ZI21ViewController::response(const std::shared_ptr<F2TransactionResponse>& response, const std::shared_ptr<F2ZI21TableData>& tableData) {
    if (!response || !tableData || !m_request || response->request() != std::static_pointer_cast<F2TransactionRequest>(m_request)) return;
    m_tableData = tableData;
    if (m_stepper) {
        auto label = Label::create(Rect{0, 0, 200, 30});
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        label->setTextColor(response->isFromCache() ? UIColorF2Theme::F2gray5() : Color::whiteColor());
        label->setFont(Font::systemFont(kPeriodFontSize));
        label->setText(tableData->startDate && tableData->endDate
                           ? formatUtcDay(*tableData->startDate) + " to " + formatUtcDay(*tableData->endDate)
                           : std::string());
        label->setAccessibilityIdentifier("Period");
        m_stepper->setCurrentView(label);
    }
    if (m_netTotalLabel) m_netTotalLabel->setText(getInfoLabel());
    if (tableData->dateLoaded) {
        if (const auto item = stackItem()) item->setTimestamp(*tableData->dateLoaded);
    }
    m_columnWidths = columnWidths(*tableData);
    if (m_regionGrid) m_regionGrid->reloadData();
    updateNavButtons();
    updateStepperButtons();
}

void F2ZI21ViewController::error(std::int32_t, const std::string& message) {
    auto alert = F2AlertView::create("Error", message);
    alert->addButtonWithTitle("OK", [] {});
    alert->show();
}

std::vector<double> F2ZI21ViewController::columnWidths(const F2ZI21TableData& table) {
    std::vector<double> widths;
    const Font header = securityFont();
    const Font value = KXTableGridCell::defaultLabelFont();
    const std::size_t rows = table.regionData.size() + 2;
    widths.reserve(table.columns.size());
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        double widest = 0;
        for (std::size_t row = 0; row < rows; ++row) {
            const bool securityCell = row == 0 || column == 0;
            widest = std::max(widest, F2ZI21GridViewCell::widthForText(textForCell(table, row, column, table.summary), securityCell ? header : value));
        }
        widths.push_back(std::min(kMaxColumnWidth, widest * kColumnWidthFactor));
    }
    return widths;
}

// --- The grid.

std::size_t F2ZI21ViewController::numberOfRowsForGridView(F2GridView&, std::size_t) {
    return m_tableData ? m_tableData->regionData.size() + 2 : 0;
}

std::size_t F2ZI21ViewController::numberOfColumnsForGridView(F2GridView&, std::size_t) {
    return m_tableData ? m_tableData->columns.size() : 0;
}

std::shared_ptr<F2GridViewCell> F2ZI21ViewController::cellForRow(F2GridView&, std::size_t row, std::size_t column, std::size_t) {
    if (!m_tableData || column >= m_tableData->columns.size()) return F2GridViewCell::cell();
    const std::string& key = m_tableData->columns[column];
    const std::string text = textForCell(*m_tableData, row, column, m_tableData->summary);
    const std::size_t totalsRow = m_tableData->regionData.size() + 1;
    const bool securityCell = row == 0 || column == 0;
    const Color background = row == 0 ? UIColorF2Theme::F2gray6() : UIColorF2Theme::F2gray1();
    auto cell = F2ZI21GridViewCell::makeGridViewCell(text, securityCell ? securityFont() : KXTableGridCell::defaultLabelFont(), background,
                                                     background);
    Color textColor = Color::whiteColor();
    if (row != 0 && row != totalsRow && column != 0) textColor = key == "NetPercent" ? UIColorF2Theme::F2green() : UIColorF2Theme::F2amber();
    cell->textLabel()->setTextColor(textColor);
    const TextAlignment alignment = isLeftAligned(key) ? TextAlignment::Left : TextAlignment::Right;
    cell->setContentAlignment(alignment);
    cell->textLabel()->setTextAlignment(alignment);
    cell->setCellBorderColor(UIColorF2Theme::F2gray6());
    cell->setCellBorderWidth(0.5);
    if (row == 0) {
        F2AccessibilityUtil::applyAddTraits(*cell, accessibility_trait::kHeader);
    } else if (row != totalsRow) {
        F2AccessibilityUtil::applyAddTraits(*cell, accessibility_trait::kLink);
        if (column != 0) {
            F2AccessibilityUtil::applyLabel(*cell, key);
            F2AccessibilityUtil::applyIdentifier(*cell, columnTitle(key));
            F2AccessibilityUtil::applyAddTraits(*cell, accessibility_trait::kUpdatesFrequently);
        }
    } else if (column != 0) {
        F2AccessibilityUtil::applyLabel(*cell, key);
        F2AccessibilityUtil::applyIdentifier(*cell, columnTitle(key));
        F2AccessibilityUtil::applyAddTraits(*cell, accessibility_trait::kUpdatesFrequently);
    }
    return cell;
}

double F2ZI21ViewController::widthForColumn(F2GridView&, std::size_t column) {
    return column < m_columnWidths.size() ? m_columnWidths[column] : 0;
}

double F2ZI21ViewController::heightForRow(F2GridView&, std::size_t, std::size_t) {
    return F2ZI21GridViewCell::cellHeight() * kRowHeightFactor;
}

std::optional<std::string> F2ZI21ViewController::textForHeaderColumn(std::size_t headerColumn, std::size_t headerRow) {
    if (headerRow != 0) return std::string();
    if (!m_tableData || headerColumn >= m_tableData->columns.size()) return std::string();
    return columnTitle(m_tableData->columns[headerColumn]);
}

void F2ZI21ViewController::didSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    if (canDrill()) {
        if (auto cell = grid.visibleCellAtIndexPath(path)) onCellClick(*cell);
    }
    grid.setSelected(false, path, true);
}

const std::map<std::string, std::string>* F2ZI21ViewController::rowForCell(const F2GridViewCell& cell) const {
    if (!m_tableData) return nullptr;
    const std::size_t row = cell.rowNumber();
    if (row == 0 || row > m_tableData->regionData.size()) return nullptr;
    return &m_tableData->regionData[row - 1]->dataPairs;
}

void F2ZI21ViewController::pushOnDetail(const std::shared_ptr<F2ZI21ViewController>& screen) {
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>()))
        stack->pushViewController(screen, F2AppStackContextDetail, true);
}

void F2ZI21ViewController::navigatorDidPressUp(F2SegmentedNavigator*) { up(); }
void F2ZI21ViewController::navigatorDidPressDown(F2SegmentedNavigator*) { down(); }
void F2ZI21ViewController::didTapLeft(F2Stepper&) { left(); }
void F2ZI21ViewController::didTapRight(F2Stepper&) { right(); }

std::shared_ptr<Label> F2ZI21ViewController::periodLabel() const {
    return m_stepper ? std::dynamic_pointer_cast<Label>(m_stepper->currentDisplayedView()) : nullptr;
}

// --- Views.

void F2ZI21ViewController::loadView() {
    F2ViewController::loadView();
    setupViews();
}

void F2ZI21ViewController::setupViews() {
    const auto self = sharedAs<F2ZI21ViewController>();
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());

    m_segmentedControl = F2SegmentedControl::create();
    m_segmentedControl->setStyle(1);
    m_segmentedControl->setItems({std::string("Week"), std::string("Month")});
    m_segmentedControl->setSelectedSegment(getDateType() == F2ZI21Request::weekType() ? 0 : 1);
    m_segmentedControl->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    std::weak_ptr<F2ZI21ViewController> weak = self;
    m_segmentedControl->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t segment) {
        if (auto screen = weak.lock()) screen->selectPeriodSegment(segment);
    });
    view()->addSubview(m_segmentedControl);

    m_stepper = F2Stepper::create({0, 0, view()->bounds().width(), kStepperHeight});
    m_stepper->setBackgroundColor(UIColorF2Theme::F2gray7());
    m_stepper->setLeftSeparatorView(F2Separator::create({0, 0, 3, 34}));
    m_stepper->setRightSeparatorView(F2Separator::create({0, 0, 3, 34}));
    m_stepper->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_stepper->setDelegate(std::static_pointer_cast<F2StepperDelegate>(self));
    view()->addSubview(m_stepper);

    m_netTotalLabel = F2LabelAvenirBlack::create();
    m_netTotalLabel->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_netTotalLabel->setTextColor(Color::whiteColor());
    m_netTotalLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_netTotalLabel->setAccessibilityIdentifier("Net Total");
    view()->addSubview(m_netTotalLabel);

    m_regionGrid = F2ZI21GridView::create(view()->bounds());
    m_regionGrid->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    m_regionGrid->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_regionGrid->setRowSeparator(nullptr);
    m_regionGrid->setSelectionType(F2GridSelectionTypeRow);
    m_regionGrid->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_regionGrid->setDataSource(std::static_pointer_cast<F2GridViewDataSource>(self));
    m_regionGrid->setDelegate(std::static_pointer_cast<F2GridViewDelegate>(self));
    m_regionGrid->setAccessibilityIdentifier("ZI21 Grid");
    view()->addSubview(m_regionGrid);

    if (getNavBarEnabled()) {
        m_navigator = F2BarButtonItemNavigator::navigatorItemWithDelegate(std::static_pointer_cast<F2SegmentedNavigatorDelegate>(self));
        navigationItem()->setRightBarButtonItem(m_navigator);
    }
    setupFrames(Screen::main().statusBarOrientation());
}

void F2ZI21ViewController::setupFrames(InterfaceOrientation orientation) {
    if (!isViewLoaded()) return;
    const bool phoneLandscape = isPhoneLandscape(orientation);
    const double width = view()->bounds().width();
    // From system version 7 the status bar lies over the content; on a phone held sideways the
    // bars are hidden, so the content starts below the status bar. (Elsewhere the navigation bar
    // keeps the content clear of it.)
    double y = phoneLandscape && F2DeviceSystemMajorVersion() >= 7 ? Screen::kStatusBarHeight : 0;
    if (phoneLandscape) {
        m_segmentedControl->setHidden(true);
        m_segmentedControl->setFrame({0, y, width, 0});
    } else {
        m_segmentedControl->setHidden(false);
        m_segmentedControl->setFrame({0, y, width, kSegmentHeight});
        y += kSegmentHeight + kSegmentGap;
    }
    m_stepper->setFrame({0, y, width, kStepperHeight});
    y += kStepperHeight;
    m_netTotalLabel->setFrame({kNetTotalMargin, y, std::max(0.0, width - 2 * kNetTotalMargin), kNetTotalHeight});
    y += kNetTotalHeight;
    m_regionGrid->setFrame({0, y, width, std::max(0.0, view()->bounds().height() - y)});
    if (const auto item = stackItem()) {
        item->setHidesToolbar(phoneLandscape);
        item->setHidesNavigationBar(phoneLandscape);
    }
}

void F2ZI21ViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The period (and the orders' page) stays the one the screen was made with: a screen opened
    // from a past period shows that period.
    updateNavButtons();
    updateStepperButtons();
    requestData();
}

void F2ZI21ViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    setupFrames(Screen::main().statusBarOrientation());
    requestData();
}

void F2ZI21ViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    m_tableData.reset();
    m_netTotalLabel.reset();
    m_regionGrid.reset();
    m_navigator.reset();
    m_segmentedControl.reset();
    m_stepper.reset();
    m_columnWidths.clear();
}

void F2ZI21ViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    requestData();
}

void F2ZI21ViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    if (isViewLoaded()) requestData();
}

void F2ZI21ViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    setupFrames(orientation);
}

void F2ZI21ViewController::didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) {
    F2ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    requestData();
}

platform::InterfaceOrientationMask F2ZI21ViewController::supportedInterfaceOrientations() const {
    return isPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}
