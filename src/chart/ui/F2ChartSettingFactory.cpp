/*
 * Builds the chart's option tables: one root table for the phone, one for the pad, and the tables
 * their rows open. Rows read settings_ when they are built and write back to the same object as
 * soon as the user changes something, so no separate step collects values. Their handlers hold the
 * factory by shared pointer, which keeps it and the settings alive while the rows exist; handlers
 * that need their own row or cell hold it weakly. Tables below the root are built on tap and so
 * show the values of that moment. Where a choice is made in a pushed table, the row that opened it
 * gets the new text through the table's parent row.
 */
#include "src/chart/ui/F2ChartSettingFactory.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "src/chart/colors/F2QuoteColor.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/chart/ui/F2SecurityComparisonController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellDisclosure.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSlider.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/F2BlockButton.h"

using platform::ui::TableViewCellAccessoryType;

namespace {

using Factory = std::shared_ptr<F2ChartSettingFactory>;

bool isPhone() { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

platform::InterfaceOrientationMask orientationRule() {
    return isPhone() ? platform::InterfaceOrientationMask::AllButUpsideDown : platform::InterfaceOrientationMask::All;
}

std::shared_ptr<F2Table> ruledTable(std::optional<std::string> title) {
    auto table = F2Table::tableWithTitle(std::move(title));
    table->supportedInterfaceOrientations = orientationRule();
    return table;
}

std::string formatInt(int value) { return std::to_string(value); }

// Shows two decimals, so 2 prints as "2.00". snprintf is bounded by the buffer and always ends the
// text.
std::string formatMultiplier(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    return text;
}

// The detail text of the row that opened the row's table; nothing in a root table.
void updateParentDetail(const F2TableRow& row, const std::string& text) {
    auto table = row.parentTable();
    auto parent = table ? table->parentRow() : nullptr;
    // A root table has no parent row, so the same handlers work whether their section stands in a
    // root table or a pushed one.
    if (!parent || !parent->cell()) return;
    parent->cell()->detailTextLabel()->setText(text);
    parent->cell()->setNeedsLayout();
}

// Does nothing when the row has no table view or no index path.
void deselect(const F2TableRow& row, bool animated = true) {
    auto tableView = row.tableView();
    if (tableView && row.indexPath) tableView->deselectRow(*row.indexPath, animated);
}

std::shared_ptr<platform::ui::NavigationController> navigationOf(const F2TableRow& row) {
    auto controller = row.viewController();
    return controller ? controller->navigationController() : nullptr;
}

// Quietly does nothing without a table or a navigation controller, so callers may pass the null of
// a study that has no parameters.
void pushTable(F2TableRow& row, const std::shared_ptr<F2Table>& table, bool withParentRow) {
    auto navigation = navigationOf(row);
    if (!table || !navigation) return;
    // This link is what updateParentDetail follows back from the new table to the tapped row. The
    // row must be owned by a shared pointer for shared_from_this to work.
    if (withParentRow) table->setParentRow(row.shared_from_this());
    navigation->pushViewController(F2TableViewController::create(row.userContext(), table), true);
}

// Marks the choice with the accessory checkmark, which takes up the accessory place. Rows that
// also need a detail button use checkboxCell.
std::shared_ptr<F2TableViewCell> plainCell(const std::string& text, bool checked) {
    auto cell = F2TableViewCell::create();
    cell->textLabel()->setText(text);
    cell->setAccessoryType(checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return cell;
}

// Keeps the on state in a box of its own, which leaves the accessory view free for a detail
// button.
std::shared_ptr<F2TableViewCellCheckbox> checkboxCell(const std::string& text, bool on) {
    auto cell = F2TableViewCellCheckbox::create();
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText(text);
    cell->setOn(on);
    return cell;
}

// The checkbox rows of one section: this one on, every other off.
void checkOnly(const F2TableRow& row) {
    auto section = row.parentSection();
    if (!section) return;
    for (const auto& other : *section) {
        // Cells of another kind fail the cast and are passed over.
        if (auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(other->cell())) box->setOn(false);
    }
    // Comes after the loop, because the loop has switched this row's box off as well.
    if (auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(row.cell())) box->setOn(true);
}

// Gives null when the row has no cell or its accessory is something other than a block button, as
// in the None rows.
std::shared_ptr<F2BlockButton> detailButtonOf(const F2TableRow& row) {
    return row.cell() ? std::dynamic_pointer_cast<F2BlockButton>(row.cell()->accessoryView()) : nullptr;
}

// Runs the row's detail button handler when the row's box is on and the button has one.
bool runDetailIfChecked(const F2TableRow& row) {
    auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(row.cell());
    auto button = detailButtonOf(row);
    // A false result tells the caller to treat the tap as an ordinary choice.
    if (!box || !box->on() || !button || !button->touchUpInside()) return false;
    button->touchUpInside()();
    return true;
}

// Takes a pointer to a bool member, so one function serves any on/off setting. The switch reads
// the member now and writes it on each change.
std::shared_ptr<F2TableRow> switchRow(const Factory& factory, const std::string& title, bool F2ChartSettings::*setting) {
    auto cell = F2TableViewCellSwitch::create();
    cell->setFrame({0, 0, 320, 44});
    // The switch does the work, so the row itself shows no highlight when touched.
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(title);
    cell->onOffSwitch()->setOn((*factory->settings()).*setting);
    cell->onChange = [factory, setting](bool on) { (*factory->settings()).*setting = on; };
    return F2TableRow::rowWithTitle(title, cell);
}

// Describes one slider row apart from its cell: the range, how to move a value between the
// settings and the slider's float, and how to print it. The text is made from the settings, so it
// shows what was stored rather than where the thumb stands.
struct SliderSpec {
    const char* title;
    double minimum, maximum;
    std::function<float(const F2ChartSettings&)> read;
    std::function<void(F2ChartSettings&, float)> write;
    std::function<std::string(const F2ChartSettings&)> text;
};

SliderSpec intSlider(const char* title, double minimum, double maximum, int F2ChartSettings::*setting) {
    return {title, minimum, maximum, [setting](const F2ChartSettings& s) { return static_cast<float>(s.*setting); },
            [setting](F2ChartSettings& s, float v) { s.*setting = static_cast<int>(std::trunc(v)); },
            [setting](const F2ChartSettings& s) { return formatInt(s.*setting); }};
}

// Stores the float as the slider gives it and rounds only the text, so 2.346 is kept and shown as
// "2.35".
SliderSpec multiplierSlider(const char* title, float F2ChartSettings::*setting) {
    return {title, 1, 5, [setting](const F2ChartSettings& s) { return s.*setting; }, [setting](F2ChartSettings& s, float v) { s.*setting = v; },
            [setting](const F2ChartSettings& s) { return formatMultiplier(s.*setting); }};
}

std::shared_ptr<F2TableRow> sliderRow(const Factory& factory, const SliderSpec& spec) {
    auto cell = F2TableViewCellSlider::cell();
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(spec.title);
    auto slider = cell->slider();
    // The range goes in before the value, so the value is set against this row's limits and not
    // the slider's defaults.
    slider->setMinimumValue(spec.minimum);
    slider->setMaximumValue(spec.maximum);
    slider->setValue(spec.read(*factory->settings()));
    cell->detailTextLabel()->setText(spec.text(*factory->settings()));
    // The cell owns the handler, so a strong pointer back to the cell would keep both alive for
    // good.
    std::weak_ptr<F2TableViewCellSlider> weakCell = cell;
    // The two functions are copied out of the spec, which is often a temporary that is gone by the
    // time the slider moves.
    cell->onChange = [factory, write = spec.write, text = spec.text, weakCell](float value) {
        // Written first, then read back for the label: the text for 14.9 on a whole-number slider
        // is "14".
        write(*factory->settings(), value);
        if (auto c = weakCell.lock()) c->detailTextLabel()->setText(text(*factory->settings()));
    };
    return F2TableRow::rowWithTitle(std::string(spec.title), cell);
}

std::shared_ptr<F2Table> parameterTable(const char* title, std::vector<std::shared_ptr<F2TableRow>> rows) {
    auto table = ruledTable(std::string(title));
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::string()));
    for (auto& row : rows) section->addRow(row);
    return table;
}

std::shared_ptr<platform::ui::Image> settingsRemoveImage() {
    // From system version 7 the icon comes from the app's own bundle, before that by plain name.
    // The caller copes with a null image.
    if (F2DeviceSystemMajorVersion() >= 7) return R2Ezo::bundle()->imageNamed("global_ic_remove.png");
    return platform::ui::Image::named("global_ic_remove.png");
}

}  // namespace

