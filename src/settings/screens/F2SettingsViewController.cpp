/*
 * Turns a plist layout into a settings table and writes the user's changes back to a settings
 * store. build merges each layout row or section with the description of its setting and keeps the
 * result in sections_, which the table methods then read. Rows name their cell maker, their tap
 * action and their change hooks as strings, and those names are looked up first in this screen's
 * own tables and then in the delegate's. Edits made in cells or entry screens end in
 * storeInSettingsStoreWithModalController, which runs the hooks around the write and reloads the
 * table. Sections and rows are filtered once at build, while the ShouldShowRowSelector predicates
 * are asked again on each table query.
 */
#include "src/settings/screens/F2SettingsViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/settings/screens/Cells/F2SettingTextEntryCell.h"
#include "src/settings/screens/Entry/F2SettingsTextEntryViewController.h"
#include "src/settings/screens/F2SettingsInvokerSource.h"
#include "src/settings/screens/F2SettingsViewControllerDelegate.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::Value;
using namespace platform::ui;

namespace {

constexpr const char* kSections = "Sections";
constexpr const char* kRows = "Rows";
constexpr const char* kTitle = "Title";
constexpr const char* kFooterNote = "FooterNote";
constexpr const char* kDescriptionKey = "SettingsDescriptionKey";
constexpr const char* kVisibilityKey = "SettingVisibilityKey";
constexpr const char* kInlineCellType = "InlineCellType";
constexpr const char* kCellFactory = "CellFactorySelectorName";
constexpr const char* kDidSelect = "DidSelectRowSelector";
constexpr const char* kShouldShow = "ShouldShowRowSelector";
constexpr const char* kDisplaySettingsValues = "DisplaySettingsValues";
constexpr const char* kCommandInvokerKey = "CommandInvokerKey";
constexpr const char* kRowHeight = "RowHeight";
constexpr const char* kDismissOnDone = "DismissOnDone";
constexpr const char* kOptions = "Options";
constexpr const char* kDataStoreValue = "DataStoreValue";
constexpr const char* kWillChange = "SettingWillChangeSelector";
constexpr const char* kDidChange = "SettingDidChangeSelector";

// These strings are matched exactly against the names in the plists, so their case, colons and
// spelling ("diclosure" included) are part of the file format. A changed letter makes the lookup
// fail, and the row then falls back to a plain cell or does nothing when tapped.
constexpr const char* kSwitchCellMaker = "switchCellWithSectionDictionary:RowDictionary:";
constexpr const char* kTextCellMaker = "textEntryCellWithSectionDictionary:RowDictionary:";
constexpr const char* kModalTextCellMaker = "textEntryModalCellWithSectionDictionary:rowDictionary:";
constexpr const char* kDisclosureCellMaker = "diclosureCellWithSectionDictionary:RowDictionary:";
constexpr const char* kChoiceCellMaker = "choiceCellWithSectionDictionary:RowDictionary:";
constexpr const char* kPushAction = "pushNewSettingsViewWithSectionDictionary:rowDictionary:";
constexpr const char* kChoiceAction = "didSelectChoiceCellInSectionDictionary:rowDictionary:";
constexpr const char* kSelectAction = "selectCellInSectionDictionary:rowDictionary:";
constexpr const char* kModalTextAction = "didSelectModalTextEntryCellInSectionDictionary:rowDictionary:";

// The text of a string member; empty for anything else.
std::string text(const Value& dictionary, const char* key) { return dictionary[key].stringValue(); }

// Fills in a value only where the key is absent, so a description or layout can name its own cell
// maker or action and keep it.
void setDefault(Value& dictionary, const char* key, const char* value) {
    if (!dictionary.contains(key)) dictionary[key] = value;
}

// Adds the keys of `from` that `into` lacks.
void addMissing(Value& into, const Value& from) {
    if (!from.isDictionary()) return;
    // A target that is no dictionary starts over as an empty one, so a custom row hook may return
    // nothing and the row still ends up with all its layout keys.
    if (!into.isDictionary()) into = Value::dictionary();
    for (const auto& [key, value] : from.asDictionary()) {
        if (!into.contains(key)) into[key] = value;
    }
}

Color grey() { return Color::white(0.5); }

}  // namespace

