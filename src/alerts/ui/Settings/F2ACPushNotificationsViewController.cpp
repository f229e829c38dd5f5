/*
 * Runs the screen that switches one alert application's pushes on or off and picks the rules
 * behind them, and lays out its two kinds of row. build() loads the view, reads the push options
 * from the settings model, subscribes to definition updates and starts a refresh. Both the refresh
 * callbacks and the update notification lead to reloadData(), which copies the model's definitions
 * and reloads the table, so the row callbacks work on that copy. A changed switch or a tapped row
 * edits the cached options object, and commitChanges() hands it to the model.
 */
#include "src/alerts/ui/Settings/F2ACPushNotificationsViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/Settings/F2ACSettingsModelAlertDefinition.h"
#include "src/alerts/Settings/F2ACSettingsModelAppPushOptions.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsHeaderView.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsView.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

Font pushFontI() { return F2ACUI::font(UIFontF2Theme::F2kestrolanUnicodeI(UIFontF2Theme::F2sizeForPx(10)), 12); }
Font pushFontBlack() { return F2ACUI::font(UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(10)), 12); }

// Turns a rule id into the text key used in the options' rule set. Fractions are cut off, so 12
// and 12.7 both give "12". isRuleOn() and didSelect() both have to use it, or a stored id would
// not be found again.
std::string ruleText(const platform::Value& id) {
    if (id.isInteger()) return std::to_string(id.intValue());
    if (id.isNumber()) return std::to_string(static_cast<long long>(id.doubleValue()));
    return id.stringValue();
}

}  // namespace

// --- The rule cell.

std::shared_ptr<F2AlertRuleTableViewCellCheckbox> F2AlertRuleTableViewCellCheckbox::cell() {
    return make<F2AlertRuleTableViewCellCheckbox>(TableViewCellStyle::Subtitle, kReuseIdentifier);
}

void F2AlertRuleTableViewCellCheckbox::initialize() {
    // Has to run first: the lines below read the inherited text label's color and add to the
    // content view.
    F2TableViewCellCheckbox::initialize();
    m_header = Label::create();
    m_header->setFont(pushFontBlack());
    m_header->setTextColor(textLabel()->textColor());
    // Zero means no line limit, so a long header wraps and sizeThatFits() can report its full
    // height.
    m_header->setNumberOfLines(0);
    m_header->setBackgroundColor(Color::clear());
    m_description = Label::create();
    m_description->setFont(pushFontI());
    m_description->setTextColor(UIColorF2Theme::F2grayButtonText());
    m_description->setNumberOfLines(0);
    m_description->setBackgroundColor(Color::clear());
    // Hidden but kept, because its left edge still tells layoutSubviews() and sizeToFitWidth()
    // where the text column begins.
    textLabel()->setHidden(true);
    contentView()->addSubview(m_header);
    contentView()->addSubview(m_description);
    setRuleEnabled(true);
}

void F2AlertRuleTableViewCellCheckbox::setRuleEnabled(bool enabled) {
    setUserInteractionEnabled(enabled);
    contentView()->setAlpha(enabled ? 1.0 : 0.5);
}

// Returns the size the cell needs at this width. With a header 20 high and a description 30 high
// the content takes 20 + 10 + 30 + 10 + 5 = 75; if the frame is 44 high and the content view 43,
// the result is 44 + 75 - 43 = 76, so whatever the cell adds around its content is kept.
Size F2AlertRuleTableViewCellCheckbox::sizeToFitWidth(double width) {
    F2Utils::setWidth(this, width);
    // Lays the cell out at the new width before measuring, since the text column's x and the
    // content width are read from the result.
    layoutIfNeeded();
    layoutSubviews();
    const double t = contentView()->bounds().size.width - textLabel()->frame().origin.x;
    const double h = m_header->text().empty() ? 0 : m_header->sizeThatFits({t, std::numeric_limits<double>::max()}).height;
    const double d = m_description->text().empty() ? 0 : m_description->sizeThatFits({t, std::numeric_limits<double>::max()}).height;
    double c = std::ceil(h + 10 + d + 10);
    // The gap between the two texts, needed only when both are there. It matches the h + 15 offset
    // in layoutSubviews().
    if (h > 0 && d > 0) c += 5;
    return {width, frame().size.height + c - contentView()->bounds().size.height};
}