std::shared_ptr<F2ChartSettingFactory> F2ChartSettingFactory::create(std::shared_ptr<F2UserContext> context,
                                                                     std::shared_ptr<F2ChartSettings> settings) {
    // The factory must be owned by a shared pointer, because its methods call shared_from_this,
    // which throws for an object that is not.
    return std::make_shared<F2ChartSettingFactory>(std::move(context), std::move(settings));
}

// Keeps the caller's settings object, not a copy, so changes made in the tables reach it directly.
// The pointer is used without a check when tables are built and so must not be null.
F2ChartSettingFactory::F2ChartSettingFactory(std::shared_ptr<F2UserContext> context, std::shared_ptr<F2ChartSettings> settings)
    : mContext_(std::move(context)), settings_(std::move(settings)) {}

std::string F2ChartSettingFactory::stringFromChartType(int chartType) {
    switch (chartType) {
    case 0: return "Line";
    case 1: return "Candle";
    case 2: return "Bar";
    // Gives a text for any number, so a value outside the known ones still yields a readable row.
    default: return "None";
    }
}

std::string F2ChartSettingFactory::stringFromMovingAverage(int movingAverages) {
    switch (movingAverages) {
    case 1: return "Simple";
    case 2: return "Exponential";
    // Zero lands here too and is a real choice: the section below builds its first row from it.
    default: return "None";
    }
}