// The constructor only fills the lookup tables; build is what creates the settings store and the
// sections. The table methods use the store without a null check, so a screen needs both steps
// before it is shown.
std::shared_ptr<F2SettingsViewController> F2SettingsViewController::create(const std::string& resourceName,
                                                                           const platform::Bundle& bundle,
                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2SettingsViewController>(userContext);
    screen->build(resourceName, bundle);
    return screen;
}

// Registers the built-in makers and actions under their plist names. The callbacks receive the
// screen as an argument instead of capturing it, so the tables it owns hold no reference back to
// it.
F2SettingsViewController::F2SettingsViewController(const std::shared_ptr<F2UserContext>& userContext, std::string nibName)
    : F2SettingsViewControllerBase(userContext, std::move(nibName)) {
    registerCellMaker(kSwitchCellMaker, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        return s.switchCellWithSectionDictionary(sec, row);
    });
    registerCellMaker(kTextCellMaker, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        return s.textEntryCellWithSectionDictionary(sec, row);
    });
    registerCellMaker(kModalTextCellMaker, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        return s.textEntryModalCellWithSectionDictionary(sec, row);
    });
    registerCellMaker(kDisclosureCellMaker, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        return s.diclosureCellWithSectionDictionary(sec, row);
    });
    registerCellMaker(kChoiceCellMaker, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        return s.choiceCellWithSectionDictionary(sec, row);
    });
    registerRowAction(kPushAction, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        s.pushNewSettingsViewWithSectionDictionary(sec, row);
    });
    registerRowAction(kChoiceAction, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        s.didSelectChoiceCellInSectionDictionary(sec, row);
    });
    registerRowAction(kSelectAction, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        s.selectCellInSectionDictionary(sec, row);
    });
    registerRowAction(kModalTextAction, [](F2SettingsViewController& s, const Value& sec, const Value& row) {
        s.didSelectModalTextEntryCellInSectionDictionary(sec, row);
    });
}

F2SettingsViewController::~F2SettingsViewController() = default;

void F2SettingsViewController::build(const std::string& resourceName, const platform::Bundle& bundle) {
    // A missing or unreadable plist, or one whose root is no dictionary, leaves the layout null:
    // the screen then has an empty title and no sections, but still gets a store.
    Value layout;
    if (auto path = bundle.pathForResource(resourceName, "plist")) {
        if (auto read = platform::PropertyList::tryReadFile(*path); read && read->isDictionary()) layout = std::move(*read);
    }
    setTitle(text(layout, kTitle));
    auto context = userContext();
    auto dataStore = context ? context->keyValueStore() : nullptr;
    std::string descriptionFile = text(layout, "SettingsDescriptionPListFile");
    // The store and its descriptions must be in place before buildSections, which asks the store
    // about visibility and OS validity and looks up a description for each section and row. A
    // layout that names no description file gets a store with no descriptions.
    settingsStore_ = descriptionFile.empty() ? F2SettingsStore::create(Value::dictionary(), dataStore)
                                             : F2SettingsStore::create(descriptionFile, bundle, dataStore);
    descriptions_ = settingsStore_->settingDescriptionDictionaries();
    buildSections(layout);
    // Runs after the sections are built, so this hook finds sections_ filled.
    doProccessResourceDictionary(layout);
    if (auto item = stackItem()) {
        item->setHidesMasterViewWhenNotRoot(false);
        item->setHidesMasterView(false);
    }
}

// Returns a reference into descriptions_ or to the shared null value, so it copies nothing, and
// the result must not be kept beyond a change of descriptions_. Callers test isDictionary() before
// relying on it.
const Value& F2SettingsViewController::descriptionFor(const Value& dictionary) const {
    std::string key = text(dictionary, kDescriptionKey);
    if (key.empty()) return Value::null();
    return descriptions_[key];
}

