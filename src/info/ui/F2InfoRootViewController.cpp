/*
 * Turns a property list of sections into a table and runs the command text of a tapped row. The
 * list is filtered once at construction; the table callbacks then read the stored result, and
 * title tokens are resolved anew at each draw. Two commands start work in the version manager,
 * whose callbacks arrive here, refresh the spinner rows and open screens or alerts. startRun and
 * endRun bracket such a run and must pair up, because in between the manager's earlier delegate is
 * remembered only in savedDelegate_.
 */
#include "src/info/ui/F2InfoRootViewController.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/info/ui/F2InfoIdiom.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/diagnostics/screens/F2DiagnosticsCenterViewController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/info/ui/F2InfoCustSupportViewController.h"
#include "src/info/ui/F2InfoLegalViewController.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/settings/screens/Version/F2NewVersionViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2InfoFeedbackAccountUUID.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;
using platform::Value;

namespace {

// Placeholders looked for in localized row titles, so a translation must carry them unchanged. The
// first two are cut out and mark a row that can show a spinner; the other two are replaced by a
// value. "__VERSION__" does not match inside "__VERSIONCHECK__", as a "C" follows where the
// closing underscores would be.
constexpr const char* kWhatsNewToken = "__WHATSNEW__";
constexpr const char* kVersionCheckToken = "__VERSIONCHECK__";
constexpr const char* kVersionToken = "__VERSION__";
constexpr const char* kMDIDToken = "__MDID__";

// One lasting empty array, so that items() can return a reference even when there is no array to
// refer to.
const Value::Array kNoItems;

// The items of an array value; none for anything else.
const Value::Array& items(const Value& value) {
    const auto* array = value.arrayPtr();
    return array ? *array : kNoItems;
}

// Removes the first occurrence; true when there was one.
bool removeToken(std::string& text, const std::string& token) {
    const auto at = text.find(token);
    if (at == std::string::npos) return false;
    text.erase(at, token.size());
    return true;
}

void replaceAll(std::string& text, const std::string& token, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains the token
    // cannot make the loop run forever.
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) text.replace(at, token.size(), value);
}

std::string replaceFirst(std::string format, const std::string& value) {
    // Fills one "%@" per call; nested calls fill several from left to right. A format without the
    // mark comes back unchanged.
    if (auto at = format.find("%@"); at != std::string::npos) format.replace(at, 2, value);
    return format;
}

std::string upper(std::string text) {
    // The parameter is an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which bytes of non-ASCII text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

F2InfoRootViewController::Reauthenticator& reauthenticator() {
    // Created on first use, so it can be set at any point of start-up. Until then it is an empty
    // function, which tests as false.
    static F2InfoRootViewController::Reauthenticator handler;
    return handler;
}

}  // namespace

void F2InfoRootViewController::setReauthenticator(Reauthenticator handler) { reauthenticator() = std::move(handler); }

// Builds the segue without creating the screen; that happens only when the segue is performed. On
// the pad the screen is presented from the source, so neither a default app nor an app stack is
// demanded; elsewhere it is pushed on the stack.
std::shared_ptr<F2Segue> F2InfoRootViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameInfo);
    if (F2InfoIsPad()) {
        segue->setRequiresDefaultApp(false);
        segue->setRequiresAppStack(false);
    } else {
        segue->setRequiresDefaultApp(true);
    }
    segue->setPerform([](F2Segue& s) {
        const auto context = s.userContext();
        // Logged ahead of the early return below, so a press counts even when no new screen opens.
        if (context && context->metrics()) context->metrics()->logEvent(kF2MetricsEventInfoPressed);
        const auto& stack = s.appStack();
        if (stack && stack->state() != 0) return;  // the stack already shows the Info screen
        auto screen = initWithUserContext(context);
        if (F2InfoIsPad()) {
            // The form sheet gets its own navigation controller, which push() later needs to open
            // the row screens.
            auto navigation = NavigationController::create(screen);
            navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
            if (const auto& source = s.source()) source->presentViewController(navigation, true);
        } else if (stack) {
            stack->pushViewController(screen, s.animated());
        }
    });
    return segue;
}

std::shared_ptr<F2InfoRootViewController> F2InfoRootViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return initWithUserContext(userContext, bundledSections());
}

std::shared_ptr<F2InfoRootViewController> F2InfoRootViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                        const Value& sectionList) {
    return std::make_shared<F2InfoRootViewController>(userContext, sectionList);
}

