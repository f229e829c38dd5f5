/*
 * Builds the sound page for one feature and reacts to its switch and rows. Building a page first
 * loads currentSound_ from the model; section builders, checkmarks and section indexes then read
 * that one field, so it has to be set before they run. A choice updates currentSound_, stores it
 * in the model and plays it. Observer callbacks note when the app's shared theme breaks or is
 * restored, and the page's willDisappear hook turns a noted break into a question.
 */
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsSoundsTableFactory.h"

#include <cstdio>

#include "platform/app/SystemSounds.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/notificationsettings/ui/F2SoundTable.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using Sounds = F2SettingsServiceNotificationsSoundsTableFactory;
using Sound = F2ServiceNotificationsSound;
using namespace F2NotificationTableSupport;

// The order matters twice: firstActivePriorityForFeature returns the first supported entry, and
// the priority rows appear in this sequence. Each value is tested with & against a mask of
// supported priorities.
constexpr std::int32_t kPriorities[] = {F2ServiceNotificationsSoundPriorityNormal, F2ServiceNotificationsSoundPriorityMedium,
                                        F2ServiceNotificationsSoundPriorityHigh};

}  // namespace

// Registering as observer hands over a shared_ptr to the factory, so it happens after make_shared
// and not in a constructor. With a null model the pages have a title but no sections.
std::shared_ptr<Sounds> Sounds::initWithNotificationSettingsModel(const std::shared_ptr<Model>& model,
                                                                  const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner) {
    auto factory = std::make_shared<Sounds>();
    factory->model_ = model;
    factory->owner_ = owner;
    if (model) model->addObserver(factory);
    return factory;
}

// Gives back what playSound and the initializer acquired. An unset lastPlayedURL_ means that
// playSound never requested a sound ID, so there is none to dispose.
Sounds::~F2SettingsServiceNotificationsSoundsTableFactory() {
    if (const auto model = model_.lock()) model->removeObserver(this);
    if (lastPlayedURL_) platform::SystemSounds::disposeSystemSoundID(soundFileId_);
}

int Sounds::numberOfSupportedPrioritiesForFeature(std::uint32_t feature) const {
    const auto supported = Model::supportedPrioritiesForFeature(feature);
    int count = 0;
    for (const auto p : kPriorities) count += (supported & p) ? 1 : 0;
    return count;
}

// Leaves the feature unused and reads currentSound_, so the answer is about the page built last.
// Before the first build the field is null and the result is false.
bool Sounds::shouldSoundSectionBeEnabledForFeature(std::uint32_t) const {
    return currentSound_ && currentSound_->type() != F2ServiceNotificationsSoundTypeSilent;
}

// More than 2 of the three entries in kPriorities means all of them: a feature supporting just
// medium and high counts 2 and gets no priority section.
bool Sounds::shouldPrioritySectionBeEnabledForFeature(std::uint32_t feature) const {
    return shouldSoundSectionBeEnabledForFeature(feature) && numberOfSupportedPrioritiesForFeature(feature) > 2;
}

// Supplies the priority of a sound that has just been switched on. A mask with medium and high
// gives medium.
std::int32_t Sounds::firstActivePriorityForFeature(std::uint32_t feature) const {
    const auto supported = Model::supportedPrioritiesForFeature(feature);
    for (const auto p : kPriorities) {
        if (supported & p) return p;
    }
    return F2ServiceNotificationsSoundPriorityNone;
}

// Computes the index in the table as displayed. With both optional sections shown, priority is 1
// and sound is 1 + 1 = 2; without priority, sound moves up to 0 + 1 = 1. A section that is not
// shown yields the index of the last one before it, so a silent sound gives 0, the switch's own
// index, for both.
int Sounds::relativeSectionIndex(int kind, std::uint32_t feature) const {
    const int priority = shouldPrioritySectionBeEnabledForFeature(feature) ? 1 : 0;
    const int sound = shouldSoundSectionBeEnabledForFeature(feature) ? 1 : 0;
    switch (kind) {
        case kSwitchSection: return 0;
        case kPrioritySection: return priority;
        case kSoundSection: return priority + sound;
        default: return -1;
    }
}