void F2SettingsViewController::buildSections(const Value& layout) {
    sections_ = Value::array();
    const auto* list = layout[kSections].arrayPtr();
    if (!list) return;
    for (const Value& section : *list) {
        if (!section.isDictionary()) continue;
        // A section with a visibility key is left out when that boolean setting is off. The
        // setting is read only here, so flipping it later doesn't bring the section back until the
        // sections are built again.
        std::string visibility = text(section, kVisibilityKey);
        if (!visibility.empty() && !settingsStore_->boolForSettingKey(visibility)) continue;
        const Value& description = descriptionFor(section);
        if (description.isDictionary() && !settingsStore_->validOSForSettingDictionary(description)) continue;
        std::string type = text(description, F2SettingsStore::kTypeKey);
        // The type in the section's description picks the way it is built: a single choice gets
        // its rows from the description's options, any other type goes to the custom hook, and no
        // type means a plain section whose rows are listed in the layout.
        if (type == "SingleChoiceType") {
            sections_.append(choiceSection(description));
        } else if (!type.empty()) {
            Value custom = doCreateCustomTypeSectionDictionaryWithSectionDictionary(section, description);
            // The hook's default returns null, so a section of an unknown type is dropped unless
            // the hook supplies a dictionary.
            if (custom.isDictionary()) sections_.append(std::move(custom));
        } else {
            Value plain = section;
            plain[kRows] = buildRows(section);
            sections_.append(std::move(plain));
        }
    }
}

// The section is a copy of the setting's description, because the choice cells and actions later
// hand the section to the store as the setting itself. Its options move to the rows key, one row
// for each option. The layout section's own keys are not merged in, so title and footer come from
// the description.
Value F2SettingsViewController::choiceSection(const Value& description) {
    Value section = description;
    section.erase(kOptions);
    Value rows = Value::array();
    if (const auto* options = description[kOptions].arrayPtr()) {
        for (const Value& option : *options) {
            // An option that is no dictionary still yields a row, with only the default maker and
            // action, so the row positions match the options.
            Value row = option.isDictionary() ? option : Value::dictionary();
            setDefault(row, kCellFactory, kChoiceCellMaker);
            setDefault(row, kDidSelect, kChoiceAction);
            rows.append(std::move(row));
        }
    }
    section[kRows] = std::move(rows);
    return section;
}

Value F2SettingsViewController::buildRows(const Value& layoutSection) {
    Value rows = Value::array();
    const auto* list = layoutSection[kRows].arrayPtr();
    if (!list) return rows;
    for (const Value& row : *list) {
        if (!row.isDictionary()) continue;
        const Value& description = descriptionFor(row);
        std::string type = text(description, F2SettingsStore::kTypeKey);
        std::string preference = text(row, kVisibilityKey);
        // The visibility key of a row works differently from that of a section: it names a server
        // preference, and the row is left out when its value is "true" in any case. With no value,
        // or any other value, the row stays.
        if (!preference.empty()) {
            auto value = serverPreferenceValue(preference);
            if (value && platform::text::compare(*value, "true", platform::text::CompareOptions::caseInsensitive) == 0) continue;
        }
        if (description.isDictionary() && !settingsStore_->validOSForSettingDictionary(description)) continue;
        Value built;
        // Switch and text rows start from the setting's description, because the row is later
        // passed to the store as the setting. Disclosure rows have a type of their own in the
        // layout and start from the layout row.
        if (type == "SwitchType") {
            built = description;
            setDefault(built, kCellFactory, kSwitchCellMaker);
        } else if (type == "TextEntryType") {
            built = description;
            setDefault(built, kCellFactory, kTextCellMaker);
        } else if (text(row, kInlineCellType) == "DisclosureType") {
            built = row;
            setDefault(built, kCellFactory, kDisclosureCellMaker);
            setDefault(built, kDidSelect, kPushAction);
        } else {
            built = doCreateCustomTypeRowDictionaryWithRowDictionary(row, description);
        }
        // Merged last, so the description and the defaults win over the layout. With a description
        // titled "Sound" and a layout row titled "Audio" with a RowHeight of 60, the result is
        // titled "Sound" and 60 high. For the same reason a layout row can't replace the maker
        // already set for a switch or text row.
        addMissing(built, row);
        rows.append(std::move(built));
    }
    return rows;
}

Value F2SettingsViewController::doCreateCustomTypeRowDictionaryWithRowDictionary(const Value& row, const Value& description) {
    // Without a description the layout row is used as it is, which suits rows whose maker and
    // action are named in the layout.
    return description.isDictionary() ? description : row;
}

Value F2SettingsViewController::doCreateCustomTypeSectionDictionaryWithSectionDictionary(const Value&, const Value&) { return {}; }

bool F2SettingsViewController::canChangeChoiceCellSelectionForSection(const Value&, const Value&) { return true; }

Value F2SettingsViewController::stringValueForRow(const Value& row) { return row[kDataStoreValue]; }