// Filtering happens here and the result is not changed afterwards, so index paths and the pointers
// from rowAt stay valid for the life of the screen.
F2InfoRootViewController::F2InfoRootViewController(const std::shared_ptr<F2UserContext>& userContext, const Value& sectionList)
    : F2ViewController(userContext),
      sections_(filteredSections(sectionList, F2DeviceSystemMajorVersion())),
      versionManager_(KXAVersionManager::instance()),
      mdidAccessor_(std::make_unique<F2MDIDAccessor>()) {
    setTitle(KXCustomLocalizedStringWithTable("Info"));
}

Value F2InfoRootViewController::bundledSections() {
    const auto path = platform::Bundle::main().pathForResource(kSectionsPList, "plist");
    auto read = path ? platform::PropertyList::tryReadFile(*path) : std::nullopt;
    return read ? std::move(*read) : Value();
}

F2InfoRootViewController::~F2InfoRootViewController() {
    // The manager must never keep a screen that is gone as its delegate.
    if (runInProgress_ && versionManager_) versionManager_->setDelegate(savedDelegate_);
    // The table is also held by its superview and can outlast this object's own part of the
    // destruction, so its links back are cut.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

// Copies the list, keeping other keys of the dictionary and of each section, and rebuilds only the
// row arrays. The result is a dictionary with a "Sections" array even when the input is null or of
// another type. Entries that are not dictionaries are dropped, while a section that loses all its
// rows stays, with its header.
Value F2InfoRootViewController::filteredSections(const Value& plist, int osMajorVersion) {
    Value result = plist.isDictionary() ? plist : Value(Value::Dictionary{});
    Value::Array sections;
    for (const Value& section : items(plist["Sections"])) {
        if (!section.isDictionary()) continue;
        Value kept = section;
        Value::Array rows;
        for (const Value& row : items(section["SubSections"])) {
            if (!row.isDictionary()) continue;
            // The maximum is inclusive: with a maximum of 6, a device on 6 keeps the row and one
            // on 7 loses it. A row without the key is kept on every version.
            if (const Value* maximum = row.find("MaxOSVersion")) {
                // Compared as unsigned numbers: a negative maximum admits every version.
                if (static_cast<std::uint64_t>(maximum->intValue()) < static_cast<std::uint64_t>(osMajorVersion)) continue;
            }
            rows.push_back(row);
        }
        kept["SubSections"] = Value(std::move(rows));
        sections.push_back(std::move(kept));
    }
    result["Sections"] = Value(std::move(sections));
    return result;
}

void F2InfoRootViewController::setVersionManager(std::shared_ptr<KXAVersionManager> manager) {
    // Must come before the exchange, so that the old manager, not the new one, gets its earlier
    // delegate back.
    endRun();
    versionManager_ = std::move(manager);
}

// Returns null for a path outside the list, which callers treat as a row with nothing to show or
// run. The pointer leads into sections_ and must not outlive the screen.
const Value* F2InfoRootViewController::rowAt(const IndexPath& indexPath) const {
    const auto& sections = items(sections_["Sections"]);
    if (indexPath.section() >= sections.size()) return nullptr;
    const auto& rows = items(sections[indexPath.section()]["SubSections"]);
    return indexPath.row() < rows.size() ? &rows[indexPath.row()] : nullptr;
}

// --- Table.

void F2InfoRootViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto self = sharedAs<F2InfoRootViewController>();
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView_);
    versionCheckRow_.drawn = false;
    whatsNewRow_.drawn = false;
    if (F2InfoIsPad()) {
        // The button belongs to this screen's navigation item, so a strong capture would let the
        // screen keep itself alive.
        std::weak_ptr<F2InfoRootViewController> weak = self;
        navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
            if (auto screen = weak.lock()) screen->cancelInfoScreen();
        }));
    }
}

void F2InfoRootViewController::viewDidUnload() {
    // Gives the delegate back while the rows are still intact; after this the run no longer
    // reports to this screen.
    endRun();
    for (ProgressRow* row : {&versionCheckRow_, &whatsNewRow_}) {
        if (row->spinner) row->spinner->removeFromSuperview();
        row->spinner.reset();
        // A path left over from the old table must not be used for a reload in the next one;
        // drawing the row records it again.
        row->indexPath.reset();
    }
    tableView_.reset();
    F2ViewController::viewDidUnload();
}