std::string F2ChartSettingFactory::stringFromStudy(int study) {
    switch (study) {
    case 1: return "MACD";
    case 2: return "DMI";
    case 3: return "Bollinger Bands";
    case 4: return "RSI";
    case 5: return "Fibonacci";
    case 6: return "Ichimoku";
    // As with moving averages, 0 is the offered "None", and unknown numbers read the same.
    default: return "None";
    }
}

// --- Root tables.

std::shared_ptr<F2TableRow> F2ChartSettingFactory::disclosureRow(const std::string& title, const std::string& detail,
                                                                 std::shared_ptr<F2Table> (F2ChartSettingFactory::*subTable)()) {
    auto row = F2TableRow::rowWithTitle(title, F2TableViewCellDisclosure::cellWithTitle(title, detail));
    auto self = shared_from_this();
    // The sub-table is given as a member function and called on tap, not now, so it reflects
    // changes made since this row was built. The tapped row becomes its parent and receives the
    // new detail text.
    row->didSelect = [self, subTable](F2TableRow& tapped) { pushTable(tapped, ((*self).*subTable)(), true); };
    return row;
}

std::shared_ptr<F2Table> F2ChartSettingFactory::createChartTypeTable() {
    auto table = F2Table::tableWithTitle(std::string("Chart Type"));
    table->addSection(createChartTypeSectionWithTitle(std::nullopt));
    return table;
}

std::shared_ptr<F2Table> F2ChartSettingFactory::createColorModeTable() {
    auto table = F2Table::tableWithTitle(std::string("Color Mode"));
    table->addSection(createComparisonColorsSectionWithTitle(std::nullopt));
    return table;
}