// Gives nothing without a user context or a preference manager, which buildRows treats like a
// preference that isn't set: the row stays.
std::optional<std::string> F2SettingsViewController::serverPreferenceValue(const std::string& name) const {
    auto context = userContext();
    if (!context || !context->tarvoPrefManager()) return std::nullopt;
    return context->tarvoPrefManager()->valueForPrefKey(KXATarvoPrefPreferenceKeyPair(name, false));
}

// --- Rows shown.

bool F2SettingsViewController::shouldShowCellForRowDictionary(const Value& row) {
    // A row is shown unless a predicate says otherwise. No name, no delegate, an unknown name or
    // an empty function all count as shown.
    std::string name = text(row, kShouldShow);
    if (name.empty()) return true;
    if (auto d = delegate()) {
        const auto& predicates = d->settingsSelectors().rowPredicates;
        if (auto it = predicates.find(name); it != predicates.end() && it->second) return it->second();
    }
    return true;
}

// Row numbers in index paths count the shown rows only: of rows A, B and C with B hidden, row 1 is
// C. Each table method must therefore go through this list and not index the section's rows
// directly. The pointers lead into sections_ and are valid only until it changes. Sections aren't
// filtered here, so one with no shown rows keeps its number.
std::vector<const Value*> F2SettingsViewController::shownRows(std::size_t section) {
    std::vector<const Value*> shown;
    const auto* rows = sections_[section][kRows].arrayPtr();
    if (!rows) return shown;
    for (const Value& row : *rows) {
        if (shouldShowCellForRowDictionary(row)) shown.push_back(&row);
    }
    return shown;
}

// --- Table.

std::size_t F2SettingsViewController::numberOfSections(TableView&) { return sections_.size(); }

std::size_t F2SettingsViewController::numberOfRows(TableView&, std::size_t section) { return shownRows(section).size(); }

std::shared_ptr<TableViewCell> F2SettingsViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    auto rows = shownRows(indexPath.section());
    // The predicates run again on each call, so the list may have become shorter since the table
    // asked for the count. A plain cell then stands in for the row that is gone.
    if (indexPath.row() >= rows.size()) return reusableCell("fakeCellReuseId", TableViewCellStyle::Default);
    return makeCell(sections_[indexPath.section()], *rows[indexPath.row()]);
}

std::shared_ptr<TableViewCell> F2SettingsViewController::makeCell(const Value& section, const Value& row) {
    std::string name = text(row, kCellFactory);
    std::shared_ptr<TableViewCell> cell;
    // The screen's own makers come first, so a delegate can add names but not replace a registered
    // one. The delegate's makers take the table by reference, which is why they are skipped while
    // there is no table.
    if (auto it = cellMakers_.find(name); it != cellMakers_.end()) {
        cell = it->second(*this, section, row);
    } else if (auto d = delegate(); d && tableView()) {
        const auto& makers = d->settingsSelectors().cellMakers;
        if (auto found = makers.find(name); found != makers.end() && found->second) {
            cell = found->second(*this, *tableView(), section, row);
        }
    }
    // Covers both an unknown name and a maker that returned null, so the table gets a cell in
    // either case.
    if (!cell) cell = reusableCell("fakeCellReuseId", TableViewCellStyle::Default);
    return cell;
}

std::optional<std::string> F2SettingsViewController::titleForHeader(TableView&, std::size_t section) {
    std::string title = text(sections_[section], kTitle);
    if (title.empty()) return std::nullopt;
    return platform::text::toUpper(title);
}

std::optional<std::string> F2SettingsViewController::titleForFooter(TableView&, std::size_t section) {
    std::string note = text(sections_[section], kFooterNote);
    if (note.empty()) return std::nullopt;
    return note;
}

std::optional<double> F2SettingsViewController::heightForRow(TableView& table, const IndexPath& indexPath) {
    auto rows = shownRows(indexPath.section());
    double standard = table.rowHeight();
    if (indexPath.row() >= rows.size()) return standard;
    const Value& row = *rows[indexPath.row()];
    // An explicit numeric RowHeight wins over any measuring, even when it is lower than the
    // standard height.
    if (const auto* height = row.find(kRowHeight); height && height->isNumber()) return height->doubleValue();
    if (text(row, F2SettingsStore::kTypeKey) == "TextEntryType") {
        // Text rows grow with the stored text. It is measured at the table's full width with a
        // practically unlimited height, and the padding is added; the result counts only if it
        // exceeds the standard. With a standard of 44, a total of 60 is used and a total of 30
        // gives 44.
        std::string stored = settingsStore_->objectForSettingDictionary(row).stringValue();
        auto font = UIFontF2Theme::F2avenirMedium(kTextRowFontSize);
        if (!stored.empty() && font) {
            double height = NSStringF2Sizing::sizeWithFont(stored, *font, Size{table.bounds().width(), 1e9},
                                                           LineBreakMode::WordWrap, 0).height +
                            kTextRowPadding;
            if (height > standard) return height;
        }
    }
    return standard;
}