// Uses the same measuring and the same gaps as sizeToFitWidth(); if only one of them changes, rows
// no longer fit their labels. With heights of 20 and 30 the header spans 10 to 30 and the
// description 35 to 65, which leaves 10 free at the bottom.
void F2AlertRuleTableViewCellCheckbox::layoutSubviews() {
    F2TableViewCellCheckbox::layoutSubviews();
    const double x = textLabel()->frame().origin.x;
    const double t = contentView()->bounds().size.width - x;
    const double h = m_header->text().empty() ? 0 : m_header->sizeThatFits({t, std::numeric_limits<double>::max()}).height;
    const double d = m_description->text().empty() ? 0 : m_description->sizeThatFits({t, std::numeric_limits<double>::max()}).height;
    if (h > 0 && d > 0) {
        m_header->setFrame({x, 10, t, h});
        m_description->setFrame({x, h + 15, t, d});
    } else {
        // At most one text has a height here, so both can start at 10 without overlapping.
        m_header->setFrame({x, 10, t, h});
        m_description->setFrame({x, 10, t, d});
    }
}

// --- The reloading row.

std::shared_ptr<F2ReloadingStatus> F2ReloadingStatus::cell() { return make<F2ReloadingStatus>(TableViewCellStyle::Default, kReuseIdentifier); }

void F2ReloadingStatus::initialize() {
    F2TableViewCell::initialize();
    m_spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::White);
    contentView()->addSubview(m_spinner);
    m_spinner->startAnimating();
    textLabel()->setText("Reloading...");
    textLabel()->setFont(pushFontI());
    textLabel()->setTextColor(UIColorF2Theme::F2grayButtonText());
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

// initialize() does not run again for a recycled row, so the spinner is brought to the front and
// restarted here.
void F2ReloadingStatus::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    contentView()->bringSubviewToFront(m_spinner.get());
    m_spinner->startAnimating();
}

void F2ReloadingStatus::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // A strip 32 wide that ends 24 before the right edge: in a row 320 wide it spans 264 to 296.
    m_spinner->setFrame({bounds().size.width - 56, 0, 32, bounds().size.height});
}

// --- The screen.

std::shared_ptr<F2ACPushNotificationsViewController> F2ACPushNotificationsViewController::initWithModel(
    const std::shared_ptr<F2ACSettingsModel>& model, unsigned pushOptions, const std::shared_ptr<F2UserContext>& userContext) {
    // Checked before anything is built, because build() uses the code as an index into three
    // titles.
    if (pushOptions > 2) return nullptr;
    auto screen = std::make_shared<F2ACPushNotificationsViewController>(userContext, model, pushOptions);
    // Kept out of the constructor because build() calls self(), and shared_from_this() works only
    // once a shared pointer owns the object.
    screen->build();
    return screen;
}

F2ACPushNotificationsViewController::F2ACPushNotificationsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::shared_ptr<F2ACSettingsModel>& model, unsigned pushOptions)
    : F2ViewController(userContext), m_pushOptions(pushOptions), m_model(model) {}

// The table can outlive the screen if something else holds it, so it is detached from both roles
// here.
F2ACPushNotificationsViewController::~F2ACPushNotificationsViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<F2ACPushNotificationsViewController> F2ACPushNotificationsViewController::self() {
    return std::static_pointer_cast<F2ACPushNotificationsViewController>(shared_from_this());
}