std::shared_ptr<F2Table> F2ChartSettingFactory::createPhoneSettingsTable() {
    auto table = ruledTable(std::string("Options"));
    // Creates an empty section with its spacing and adds it to the table. The helper after it only
    // sets the spacing of a section that is already built.
    auto section = [&](std::optional<std::string> title, double header, double footer) {
        auto s = table->addSection(F2TableSection::sectionWithTitle(std::move(title)));
        s->headerHeight = header;
        s->footerHeight = footer;
        return s;
    };
    auto add = [](const std::shared_ptr<F2TableSection>& s, double header, double footer) {
        s->headerHeight = header;
        s->footerHeight = footer;
        return s;
    };
    section(std::string("Display Options"), 20, 5)
        ->addRow(disclosureRow("Chart Type", stringFromChartType(settings_->chartType), &F2ChartSettingFactory::createChartTypeTable));
    table->addSection(add(createDisplayOptionsSectionWithTitle(std::nullopt), 5, 5));
    table->addSection(add(createVolumeToggleSectionWithTitle("Display Volume Chart"), 5, 9));

    auto comparisons = F2TableRow::rowWithTitle(std::string("Comparisons"),
                                                F2TableViewCellDisclosure::cellWithTitle("Comparisons", settings_->comparisonsStringValue()));
    auto self = shared_from_this();
    // Has its own handler because the picker is a separate screen rather than a table that
    // disclosureRow could push.
    comparisons->didSelect = [self](F2TableRow& tapped) { self->openComparisonPicker(tapped); };
    section(std::string("Studies"), 20, 5)->addRow(comparisons);
    section(std::nullopt, 5, 5)
        ->addRow(disclosureRow("Moving Averages", stringFromMovingAverage(settings_->movingAverages),
                               &F2ChartSettingFactory::createPhoneMovingAverageTable));
    section(std::nullopt, 5, 9)->addRow(disclosureRow("Studies", stringFromStudy(settings_->study), &F2ChartSettingFactory::createStudiesTable));
    section(std::string("Comparison Colors"), 20, 0)
        ->addRow(disclosureRow("Color Mode", F2QuoteColor::stringForColorMode(settings_->colorMode), &F2ChartSettingFactory::createColorModeTable));
    return table;
}

// The pad lists chart types and moving averages directly in the root table, where the phone opens
// a table for each. Only the colour mode is a pushed table on both.
std::shared_ptr<F2Table> F2ChartSettingFactory::createPadSettingsTable() {
    auto table = ruledTable(std::string("Options"));
    table->addSection(createChartTypeSectionWithTitle(std::string("Chart Type")));
    table->addSection(createVolumeToggleSectionWithTitle("Show Volume"));
    table->addSection(createMovingAverageSectionWithTitle(std::string("Moving Averages")));
    table->addSection(createDisplayOptionsSectionWithTitle(std::string("Display Options")));
    table->addSection(F2TableSection::sectionWithTitle(std::string("Comparison Colors")))
        ->addRow(disclosureRow("Color Mode", F2QuoteColor::stringForColorMode(settings_->colorMode), &F2ChartSettingFactory::createColorModeTable));
    return table;
}

void F2ChartSettingFactory::openComparisonPicker(F2TableRow& row) {
    auto navigation = navigationOf(row);
    if (!navigation) return;
    // The callback holds the settings alone, since it needs nothing else of the factory.
    auto settings = settings_;
    auto picker = F2SecurityComparisonController::create(
        mContext_, settings_->comparisons(), settings_->colorMode,
        [settings](const F2SecurityComparisonController::Comparisons& added, const F2SecurityComparisonController::Comparisons& removed) {
            for (const auto& c : added) settings->addComparison(c);
            for (const auto& c : removed) settings->removeComparison(c);
        });
    picker->setSearchBarTitleView(true);
    picker->setParentRow(row.shared_from_this());
    navigation->pushViewController(picker, true);
}

// --- Sections.