void F2SettingsViewController::willDisplayCell(TableView& table, TableViewCell& cell, const IndexPath& indexPath) {
    cell.setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    if (auto* setting = dynamic_cast<F2SettingTableViewCell*>(&cell)) setting->willDisplay();
    cell.textLabel()->setNumberOfLines(0);
    F2SettingsViewControllerBase::willDisplayCell(table, cell, indexPath);
}

void F2SettingsViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    auto rows = shownRows(indexPath.section());
    if (indexPath.row() >= rows.size()) return;
    Value section = sections_[indexPath.section()];
    Value row = *rows[indexPath.row()];  // copies: the action may rebuild or reload
    runRowAction(text(row, kDidSelect), section, row);
}

void F2SettingsViewController::runRowAction(const std::string& name, const Value& section, const Value& row) {
    if (name.empty()) return;
    // The action may close this screen and drop the last other reference to it, so it is held
    // until the method returns.
    auto keep = self();
    // As with the cell makers, the screen's own actions come before the delegate's. A name found
    // in neither does nothing.
    if (auto it = rowActions_.find(name); it != rowActions_.end()) {
        it->second(*this, section, row);
        return;
    }
    if (auto d = delegate(); d && tableView()) {
        const auto& actions = d->settingsSelectors().rowActions;
        if (auto found = actions.find(name); found != actions.end() && found->second) found->second(*this, *tableView(), section, row);
    }
}

void F2SettingsViewController::viewWillAppear(bool animated) {
    F2SettingsViewControllerBase::viewWillAppear(animated);
    // Values may have changed on another settings page while this one was covered, so the cells
    // are read from the store again.
    reloadTable();
}

void F2SettingsViewController::reloadTable() {
    if (tableView()) tableView()->reloadData();
}

std::shared_ptr<F2SettingTableViewCell> F2SettingsViewController::reusableCell(const std::string& reuseIdentifier,
                                                                               TableViewCellStyle style) {
    if (tableView()) {
        // A dequeued cell still carries the state of its earlier row. Each maker therefore has to
        // set everything that differs between rows, in the "off" case too.
        if (auto cell = std::dynamic_pointer_cast<F2SettingTableViewCell>(tableView()->dequeueReusableCell(reuseIdentifier))) return cell;
    }
    return F2SettingTableViewCell::create(style, reuseIdentifier);
}

// --- Cells.

std::shared_ptr<TableViewCell> F2SettingsViewController::switchCellWithSectionDictionary(const Value& section, const Value& row) {
    auto cell = reusableCell("SwitchCell", TableViewCellStyle::Default);
    // The switch and its target are made once for each cell and stay with it through reuse. The
    // target is given the cell and not a captured row, so a flip applies to the row the cell holds
    // at that moment. The weak reference keeps the cells from holding the screen.
    if (!cell->control()) {
        auto control = F2Switch::f2Switch();
        cell->setControl(control);
        cell->setAccessoryView(control);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        std::weak_ptr<F2SettingsViewController> weak = self();
        cell->setTarget([weak](F2SettingTableViewCell& c) {
            if (auto s = weak.lock()) s->valueChangedInSwitchCell(c);
        });
    }
    cell->setSection(section);
    cell->setRow(row);
    cell->textLabel()->setText(text(row, kTitle));
    // The row is a merged copy of the setting's description, so the store can use it directly to
    // find the value.
    if (auto control = std::dynamic_pointer_cast<Switch>(cell->control())) control->setOn(settingsStore_->boolForSettingDictionary(row));
    return cell;
}