std::shared_ptr<F2SoundTable> Sounds::createModelForFeature(std::uint32_t feature) {
    const auto model = model_.lock();
    auto table = F2SoundTable::tableWithTitle(Model::userDescriptionForFeature(feature));
    if (!model) return table;
    // Comes before the sections because they read currentSound_. A null answer becomes the silent
    // sound, which the switch shows as off.
    currentSound_ = model->soundForFeature(feature);
    if (!currentSound_) currentSound_ = Sound::sharedSilentSound();
    if (model->soundsEnabled()) {
        table->addSection(createSoundEnablementForFeature(feature), 0, false);
        if (shouldPrioritySectionBeEnabledForFeature(feature)) {
            if (auto s = createPrioritySelectionForFeature(feature)) table->addSection(s, 1, false);
        }
        if (shouldSoundSectionBeEnabledForFeature(feature)) table->addSection(createSoundSectionForFeature(feature), 2, false);
    } else {
        table->addSection(createTurnSoundsOnInfoSection(), 0, false);
    }
    // The hook owns the factory, keeping it alive as long as the page's table. The table is
    // captured weakly, since a table owning itself through its own hook would never be freed.
    auto self = shared_from_this();
    std::weak_ptr<F2SoundTable> weakTable = table;
    table->willDisappear = [self, feature, weakTable] { self->askThemeQuestion(feature, weakTable); };
    return table;
}

std::shared_ptr<F2TableSection> Sounds::createSoundEnablementForFeature(std::uint32_t feature) {
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    auto cell = switchCell("Sound", shouldSoundSectionBeEnabledForFeature(feature), 1);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    std::weak_ptr<Sounds> weakSelf = shared_from_this();
    std::weak_ptr<F2TableRow> weakRow = row;
    std::weak_ptr<F2TableViewCellSwitch> weakCell = cell;
    // The cell owns this handler, so a strong reference to the cell would form a cycle. If the
    // factory, the model or the table is gone, a tap stores nothing.
    cell->onChange = [weakSelf, weakRow, weakCell, feature](bool on) {
        const auto self = weakSelf.lock();
        const auto row = weakRow.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        const auto table = row ? row->parentTable() : nullptr;
        if (!model || !table) return;
        if (on) {
            const auto offered = Model::soundsAvailableForFeature(feature).value_or(std::vector<Sound::Ptr>{});
            if (offered.empty()) {
                // Nothing to choose from: the switch goes back off and nothing is stored.
                if (const auto c = weakCell.lock()) c->onOffSwitch()->setOn(false);
                return;
            }
            // Replaced before any section is built, since the enabled checks, the checkmarks and
            // relativeSectionIndex depend on it. The copy keeps the priority set next out of the
            // shared catalogue entry.
            self->currentSound_ = offered.front()->copy();
            self->currentSound_->setSelectedPriority(self->firstActivePriorityForFeature(feature));
            model->setSoundForFeature(self->currentSound_, feature);
            // The indexes are positions after the insertion. All three priorities supported gives
            // 1 and 2; fewer gives only 1, for the sound section right below the switch.
            F2Table::Sections sections;
            std::vector<std::size_t> indexes;
            if (self->shouldPrioritySectionBeEnabledForFeature(feature)) {
                if (auto s = self->createPrioritySelectionForFeature(feature)) {
                    sections.push_back(s);
                    indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(kPrioritySection, feature)));
                }
            }
            if (self->shouldSoundSectionBeEnabledForFeature(feature)) {
                sections.push_back(self->createSoundSectionForFeature(feature));
                indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(kSoundSection, feature)));
            }
            if (!sections.empty()) table->addSections(sections, indexes, true);
        } else {
            // The indexes are collected while currentSound_ still holds the audible sound. With
            // the silent one in place both checks would return false, and the sections would stay
            // on screen under a switch that is off.
            std::vector<std::size_t> indexes;
            if (self->shouldPrioritySectionBeEnabledForFeature(feature))
                indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(kPrioritySection, feature)));
            if (self->shouldSoundSectionBeEnabledForFeature(feature))
                indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(kSoundSection, feature)));
            // Index 0 is the switch's own section and has to stay, and an index past the end has
            // no section behind it.
            std::erase_if(indexes, [&](std::size_t i) { return i == 0 || i >= table->sectionCount(); });
            if (!indexes.empty()) table->removeSectionsInIndexSet(indexes, true);
            self->currentSound_ = Sound::sharedSilentSound();
            model->setSoundForFeature(self->currentSound_, feature);
        }
        self->playSound(self->currentSound_);
    };
    return section;
}