std::shared_ptr<F2TableSection> F2ChartSettingFactory::createChartTypeSectionWithTitle(const std::optional<std::string>& title) {
    auto section = F2TableSection::sectionWithTitle(title);
    auto self = shared_from_this();
    // This is the order on screen: Line, Bar, Candle. The numbers are the stored values and differ
    // from the order of the rows.
    for (int type : {0, 2, 1}) {
        const std::string text = stringFromChartType(type);
        auto row = section->addRow(F2TableRow::rowWithTitle(text, plainCell(text, settings_->chartType == type)));
        row->didSelect = [self, type, text](F2TableRow& tapped) {
            // Has an effect on the phone, where a row of the root table opened this list. On the
            // pad the section sits in the root table and there is no parent to update.
            updateParentDetail(tapped, text);
            deselect(tapped);
            tapped.cell()->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            self->settings_->chartType = type;
            tapped.uncheckOtherRowsInSameSection();
            // Only the phone goes back, since there the list is a pushed table. On the pad a pop
            // would act on the options screen itself.
            if (isPhone()) {
                if (auto navigation = navigationOf(tapped)) navigation->popViewController(true);
            }
        };
    }
    return section;
}

std::shared_ptr<F2TableSection> F2ChartSettingFactory::createVolumeToggleSectionWithTitle(const std::string& switchLabel) {
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    section->addRow(switchRow(shared_from_this(), switchLabel, &F2ChartSettings::showVolume));
    return section;
}

std::shared_ptr<F2TableSection> F2ChartSettingFactory::createDisplayOptionsSectionWithTitle(const std::optional<std::string>& title) {
    auto section = F2TableSection::sectionWithTitle(title);
    section->addRow(switchRow(shared_from_this(), "Show Gridlines", &F2ChartSettings::showGridlines));
    section->addRow(switchRow(shared_from_this(), "Show Out of Session", &F2ChartSettings::showOutOfSession));
    return section;
}

std::shared_ptr<F2TableSection> F2ChartSettingFactory::createComparisonColorsSectionWithTitle(const std::optional<std::string>& title) {
    auto section = F2TableSection::sectionWithTitle(title);
    auto self = shared_from_this();
    for (int mode = 0; mode <= 7; ++mode) {
        // Text and mark come from the same number that is stored, so a mode added to the range
        // needs a name in stringForColorMode.
        const std::string text = F2QuoteColor::stringForColorMode(mode);
        auto row = section->addRow(F2TableRow::rowWithTitle(text, plainCell(text, settings_->colorMode == mode)));
        row->didSelect = [self, mode, text](F2TableRow& tapped) {
            updateParentDetail(tapped, text);
            deselect(tapped);
            tapped.cell()->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            self->settings_->colorMode = mode;
            tapped.uncheckOtherRowsInSameSection();
            // Returns on both kinds of device, because the colour list is a pushed table on each.
            if (auto navigation = navigationOf(tapped)) navigation->popViewController(true);
        };
    }
    return section;
}

// Builds one checkbox row per mode. The first tap on Simple or Exponential chooses it, and a tap
// on the row already chosen opens its list of averages, as its detail button does.
std::shared_ptr<F2TableSection> F2ChartSettingFactory::createMovingAverageSectionWithTitle(const std::optional<std::string>& title) {
    auto section = F2TableSection::sectionWithTitle(title);
    auto self = shared_from_this();
    for (int mode : {0, 1, 2}) {
        const std::string text = stringFromMovingAverage(mode);
        auto cell = checkboxCell(text, settings_->movingAverages == mode);
        auto row = section->addRow(F2TableRow::rowWithTitle(text, cell));
        // None has nothing to set up and gets no button.
        if (mode != 0) {
            auto button = F2BlockButton::buttonWithType(platform::ui::ButtonType::DetailDisclosure);
            // The row holds the cell, the cell its accessory button and the button this handler,
            // so the row is captured weakly to avoid a cycle.
            std::weak_ptr<F2TableRow> weakRow = row;
            button->setTouchUpInside([self, weakRow, mode] {
                if (auto owner = weakRow.lock()) self->openMovingAverageDetail(*owner, mode == 1);
            });
            cell->setAccessoryView(button);
        }
        row->didSelect = [self, mode, text](F2TableRow& tapped) {
            // Must come before checkOnly. That call switches the box on, after which the first tap
            // on a row would already open the detail screen.
            if (mode != 0 && runDetailIfChecked(tapped)) return;
            deselect(tapped);
            checkOnly(tapped);
            self->settings_->movingAverages = mode;
            updateParentDetail(tapped, text);
        };
    }
    return section;
}