void F2InfoRootViewController::cancelInfoScreen() { dismissViewController(true); }

std::size_t F2InfoRootViewController::numberOfSections(TableView&) { return items(sections_["Sections"]).size(); }

std::size_t F2InfoRootViewController::numberOfRows(TableView&, std::size_t section) {
    const auto& sections = items(sections_["Sections"]);
    return section < sections.size() ? items(sections[section]["SubSections"]).size() : 0;
}

std::optional<std::string> F2InfoRootViewController::titleForHeader(TableView&, std::size_t section) {
    const auto& sections = items(sections_["Sections"]);
    if (section >= sections.size()) return std::nullopt;
    return upper(KXCustomLocalizedStringWithTable(sections[section]["Title"].stringValue()));
}

// Works out a row's look from the current state at every call, so a reload is enough to show a
// changed identity or progress. Later rules only take abilities away: nothing switches a row or
// its chevron on again. A path outside the list gives the default look with empty text.
F2InfoRootViewController::RowLook F2InfoRootViewController::lookForRow(const IndexPath& indexPath) const {
    RowLook look;
    const Value* row = rowAt(indexPath);
    if (!row) return look;
    std::string text = KXCustomLocalizedStringWithTable((*row)["Title"].stringValue());
    if (removeToken(text, kWhatsNewToken)) look.spinner = whatsNewRow_.state;
    if (removeToken(text, kVersionCheckToken)) look.spinner = versionCheckRow_.state;
    replaceAll(text, kVersionToken, F2Utils::appVersionFromBundle());
    if (text.find(kMDIDToken) != std::string::npos) {
        // An identity of 1234 is drawn as "M1234". Without one the row says so and takes no
        // touches.
        if (const auto mdid = mdidAccessor_->mdid()) {
            replaceAll(text, kMDIDToken, "M" + std::to_string(*mdid));
        } else {
            replaceAll(text, kMDIDToken, kNotInstalled);
            look.accessory = false;
            look.enabled = false;
        }
    }
    // A missing key leaves the row clickable; only an explicit false turns it off.
    if (const Value* clickable = row->find("Clickable"); clickable && !clickable->boolValue()) {
        look.accessory = false;
        look.enabled = false;
    }
    // Affects the chevron alone; the row still takes touches.
    if (const Value* hide = row->find("HideChevron"); hide && hide->boolValue()) look.accessory = false;
    look.text = std::move(text);
    return look;
}

// Replaces the row's spinner to match its state and records where the row was drawn.
// updateProgressRows skips a row until that path is known.
void F2InfoRootViewController::drawProgressRow(ProgressRow& row, TableViewCell& cell, const IndexPath& indexPath) {
    if (row.spinner) row.spinner->removeFromSuperview();
    row.spinner.reset();
    if (row.state) {
        auto content = cell.contentView();
        const Rect bounds = content->bounds();
        row.spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::White);
        // A strip of 28 points at the right edge: in content 320 wide it starts at 292. The
        // flexible left margin keeps it there when the cell widens.
        row.spinner->setFrame({bounds.width() - 28, 0, 28, bounds.height()});
        row.spinner->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
        row.spinner->startAnimating();
        content->addSubview(row.spinner);
    }
    row.indexPath = indexPath;
}

std::shared_ptr<TableViewCell> F2InfoRootViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, kCellIdentifier);
    const RowLook look = lookForRow(indexPath);
    // A reused cell keeps the settings of its former row, so accessory, touch handling and text
    // are each set again for every row.
    cell->setAccessoryView(nullptr);
    cell->setAccessoryType(look.accessory ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None);
    cell->setUserInteractionEnabled(look.enabled);
    const Value* row = rowAt(indexPath);
    // The title is fetched once more because look.text has already lost the tokens that tell a
    // progress row.
    const std::string title = row ? KXCustomLocalizedStringWithTable((*row)["Title"].stringValue()) : std::string();
    // A spinner left from this cell's earlier row goes; the progress rows draw theirs again.
    for (ProgressRow* progress : {&whatsNewRow_, &versionCheckRow_}) {
        // Only a spinner sitting in this very cell is removed; one shown in another cell must keep
        // turning.
        if (progress->spinner && progress->spinner->superview() == cell->contentView()) {
            progress->spinner->removeFromSuperview();
            progress->spinner.reset();
        }
    }
    if (title.find(kWhatsNewToken) != std::string::npos) drawProgressRow(whatsNewRow_, *cell, indexPath);
    if (title.find(kVersionCheckToken) != std::string::npos) drawProgressRow(versionCheckRow_, *cell, indexPath);
    cell->textLabel()->setText(look.text);
    return cell;
}