// The order matters: the layout cell has to exist before the table asks for heights, the view has
// to be loaded before the header is touched, and the options have to be read before the switch is
// set.
void F2ACPushNotificationsViewController::build() {
    m_layoutCell = F2AlertRuleTableViewCellCheckbox::cell();
    m_layoutCell->setOn(true);
    m_layoutCell->prepareForReuse();
    static const char* const kTitles[] = {"News Notifications", "Market Notifications", "Economic Notifications"};
    setTitle(kTitles[m_pushOptions]);
    // Code 2 reads "ECO" on system versions below 7. Code 1 ends up as "ENABLE MARKET
    // NOTIFICATIONS".
    std::string name = m_pushOptions == 0 ? "News" : m_pushOptions == 1 ? "Market" : (F2ACUI::systemMajorVersion() >= 7 ? "Economic" : "ECO");
    std::string header = "ENABLE " + name + " NOTIFICATIONS";
    // Taking each character as unsigned char matters, since std::toupper is undefined for negative
    // values other than EOF.
    std::transform(header.begin(), header.end(), header.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Makes loadView() run now, which sets the header and table members used from here on.
    loadViewIfNeeded();
    m_headerView->headerText->setText(header);
    if (m_model) {
        m_cachedAlertDefinitionsPushOptions = m_pushOptions == 0 ? m_model->nlrtReadPushOptions()
                                              : m_pushOptions == 1 ? m_model->alrtReadPushOptions()
                                                                   : m_model->ecoReadPushOptions();
    }
    m_headerView->enableNotifications->setOn(m_cachedAlertDefinitionsPushOptions && m_cachedAlertDefinitionsPushOptions->enabled());
    // Held weakly, so the subscription does not keep the screen alive.
    std::weak_ptr<F2ACPushNotificationsViewController> weak = self();
    m_definitionsObservation = platform::NotificationCenter::defaultCenter().addObserver(F2ACSettingsModelAlertDefinitionsUpdated, [weak](const platform::Notification&) {
        if (auto me = weak.lock()) me->reloadData();
    });
    // Comes after the subscription, so an update posted during this refresh is already heard.
    refreshAlertDefinitions();
}

void F2ACPushNotificationsViewController::loadView() {
    auto me = self();
    m_view = F2ACPushNotificationsView::create({0, 0, 0, 0}, me);
    m_tableView = m_view->tableView();
    m_headerView = m_view->headerView();
    setView(m_view);
    m_tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    m_tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
}

// Also run by the Retry button. The success callback carries no definitions: hideReloading() leads
// to reloadData(), which fetches them from the model.
void F2ACPushNotificationsViewController::refreshAlertDefinitions() {
    // Hides the empty-list message even when showReloading() returns early because a reload is
    // already showing.
    setHasAlertDefinitions(true);
    showReloading();
    if (!m_model) return;
    std::weak_ptr<F2ACPushNotificationsViewController> weak = self();
    auto success = [weak] {
        if (auto me = weak.lock()) me->hideReloading();
    };
    auto failure = [weak](const std::string& message) {
        auto me = weak.lock();
        if (!me) return;
        me->reportError(message);
        // After a failure the table falls back to whatever definitions the model still holds.
        me->hideReloading();
    };
    if (m_pushOptions == 0) m_model->refreshNlrtAlertDefinitions(success, failure);
    if (m_pushOptions == 1) m_model->refreshAlrtAlertDefinitions(success, failure);
    if (m_pushOptions == 2) m_model->refreshEcoAlertDefinitions(success, failure);
}

void F2ACPushNotificationsViewController::showReloading() {
    if (m_reloading) return;
    m_reloading = true;
    reloadData();
}

void F2ACPushNotificationsViewController::hideReloading() {
    if (!m_reloading) return;
    // Cleared before reloadData(), which reads the flag: the spinner row goes away and, if the
    // list is empty, the message appears.
    m_reloading = false;
    reloadData();
}

// Copies the list instead of reading the model row by row, so row indexes stay valid until the
// next reload even if the model's list changes in between.
void F2ACPushNotificationsViewController::reloadData() {
    m_cachedAlertDefinitions.clear();
    if (m_model) {
        const auto& definitions = m_pushOptions == 0 ? m_model->nlrtAlertDefinitions()
                                  : m_pushOptions == 1 ? m_model->alrtAlertDefinitions()
                                                       : m_model->ecoAlertDefinitions();
        if (definitions) m_cachedAlertDefinitions = *definitions;
    }
    // An empty list counts as "none" only once loading is over: 0 definitions give true while
    // reloading and false afterwards.
    setHasAlertDefinitions(m_reloading || !m_cachedAlertDefinitions.empty());
    if (m_tableView) m_tableView->reloadData();
}

void F2ACPushNotificationsViewController::setHasAlertDefinitions(bool has) {
    if (!m_headerView) return;
    m_headerView->noAlertDefinitionsMessage->setHidden(has);
    m_headerView->enableNotifications->setEnabled(has);
    // The cached options are only read here. With no definitions the switch shows off even if the
    // options say enabled, and it shows on again when definitions arrive.
    m_headerView->enableNotifications->setOn(has && m_cachedAlertDefinitionsPushOptions && m_cachedAlertDefinitionsPushOptions->enabled());
    m_headerView->sizeToFitWidth(m_tableView ? m_tableView->bounds().size.width : m_headerView->frame().size.width);
    // Assigned again after each sizing, so that the table gets the header at its new height.
    if (m_tableView) m_tableView->setTableHeaderView(m_headerView);
}

void F2ACPushNotificationsViewController::reportError(const std::string& message) {
    auto alert = F2AlertView::create(kFailureTitle, message);
    // The Retry action holds the screen strongly, so the screen lives at least as long as that
    // action does.
    auto strong = self();
    alert->addButtonWithTitle("Retry", [strong] { strong->refreshAlertDefinitions(); });
    alert->addButtonWithTitle("Close", [] {});
    alert->show();
}

// Writes the whole options object, the enabled flag together with the chosen rules. Without a
// model or options there is nothing to write.
void F2ACPushNotificationsViewController::commitChanges() {
    if (!m_model || !m_cachedAlertDefinitionsPushOptions) return;
    if (m_pushOptions == 0) m_model->nlrtWritePushOptions(m_cachedAlertDefinitionsPushOptions);
    if (m_pushOptions == 1) m_model->alrtWritePushOptions(m_cachedAlertDefinitionsPushOptions);
    if (m_pushOptions == 2) m_model->ecoWritePushOptions(m_cachedAlertDefinitionsPushOptions);
}

void F2ACPushNotificationsViewController::onEnableChanged() {
    const auto& options = m_cachedAlertDefinitionsPushOptions;
    if (!options) return;
    const bool on = m_headerView->enableNotifications->isOn();
    // Writes only on a real difference, so a call that finds the switch and the options in
    // agreement saves nothing.
    if (on != options->enabled()) {
        options->setEnabled(on);
        commitChanges();
    }
    // Updates the visible rows in place without a reload; rows that appear later get their state
    // in cellForRow(). The cast skips the spinner row.
    for (const auto& cell : m_tableView->visibleCells()) {
        if (auto rule = std::dynamic_pointer_cast<F2AlertRuleTableViewCellCheckbox>(cell)) rule->setRuleEnabled(options->enabled());
    }
}

bool F2ACPushNotificationsViewController::isRuleOn(const F2ACSettingsModelAlertDefinition& definition) const {
    // An empty id list is ruled out first, because std::all_of is true for an empty range.
    // Otherwise each id has to be chosen: ids 3 and 5 with only "3" chosen give false.
    if (definition.ruleIds().empty() || !m_cachedAlertDefinitionsPushOptions) return false;
    const auto& chosen = m_cachedAlertDefinitionsPushOptions->ruleIds();
    return std::all_of(definition.ruleIds().begin(), definition.ruleIds().end(), [&](const platform::Value& id) { return chosen.count(ruleText(id)) > 0; });
}

// Section 0 holds the spinner row, present only while reloading, and section 1 holds one row per
// cached definition.
std::size_t F2ACPushNotificationsViewController::numberOfSections(TableView&) { return 2; }

std::size_t F2ACPushNotificationsViewController::numberOfRows(TableView&, std::size_t section) {
    return section == 0 ? (m_reloading ? 1 : 0) : m_cachedAlertDefinitions.size();
}

std::shared_ptr<TableViewCell> F2ACPushNotificationsViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        auto cell = tableView.dequeueReusableCell(F2ReloadingStatus::kReuseIdentifier);
        return cell ? cell : F2ReloadingStatus::cell();
    }
    // A null result covers both an empty reuse queue and a cell of another type; either way a new
    // cell is made. A recycled cell still carries its last rule, so its texts, definition, label
    // and states are all set again below.
    auto cell = std::dynamic_pointer_cast<F2AlertRuleTableViewCellCheckbox>(tableView.dequeueReusableCell(F2AlertRuleTableViewCellCheckbox::kReuseIdentifier));
    if (!cell) cell = F2AlertRuleTableViewCellCheckbox::cell();
    const auto& definition = m_cachedAlertDefinitions.at(indexPath.row());
    cell->header()->setText(definition->header());
    cell->ruleDescription()->setText(definition->description());
    cell->alertDefinition = definition;
    // Read out on one line: the header's lines joined by " / ".
    std::string spoken = definition->header();
    // "A\nB" becomes "A / B". The search can resume at the same index because the inserted text
    // contains no line break.
    for (auto at = spoken.find('\n'); at != std::string::npos; at = spoken.find('\n', at)) spoken.replace(at, 1, " / ");
    cell->setAccessibilityLabel(spoken);
    cell->setOn(isRuleOn(*definition));
    cell->setRuleEnabled(m_cachedAlertDefinitionsPushOptions && m_cachedAlertDefinitionsPushOptions->enabled());
    return cell;
}