// Pushes the screen by hand instead of through pushTable, since the width and the bar buttons have
// to be set before it appears. The table gets no parent row, so edits in it leave the mode's row
// text alone.
void F2ChartSettingFactory::openMovingAverageDetail(F2TableRow& row, bool simple) {
    auto navigation = navigationOf(row);
    if (!navigation) return;
    auto table = createMovingAverageDetailTableWithTitle(simple ? "Simple Moving Averages" : "Exponential Moving Averages", simple);
    auto screen = F2TableViewController::create(row.userContext(), table);
    // Fixes the width and keeps the height the screen measured for itself.
    screen->setPreferredContentSize({kMovingAverageDetailWidth, screen->preferredContentSize().height});
    // The root screen's Apply shows on the detail screen too.
    if (auto from = row.viewController()) screen->navigationItem()->setRightBarButtonItems(from->navigationItem()->rightBarButtonItems());
    navigation->pushViewController(screen, true);
}

std::shared_ptr<F2Table> F2ChartSettingFactory::createPhoneMovingAverageTable() {
    auto table = F2Table::tableWithTitle(std::string("Moving Averages"));
    table->addSection(createMovingAverageSectionWithTitle(std::nullopt));
    return table;
}

std::shared_ptr<F2Table> F2ChartSettingFactory::createStudiesTable() {
    auto table = ruledTable(std::string("Studies"));
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::string()));
    // The order on screen: None, RSI, MACD, DMI, Bollinger Bands. Fibonacci and Ichimoku have
    // names above but get no row here.
    for (int study : {0, 4, 1, 2, 3}) section->addRow(createRowForStudy(study));
    return table;
}

std::shared_ptr<F2TableRow> F2ChartSettingFactory::createRowForStudy(int study) {
    const std::string text = stringFromStudy(study);
    auto cell = checkboxCell(text, settings_->study == study);
    auto row = F2TableRow::rowWithTitle(text, cell);
    auto self = shared_from_this();
    if (study != 0) {
        auto button = F2BlockButton::buttonWithType(platform::ui::ButtonType::DetailDisclosure);
        std::weak_ptr<F2TableRow> weakRow = row;
        // Weak for the same reason as in the moving-average rows: row, cell, button and handler
        // hold one another in a chain.
        button->setTouchUpInside([self, weakRow, study] {
            if (auto owner = weakRow.lock()) self->openStudyParameters(*owner, study);
        });
        cell->setAccessoryView(button);
    }
    row->didSelect = [self, study, text](F2TableRow& tapped) {
        checkOnly(tapped);
        updateParentDetail(tapped, text);
        // Compares with the study stored before this tap, which is why the new value is written
        // only below. Here checkOnly has already switched the box on, so the box alone could not
        // tell a second tap from a first.
        if (self->settings_->study == study && runDetailIfChecked(tapped)) return;
        self->settings_->study = study;
        deselect(tapped);
    };
    return row;
}

void F2ChartSettingFactory::openStudyParameters(F2TableRow& row, int study) {
    std::shared_ptr<F2Table> table;
    switch (study) {
    case 1: table = createMACDTable(); break;
    case 2: table = createDMITable(); break;
    case 3: table = createBollingerBandTable(); break;
    case 4: table = createRSITable(); break;
    // A study without a parameter table leaves the pointer null, and nothing is pushed.
    default: break;
    }
    auto tableView = row.tableView();
    if (tableView && row.indexPath) tableView->selectRow(*row.indexPath, false, platform::ui::TableViewScrollPosition::None);
    if (auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(row.cell())) box->setOn(true);
    if (table) pushTable(row, table, true);
}

// --- Moving-average lists.

int F2ChartSettingFactory::periodForSliderStep(int step) {
    // Maps a slider step to a period so that long periods fit on a short track. Steps 1 to 100
    // stand for themselves, while 101 to 104 jump by 25 up to 200; step 103 gives 175, for
    // instance. Anything below 1 becomes 1.
    switch (step) {
    case 101: return 125;
    case 102: return 150;
    case 103: return 175;
    case 104: return 200;
    default: return step < 1 ? 1 : step;
    }
}