void F2InfoRootViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    cell.setBackgroundColor(UIColorF2Theme::F2gray1());
}

void F2InfoRootViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    if (const Value* row = rowAt(indexPath)) runRowCommand((*row)["Command"].stringValue(), *row);
    // Done after the command and also when no row was found, so the highlight does not stay.
    table.deselectRow(indexPath, true);
}

// --- Row commands.

void F2InfoRootViewController::runRowCommand(const std::string& text, const Value& row) {
    const auto context = userContext();
    const auto command = context && context->commandSystem() ? context->commandSystem()->commandWithString(text)
                                                             : F2Command::commandWithString(text);
    if (!command) return;
    if (command->isEqualToString("/WHATSNEW")) {
        startRun(true);
        // Refreshes at once instead of waiting for a callback. If the run could not start, the
        // manager's own state decides, so no spinner is shown for a run that is not there.
        updateProgressRows();
    } else if (command->isEqualToString("/VERSIONCHECK")) {
        startRun(false);
        updateProgressRows();
    } else if (command->isEqualToString("/LEGALINFO")) {
        push(F2InfoLegalViewController::initWithUserContext(context));
    } else if (command->isEqualToString("/CUSTSUPPORT")) {
        push(F2InfoCustSupportViewController::initWithUserContext(context));
    } else if (command->isEqualToString("/DIAGNOSTICS")) {
        push(F2DiagnosticsCenterViewController::initWithUserContext(context));
    } else if (command->isEqualToString("/FEEDBACK")) {
        composeFeedback();
    } else if (command->isEqualToString("/WEB")) {
        // The address comes from the tapped row itself; one that does not parse opens nothing.
        if (const auto url = platform::Url::parse(row["URL"].stringValue())) KestrolanUIApplication::sharedApplication().openURL(*url);
    } else if (command->isEqualToString("/DELETEMDID")) {
        askToDeleteMDID();
    } else if (command->isEqualToString("/REAUTH")) {
        if (context && reauthenticator()) reauthenticator()(*context);
    }
}

void F2InfoRootViewController::push(const std::shared_ptr<ViewController>& screen) {
    // Without a navigation controller the request is dropped silently.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void F2InfoRootViewController::composeFeedback() {
    const auto context = userContext();
    const auto provider = context && context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2MessageAppInterface>()
                                                                 : nullptr;
    if (!provider) return;
    // Every idiom other than the phone is named as the pad.
    const std::string device = platform::Device::current().idiom() == platform::Device::Idiom::Phone ? "iPhone" : "iPad";
    auto recipient = provider->personWithUUID(F2InfoFeedbackAccountUUID(), replaceFirst("KXA %@ Feedback", device));
    // The inner call fills the device and the outer one the version: with "iPad" and a version of
    // 1.2 the subject reads "Feedback for KXA iPad (1.2)".
    const std::string subject = replaceFirst(replaceFirst("Feedback for KXA %@ (%@)", device), F2Utils::appVersionFromBundle());
    if (auto segue = provider->composeSegueWithRecipient(recipient, subject, {}, nullptr)) {
        F2ViewControllerSegue::performSegue(sharedAs<F2InfoRootViewController>(), segue, true);
    }
}

void F2InfoRootViewController::askToDeleteMDID() {
    if (!mdidAccessor_->mdid()) return;
    // The sheet's button may be pressed after the screen has gone, so the handler holds it weakly
    // and then does nothing.
    std::weak_ptr<F2InfoRootViewController> weak = sharedAs<F2InfoRootViewController>();
    auto sheet = F2ActionSheet::create("Uninstall MDID on this device?");
    sheet->addDestructiveButtonWithTitle("Uninstall", false, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->mdidAccessor_->deleteKeysAndToken();
        // The reload makes lookForRow ask for the identity again, which turns the row to "Not
        // installed".
        if (self->tableView_) self->tableView_->reloadData();
    });
    sheet->addButtonWithTitle("Cancel", {});
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(view());
}

// --- Version runs.