// Fills the off-screen cell with the same texts that cellForRow() shows, so the measured height
// matches the row. Rounding up keeps a fraction from cutting off the text.
std::optional<double> F2ACPushNotificationsViewController::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() == 0) return 44.0;
    const auto& definition = m_cachedAlertDefinitions.at(indexPath.row());
    m_layoutCell->header()->setText(definition->header());
    m_layoutCell->ruleDescription()->setText(definition->description());
    return std::ceil(m_layoutCell->sizeToFitWidth(tableView.frame().size.width).height);
}

void F2ACPushNotificationsViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() != 1) return;
    auto cell = std::dynamic_pointer_cast<F2AlertRuleTableViewCellCheckbox>(tableView.cellForRow(indexPath));
    if (!cell || !cell->alertDefinition || !m_cachedAlertDefinitionsPushOptions) return;
    // Flipped first, because the loop below reads the new state. If only "3" of the ids 3 and 5 is
    // chosen, the row is unchecked; a tap then inserts both, and the next tap erases both.
    cell->setOn(!cell->on());
    // A reference into the cached options, so the edits are part of what commitChanges() writes.
    auto& chosen = m_cachedAlertDefinitionsPushOptions->ruleIds();
    for (const auto& id : cell->alertDefinition->ruleIds()) {
        if (cell->on()) {
            chosen.insert(ruleText(id));
        } else {
            chosen.erase(ruleText(id));
        }
    }
    commitChanges();
    tableView.deselectRow(indexPath, true);
}