// The title heads the list section, and the table itself has none. The list holds one row per
// average of the chosen kind, and the Add row sits in a section of its own so that new rows go in
// above it.
std::shared_ptr<F2Table> F2ChartSettingFactory::createMovingAverageDetailTableWithTitle(const std::string& title, bool simple) {
    auto table = ruledTable(std::nullopt);
    auto list = table->addSection(F2TableSection::sectionWithTitle(title));
    for (const auto& ma : simple ? settings_->simpleMovingAverages() : settings_->exponentialMovingAverages()) {
        list->addRow(movingAverageRowWithMovingAverage(ma, simple));
    }
    auto addCell = F2TableViewCell::create();
    addCell->textLabel()->setText("Add");
    addCell->imageView()->setImage(R2Ezo::bundle()->imageNamed("global_ic_add_blue.png"));
    auto add = table->addSection(F2TableSection::sectionWithTitle(std::nullopt))->addRow(F2TableRow::rowWithTitle(std::string("AddMovingAverage"), addCell));
    auto self = shared_from_this();
    // Held weakly, so the Add handler does not prolong the life of the list section.
    std::weak_ptr<F2TableSection> weakList = list;
    add->didSelect = [self, simple, weakList](F2TableRow& tapped) {
        auto section = weakList.lock();
        // The average enters the settings first, and the row is then built around the object they
        // return, so its slider edits that same average.
        auto ma = simple ? self->settings_->addSimpleMovingAverage(kAddedMovingAveragePeriod)
                         : self->settings_->addExponentialMovingAverage(kAddedMovingAveragePeriod);
        if (section) {
            section->addRow(self->movingAverageRowWithMovingAverage(ma, simple), true);
            // Run after the new row is in, because the count decides whether the remove buttons
            // show.
            updateMovingAverageDeleteButtonInSection(*section);
        }
        deselect(tapped, true);
    };
    return table;
}

// One row edits one average: the slider changes its period and the accessory button removes it.
// Both handlers hold the average itself, so rows added or removed elsewhere in the list do not
// shift what this one edits.
std::shared_ptr<F2TableRow> F2ChartSettingFactory::movingAverageRowWithMovingAverage(const std::shared_ptr<MovingAverage>& movingAverage,
                                                                                     bool simple) {
    auto cell = F2TableViewCellSlider::compactCell();
    auto slider = cell->slider();
    slider->setMinimumValue(1);
    // The top step is the last one that periodForSliderStep maps; extend both together.
    slider->setMaximumValue(104);
    slider->setValue(movingAverage->period());
    cell->textLabel()->setText(formatInt(movingAverage->period()));
    std::weak_ptr<F2TableViewCellSlider> weakCell = cell;
    cell->onChange = [movingAverage, weakCell](float value) {
        // A raw value of 102.7 becomes step 102, which is stored as period 150.
        const int step = static_cast<int>(std::trunc(value));
        movingAverage->setPeriod(periodForSliderStep(step));
        auto owner = weakCell.lock();
        if (!owner) return;
        owner->textLabel()->setText(formatInt(movingAverage->period()));
        // Puts the thumb on the whole step. It takes the step and not the period, as the two
        // differ above 100.
        owner->slider()->setValue(step);
    };

    auto row = F2TableRow::rowWithTitle(std::nullopt, cell);
    auto image = settingsRemoveImage();
    auto remove = F2BlockButton::buttonWithType(platform::ui::ButtonType::Custom);
    // Without an image the button gets an empty size instead of reading through a null pointer.
    const platform::ui::Size size = image ? image->size() : platform::ui::Size{0, 0};
    remove->setFrame({0, 0, size.width, size.height});
    // The inner button is sized along with its wrapper, so that the icon fills the area that takes
    // the touch.
    remove->button()->setFrame({0, 0, size.width, size.height});
    remove->button()->setBackgroundImage(image, platform::ui::ControlState::Normal);
    auto self = shared_from_this();
    std::weak_ptr<F2TableRow> weakRow = row;
    remove->setTouchUpInside([self, movingAverage, simple, weakRow] {
        // The locked pointer also keeps the row alive while removeRow takes it out of the section,
        // and with it the button whose handler is running.
        auto owner = weakRow.lock();
        if (!owner) return;
        if (simple) {
            self->settings_->removeSimpleMovingAverage(movingAverage);
        } else {
            self->settings_->removeExponentialMovingAverage(movingAverage);
        }
        // The average has left the settings by now; this step brings the list on screen into line.
        if (auto section = owner->parentSection()) {
            section->removeRow(owner, true);
            updateMovingAverageDeleteButtonInSection(*section);
        }
    });
    cell->setAccessoryView(remove);
    return row;
}