std::shared_ptr<TableViewCell> F2SettingsViewController::textEntryCellWithSectionDictionary(const Value& section, const Value& row) {
    std::shared_ptr<F2SettingTextEntryCell> cell;
    if (tableView()) cell = std::dynamic_pointer_cast<F2SettingTextEntryCell>(tableView()->dequeueReusableCell("TextEntryCell"));
    if (!cell) cell = F2SettingTextEntryCell::create(TableViewCellStyle::Default, "TextEntryCell");
    cell->setDelegate(std::static_pointer_cast<F2SettingTextEntryCellDelegate>(self()));
    cell->setSection(section);
    cell->setRow(row);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->textField()->setPlaceholder(text(row, kTitle));
    std::string stored = settingsStore_->objectForSettingDictionary(row).stringValue();
    if (!stored.empty()) {
        cell->textField()->setText(stored);
        cell->textField()->setTextColor(Color::whiteColor());
    } else {
        // Cleared explicitly, because a reused cell would otherwise show the text of another
        // setting in place of this row's placeholder.
        cell->textField()->setText({});
        cell->textField()->setTextColor(grey());
    }
    return cell;
}

std::shared_ptr<TableViewCell> F2SettingsViewController::textEntryModalCellWithSectionDictionary(const Value& section, const Value& row) {
    auto cell = reusableCell("TextEntryModalCell", TableViewCellStyle::Default);
    cell->setSection(section);
    cell->setRow(row);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    std::string stored = settingsStore_->objectForSettingDictionary(row).stringValue();
    bool hasValue = !stored.empty();
    // The row's title serves as a placeholder while nothing is stored; the colour set below tells
    // the two apart, white for a value and grey for the title.
    cell->textLabel()->setText(hasValue ? stored : text(row, kTitle));
    // The block keeps the state from the time the cell was made, so a changed value needs the cell
    // to be made again; the reload after a store does this.
    cell->setWillDisplayBlock([hasValue](F2SettingTableViewCell& c) {
        c.textLabel()->setTextColor(hasValue ? Color::whiteColor() : grey());
        if (auto font = UIFontF2Theme::F2avenirMedium(kTextRowFontSize)) c.textLabel()->setFont(*font);
    });
    return cell;
}

std::shared_ptr<TableViewCell> F2SettingsViewController::diclosureCellWithSectionDictionary(const Value& section, const Value& row) {
    const auto* listed = row[kDisplaySettingsValues].arrayPtr();
    // The two kinds of row need different cell styles, and only the subtitle style is asked for
    // where the detail label is used. Separate reuse identifiers keep one kind from being dequeued
    // for the other.
    auto cell = listed ? reusableCell("DisclosureCellWithSettingsValue", TableViewCellStyle::Subtitle)
                       : reusableCell("DefaultDisclosureCell", TableViewCellStyle::Default);
    cell->setSection(section);
    cell->setRow(row);
    cell->textLabel()->setText(text(row, kTitle));
    cell->setAccessoryType(text(row, kDidSelect).empty() ? TableViewCellAccessoryType::None
                                                         : TableViewCellAccessoryType::DisclosureIndicator);
    if (listed) {
        std::string detail;
        // Lists the titles of the switches that are on and skips keys of any other type. With
        // "Sound" on, "Badges" off and "Alerts" on, the detail reads "Sound, Alerts".
        for (const Value& key : *listed) {
            std::string name = key.stringValue();
            if (settingsStore_->typeOfSettingForKey(name) != std::optional<std::string>("SwitchType")) continue;
            if (!settingsStore_->boolForSettingKey(name)) continue;
            if (!detail.empty()) detail += ", ";
            detail += settingsStore_->titleOfSettingForKey(name).value_or("");
        }
        // Set even when the list is empty, so that a reused cell doesn't keep an earlier summary.
        cell->detailTextLabel()->setText(detail);
    }
    return cell;
}