void F2InfoRootViewController::startRun(bool whatsNew) {
    if (runInProgress_ || !versionManager_) return;
    savedDelegate_ = versionManager_->delegate();
    versionManager_->setDelegate(std::static_pointer_cast<KXAVersionManagerDelegate>(sharedAs<F2InfoRootViewController>()));
    // Set before the manager is called, so that a callback arriving during that call already finds
    // the run open and can end it.
    runInProgress_ = true;
    const bool started = whatsNew ? versionManager_->getWhatsNew() : versionManager_->checkForUpdates(true);
    // Undoes the borrowing when nothing started. If a callback has already ended the run, this
    // call has no effect.
    if (!started) endRun();
}

// Can be called at any time and more than once: only the first call after a start restores the
// delegate, since the flag is cleared first.
void F2InfoRootViewController::endRun() {
    if (!runInProgress_) return;
    runInProgress_ = false;
    if (versionManager_) versionManager_->setDelegate(savedDelegate_);
    savedDelegate_.reset();
}

// Reads both states from the manager rather than from the callback that led here, then reloads
// just the rows whose state differs from the one last recorded as drawn.
void F2InfoRootViewController::updateProgressRows() {
    versionCheckRow_.state = versionManager_ && versionManager_->isCheckingForUpdates();
    whatsNewRow_.state = versionManager_ && versionManager_->isGettingWhatsNew();
    if (!tableView_) return;
    for (ProgressRow* row : {&versionCheckRow_, &whatsNewRow_}) {
        if (!row->indexPath || row->state == row->drawn) continue;
        // Recorded before the reload, so that a nested call made while the row is redrawn does not
        // reload it again.
        row->drawn = row->state;
        tableView_->reloadRows({*row->indexPath}, TableViewRowAnimation::Fade);
    }
}

void F2InfoRootViewController::versionCheckStarted() { updateProgressRows(); }
void F2InfoRootViewController::versionGetWhatsNewStarted() { updateProgressRows(); }

// Completion and failure are the callbacks that end a run; the result callbacks below leave it
// open, so savedDelegate_ is still there for them to forward to.
void F2InfoRootViewController::versionCheckCompleted() {
    updateProgressRows();
    endRun();
}

void F2InfoRootViewController::versionGetWhatsNewCompleted() {
    updateProgressRows();
    endRun();
}

void F2InfoRootViewController::versionCheckFailed(const platform::Error&) {
    updateProgressRows();
    // The delegate slot is returned before the alert appears, so it does not depend on the user
    // closing the alert.
    endRun();
    F2AlertView::showTitle("Unable to check for Updates", "Sorry, an error occured while attempting to check for updates.", "Close", {});
}

void F2InfoRootViewController::versionGetWhatsNewFailed(const platform::Error&) {
    updateProgressRows();
    endRun();
    F2AlertView::showTitle("Unable to check for What's New", "Sorry, an error occured while attempting to check for What's New.", "Close", {});
}

void F2InfoRootViewController::versionAvailable(const Value& info) {
    updateProgressRows();
    // Only an available upgrade opens the version screen here. Any other freshness goes to the
    // earlier delegate, provided that it is still alive and the run is still open.
    if (info[KXAVersionFreshness].intValue() == KXAVersionFreshnessUpgradeAvailable) {
        push(F2NewVersionViewController::initWithUserContext(userContext(), info));
    } else if (auto earlier = savedDelegate_.lock()) {
        earlier->versionAvailable(info);
    }
}

void F2InfoRootViewController::versionUpToDate(const Value& info) {
    updateProgressRows();
    F2AlertView::showTitle("Check Completed", info[KXAVersionShortMessage].stringValue(), "Close", {});
}

void F2InfoRootViewController::versionUnsupportedDevice(const Value& info) {
    // This screen shows nothing of its own for this result; the earlier delegate, if there is one,
    // deals with it.
    if (auto earlier = savedDelegate_.lock()) earlier->versionUnsupportedDevice(info);
}

void F2InfoRootViewController::versionNonProductionAvailable(const Value& info) {
    if (auto earlier = savedDelegate_.lock()) earlier->versionNonProductionAvailable(info);
}

void F2InfoRootViewController::versionWhatsNew(const Value& info) {
    // The spinner rows are brought up to date before the new screen covers the table.
    updateProgressRows();
    push(F2NewVersionViewController::initWithWhatsNewInfo(userContext(), info));
}