void F2ChartSettingFactory::updateMovingAverageDeleteButtonInSection(F2TableSection& section) {
    // Called after an add or a removal. Going from two rows to one hides the remaining remove
    // button, and going back to two shows both again.
    const bool hidden = section.rowCount() < 2;
    for (const auto& row : section) {
        // Rows without a cell or an accessory are skipped.
        if (row->cell() && row->cell()->accessoryView()) row->cell()->accessoryView()->setHidden(hidden);
    }
}

// --- Study parameters.

std::shared_ptr<F2Table> F2ChartSettingFactory::createBollingerBandTable() {
    auto self = shared_from_this();
    return parameterTable("Bollinger Bands",
                          {sliderRow(self, intSlider("Period", 1, 100, &F2ChartSettings::bollingerBandPeriod)),
                           sliderRow(self, multiplierSlider("Upper Band", &F2ChartSettings::bollingerBandUpperBandMultiplier)),
                           sliderRow(self, multiplierSlider("Lower Band", &F2ChartSettings::bollingerBandLowerBandMultiplier)),
                           switchRow(self, "Show Bandwidth", &F2ChartSettings::bollingerBandShowBandwidth),
                           switchRow(self, "Show %B", &F2ChartSettings::bollingerBandShowPercentB),
                           switchRow(self, "Shading", &F2ChartSettings::bollingerBandShowShading)});
}

// The two switches choose extra lines and do not affect the period slider.
std::shared_ptr<F2Table> F2ChartSettingFactory::createDMITable() {
    auto self = shared_from_this();
    return parameterTable("Directional Movement Indicator",
                          {sliderRow(self, intSlider("Period", 1, 100, &F2ChartSettings::dmiPeriod)),
                           switchRow(self, "Show ADX", &F2ChartSettings::dmiShowADX),
                           switchRow(self, "Show ADXR", &F2ChartSettings::dmiShowADXR)});
}

// The slow range is the fast one moved up by one, 2 to 101 against 1 to 100, so even a fast period
// of 100 leaves a larger slow period to pick.
std::shared_ptr<F2Table> F2ChartSettingFactory::createMACDTable() {
    auto self = shared_from_this();
    return parameterTable("Moving Average Convergence/Divergence",
                          {sliderRow(self, intSlider("Fast Period", 1, 100, &F2ChartSettings::macdFastPeriod)),
                           sliderRow(self, intSlider("Slow Period", 2, 101, &F2ChartSettings::macdSlowPeriod)),
                           sliderRow(self, intSlider("Signal Period", 1, 100, &F2ChartSettings::macdSignalPeriod))});
}

// Both levels run from 1 to 100 in whole steps, like the period, so the one slider builder serves
// all three.
std::shared_ptr<F2Table> F2ChartSettingFactory::createRSITable() {
    auto self = shared_from_this();
    return parameterTable("Relative Strength Index",
                          {sliderRow(self, intSlider("Period", 1, 100, &F2ChartSettings::rsiPeriod)),
                           sliderRow(self, intSlider("Overbought", 1, 100, &F2ChartSettings::rsiOverBought)),
                           sliderRow(self, intSlider("Oversold", 1, 100, &F2ChartSettings::rsiOverSold))});
}