std::shared_ptr<F2TableSection> Sounds::createPrioritySelectionForFeature(std::uint32_t feature) {
    const auto supported = Model::supportedPrioritiesForFeature(feature);
    auto section = F2TableSection::sectionWithTitle(std::string("Sound Priority"));
    for (const auto p : kPriorities) {
        if (supported & p) section->addRow(createRowForPriority(p, feature));
    }
    // Fewer than two rows give null instead of a section, so callers test the result before adding
    // it.
    return section->rowCount() < 2 ? nullptr : section;
}

std::shared_ptr<F2TableRow> Sounds::createRowForPriority(std::int32_t priority, std::uint32_t feature) {
    auto row = F2TableRow::rowWithCell(
        plainCell(Model::userDescriptionForPriority(priority).value_or(""), currentSound_ && currentSound_->selectedPriority() == priority));
    std::weak_ptr<Sounds> weakSelf = shared_from_this();
    row->didSelect = [weakSelf, priority, feature](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        if (!model || !self->currentSound_) return;
        deselect(r);
        checkmarkRow(r);
        self->currentSound_->setSelectedPriority(priority);
        model->setSoundForFeature(self->currentSound_, feature);
        self->playSound(self->currentSound_);
    };
    return row;
}

std::shared_ptr<F2TableSection> Sounds::createSoundSectionForFeature(std::uint32_t feature) {
    auto section = F2TableSection::sectionWithTitle(std::string("Sound Type"));
    for (const auto& sound : Model::soundsAvailableForFeature(feature).value_or(std::vector<Sound::Ptr>{}))
        section->addRow(createRowForSound(sound, feature));
    return section;
}

std::shared_ptr<F2TableRow> Sounds::createRowForSound(const Sound::Ptr& sound, std::uint32_t feature) {
    auto row = F2TableRow::rowWithCell(plainCell(sound->displayName().value_or(""), currentSound_ && sound->isEqual(*currentSound_)));
    std::weak_ptr<Sounds> weakSelf = shared_from_this();
    row->didSelect = [weakSelf, sound, feature](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        if (!model) return;
        deselect(r);
        // The catalogue entry is shared: the event gets its own copy.
        auto chosen = sound->copy();
        // The priority comes from the sound being replaced, so changing the sound type leaves the
        // chosen loudness as it was.
        chosen->setSelectedPriority(self->currentSound_ ? self->currentSound_->selectedPriority() : F2ServiceNotificationsSoundPriorityNone);
        self->currentSound_ = chosen;
        model->setSoundForFeature(chosen, feature);
        checkmarkRow(r);
        // Read after the store, so a break that the model reports during setSoundForFeature has
        // already raised the flag. Later choices overwrite the tag, and the question ends up about
        // the last sound chosen.
        if (self->showChangeThemeOnDisappear_) self->changedThemeTag_ = chosen->themeTag();
        self->playSound(chosen);
    };
    return row;
}