std::shared_ptr<TableViewCell> F2SettingsViewController::choiceCellWithSectionDictionary(const Value& section, const Value& row) {
    auto cell = reusableCell("ChoiceCell", TableViewCellStyle::Default);
    cell->setSection(section);
    cell->setRow(row);
    cell->textLabel()->setText(text(row, kTitle));
    // The section is the setting and the row is one of its options, so the stored value of the
    // first is compared with the DataStoreValue of the second. Values of different types, such as
    // a number and its text, depend on how Value compares them.
    bool chosen = settingsStore_->enumerationForSettingDictionary(section) == row[kDataStoreValue];
    cell->setAccessoryType(chosen ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return cell;
}

// --- Row actions.

void F2SettingsViewController::pushNewSettingsViewWithSectionDictionary(const Value&, const Value& row) {
    std::string key = text(row, kCommandInvokerKey);
    if (key.empty()) return;
    auto context = userContext();
    // The registry of pages is reached through the settings app of this user context, by way of
    // the interface it implements. If the app is absent, or isn't such a source, the tap has no
    // effect, and the same goes for a key without a segue.
    auto source = context ? std::dynamic_pointer_cast<F2SettingsInvokerSource>(context->appWithName(kF2AppNameSettings)) : nullptr;
    if (!source) return;
    if (auto segue = source->segueForPListKey(key)) F2ViewControllerSegue::performSegue(self(), segue, true);
}

void F2SettingsViewController::didSelectChoiceCellInSectionDictionary(const Value& section, const Value& row) {
    // The place to refuse a choice before anything changes: when the check says no, neither the
    // checkmark nor the store is touched. The selectCell action, registered under its own name,
    // skips this check.
    if (canChangeChoiceCellSelectionForSection(section, row)) selectCellInSectionDictionary(section, row);
}

void F2SettingsViewController::selectCellInSectionDictionary(const Value& section, const Value& row) {
    if (tableView()) {
        // Moves the checkmark at once in the cells on screen; the others get theirs from the store
        // when they are made. Cells are matched by the section and row dictionaries they were
        // given, so cells of other sections keep their marks.
        for (const auto& visible : tableView()->visibleCells()) {
            auto cell = std::dynamic_pointer_cast<F2SettingTableViewCell>(visible);
            if (!cell || !(cell->section() == section)) continue;
            cell->setAccessoryType(cell->row() == row ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
        }
    }
    // The value goes through stringValueForRow, so what is stored can differ from the row's
    // DataStoreValue if that method is overridden. The section is passed on as the setting, hence
    // its change hooks apply and not those of the row.
    Value value = stringValueForRow(row);
    auto store = settingsStore_;
    storeInSettingsStoreValue(value, section, [store, value, section] { store->setEnumerationForSettingDictionary(value, section); });
}

void F2SettingsViewController::didSelectModalTextEntryCellInSectionDictionary(const Value&, const Value& row) {
    // The row doubles as the entry screen's settings, so a character limit or filter in the
    // description or layout takes effect there.
    auto entry = F2SettingsTextEntryViewController::initWithSettingsDictionary(row);
    entry->setTitle(text(row, kTitle));
    // The flag is set only when the row carries a value for it; otherwise the entry screen keeps
    // its default of closing on Done.
    if (const auto* dismiss = row.find(kDismissOnDone); dismiss && !dismiss->isNull()) entry->setDismissOnDone(dismiss->boolValue(true));
    // textView() loads the entry screen's view, so the stored text is in place before the screen
    // is presented.
    entry->textView()->setText(settingsStore_->objectForSettingDictionary(row).stringValue());
    std::weak_ptr<F2SettingsViewController> weak = self();
    // The block owns a copy of the row, because it runs long after this method and its references
    // are gone. It holds this screen weakly: if the screen no longer exists when Done is pressed,
    // nothing is stored.
    entry->setDoneBlock([weak, row](F2SettingsModalEntryViewController& screen) {
        auto s = weak.lock();
        auto* textEntry = dynamic_cast<F2SettingsTextEntryViewController*>(&screen);
        if (!s || !textEntry) return;
        Value value = textEntry->textView()->text();
        auto store = s->settingsStore();
        // The entry screen is passed along so that a hook can act on it, for instance by turning
        // off dismissOnDone to keep it open; that flag is read after this block returns.
        s->storeInSettingsStoreWithModalController(&screen, value, row, [store, value, row] { store->setObjectForSettingDictionary(value, row); });
    });
    presentSettingsModalEntryViewController(entry);
}

// --- Storing.

void F2SettingsViewController::storeInSettingsStoreValue(const Value& value, const Value& setting, const StoreBlock& store) {
    // Edits made in the table itself have no entry screen, so the hooks receive null for it and
    // must allow for that.
    storeInSettingsStoreWithModalController(nullptr, value, setting, store);
}

void F2SettingsViewController::storeInSettingsStoreWithModalController(F2SettingsModalEntryViewController* entry, const Value& value,
                                                                       const Value& setting, const StoreBlock& store) {
    // The hooks are foreign code that may close this screen, and the table is still needed after
    // them.
    auto keep = self();
    std::string willChange = text(setting, kWillChange);
    // The will-change hook decides whether the store block runs; without a hook name the change is
    // allowed. The did-change hook runs in both cases, so it can't take its call as proof that the
    // value was stored. Only an allowed change reloads the table.
    bool allowed = willChange.empty() || callReturnSelector(willChange, value, entry);
    if (allowed && store) store();
    std::string didChange = text(setting, kDidChange);
    if (!didChange.empty()) callSelector(didChange, value, entry);
    if (allowed) reloadTable();
}

bool F2SettingsViewController::callReturnSelector(const std::string& name, const Value& value, F2SettingsModalEntryViewController* entry) {
    // The screen's own hook settles the matter if there is one, and the delegate isn't asked. A
    // name that neither side knows allows the change, so a misspelt hook name in a plist goes
    // unnoticed and the value is stored.
    if (auto it = willChangeHooks_.find(name); it != willChangeHooks_.end()) return it->second(*this, entry, value);
    if (auto d = delegate()) {
        const auto& hooks = d->settingsSelectors().willChangeHooks;
        if (auto found = hooks.find(name); found != hooks.end() && found->second) return found->second(*this, entry, value);
    }
    return true;
}

void F2SettingsViewController::callSelector(const std::string& name, const Value& value, F2SettingsModalEntryViewController* entry) {
    // Same order of lookup as for the will-change hooks, but with no result: an unknown name is
    // passed over.
    if (auto it = didChangeHooks_.find(name); it != didChangeHooks_.end()) {
        it->second(*this, entry, value);
        return;
    }
    if (auto d = delegate()) {
        const auto& hooks = d->settingsSelectors().didChangeHooks;
        if (auto found = hooks.find(name); found != hooks.end() && found->second) found->second(*this, entry, value);
    }
}

// --- Entry screens.

void F2SettingsViewController::presentSettingsModalEntryViewController(const std::shared_ptr<F2SettingsModalEntryViewController>& entry) {
    // The entry screen's Done and Cancel sit in its navigation item, which needs a navigation
    // controller around it to be shown in a bar.
    auto navigation = NavigationController::create(entry);
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    // Presents from the widest container at hand: the navigation controller this screen is in,
    // else the app stack, else the screen itself.
    if (auto own = navigationController()) {
        own->presentViewController(navigation, true);
    } else if (auto stack = presentingAppStack()) {
        stack->presentViewController(navigation, true);
    } else {
        presentViewController(navigation, true);
    }
}

void F2SettingsViewController::dismissSettingModalEntryViewController() {
    if (auto own = navigationController()) {
        own->dismissViewController(true);
    } else {
        dismissViewController(true);
    }
}

// --- Cell callbacks.

void F2SettingsViewController::valueChangedInSwitchCell(F2SettingTableViewCell& cell) {
    auto control = std::dynamic_pointer_cast<Switch>(cell.control());
    if (!control) return;
    // State and row are copied out of the cell before storing, because the reload that follows may
    // give the cell to another row.
    bool on = control->isOn();
    Value row = cell.row();
    auto store = settingsStore_;
    storeInSettingsStoreValue(Value(on), row, [store, on, row] { store->setBoolForSettingDictionary(on, row); });
}

// Grey marks text that is being edited and not stored yet; the store block in didEndEditing turns
// it white again.
void F2SettingsViewController::didStartEditing(F2SettingTextEntryCell& cell) { cell.textField()->setTextColor(grey()); }

void F2SettingsViewController::didEndEditing(F2SettingTextEntryCell& cell) {
    Value value = cell.textField()->text();
    Value row = cell.row();
    auto store = settingsStore_;
    // The block refers to the cell weakly and tests it before use, so it doesn't depend on the
    // cell still being there. The colour changes inside the block, so text refused by the
    // will-change hook stays grey.
    std::weak_ptr<F2SettingTextEntryCell> weakCell = std::static_pointer_cast<F2SettingTextEntryCell>(cell.shared_from_this());
    storeInSettingsStoreValue(value, row, [store, value, row, weakCell] {
        store->setObjectForSettingDictionary(value, row);
        if (auto c = weakCell.lock()) c->textField()->setTextColor(Color::whiteColor());
    });
}