std::shared_ptr<F2TableSection> Sounds::createTurnSoundsOnInfoSection() {
    auto section = F2TableSection::sectionWithTitle(std::string("Enable Sounds"));
    auto cell = F2TableViewCell::create();
    cell->setFrame({0, 0, 320, 120});
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) cell->textLabel()->setFont(*font);
    cell->textLabel()->setNumberOfLines(0);
    char text[400];
    std::snprintf(text, sizeof text,
                  "In order to be notified via sound, you need to set your device to allow sounds from Kestrolan.\n\n"
                  "You can enable this via %s Settings -> %s, and select Kestrolan from the list of Applications",
                  deviceWord().c_str(), notificationCenterWord().c_str());
    cell->textLabel()->setText(text);
    cell->textLabel()->sizeToFit();
    section->addRow(F2TableRow::rowWithCell(cell, 120));
    return section;
}

void Sounds::checkmarkRow(const F2TableRow& row) {
    if (row.cell()) setChecked(*row.cell(), true);
    if (const auto section = row.parentSection()) F2SettingsServiceNotificationsTableFactory::uncheckOtherRowsInSection(*section, row);
}

void Sounds::playSound(const Sound::Ptr& sound) {
    const auto name = sound ? sound->fileName() : std::nullopt;
    if (!name) return;
    const auto path = platform::Bundle::main().pathForResource(*name);
    if (!path) return;
    // One sound stays loaded at a time: the same path reuses its ID, and a new path disposes the
    // old ID before its only record is overwritten. The first call loads too, as an empty optional
    // differs from any path.
    if (lastPlayedURL_ != *path) {
        if (lastPlayedURL_) platform::SystemSounds::disposeSystemSoundID(soundFileId_);
        std::int32_t error = 0;
        soundFileId_ = platform::SystemSounds::createSystemSoundID(*path, error);
        lastPlayedURL_ = *path;
    }
    platform::SystemSounds::play(soundFileId_);
}

void Sounds::notificationsModelWillBreakSoundThemeSyncForApp(Model&, std::uint32_t, std::int32_t themeTag) {
    showChangeThemeOnDisappear_ = true;
    changedThemeTag_ = themeTag;
}

// Withdraws a pending question, since the sounds of the app match again.
void Sounds::notificationsModelWillCreateSoundThemeSyncForApp(Model&, std::uint32_t, std::int32_t) {
    showChangeThemeOnDisappear_ = false;
    changedThemeTag_ = 0;
}

void Sounds::askThemeQuestion(std::uint32_t feature, const std::weak_ptr<F2SoundTable>& weakTable) {
    if (!showChangeThemeOnDisappear_) return;
    const auto model = model_.lock();
    const std::uint32_t app = Model::appTypeForFeature(feature);
    // Tag and flag are taken and cleared before the alert shows, so one break leads to one
    // question. The buttons use local copies because the fields may serve another page by then.
    const std::int32_t tag = changedThemeTag_;
    changedThemeTag_ = 0;
    showChangeThemeOnDisappear_ = false;
    if (!model) return;
    char message[200];
    std::snprintf(message, sizeof message, "Do you want sounds for all enabled %s notifications to have the same sound type?",
                  Model::userDescriptionForApp(app).value_or("").c_str());
    auto alert = F2AlertView::create("Changing Sound Type", message);
    alert->addButtonWithTitle("No", [] {});
    std::weak_ptr<Model> weakModel = model;
    alert->addButtonWithTitle("Yes", [weakModel, weakTable, tag, app] {
        const auto m = weakModel.lock();
        if (!m) return;
        m->setSoundTheme(tag, app);
        // The theme is already stored at this point; a page table that has gone away only skips
        // the refresh. Otherwise its parent row leads to the table it was opened from, whose rows
        // update themselves through didReload before the redraw.
        const auto table = weakTable.lock();
        const auto parent = table ? table->parentRow() : nullptr;
        const auto parentTable = parent ? parent->parentTable() : nullptr;
        if (!parentTable) return;
        for (const auto& section : *parentTable) {
            for (const auto& row : *section) {
                if (row->didReload) row->didReload(*row);
            }
        }
        if (const auto tableView = parentTable->tableView()) tableView->reloadData();
    });
    alert->show();
}
