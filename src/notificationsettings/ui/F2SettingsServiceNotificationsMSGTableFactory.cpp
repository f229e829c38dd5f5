/*
 * Builds the table of the "Message" notification page and turns taps into changes of the settings
 * model. createModel() caches the server's feature flags and adds the sections in slot order; the
 * switch in the first section later inserts or removes the others in the open table. Handlers
 * change the model and then call save(). The model, the owner and the folder list are locked at
 * each use, and a handler whose target is gone does nothing. Sender changes arrive through the
 * delegate calls or the model observer and end in reloadSendersSection().
 */
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsMSGTableFactory.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersViewController.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/notificationsettings/ui/F2ServiceNotificationSoundTableController.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using MSGFactory = F2SettingsServiceNotificationsMSGTableFactory;
using namespace F2NotificationTableSupport;

// The app type this page saves, and the bit it looks for in the model's update mask.
constexpr std::uint32_t kMSG = F2ServiceNotificationsAppTypeMSG;

std::shared_ptr<F2TableViewCell> subtitleCell(const std::string& text) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Subtitle);
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText(text);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) cell->detailTextLabel()->setFont(*font);
    return cell;
}

// The label names what a tap will do, so a partial selection already reads "Clear All".
std::shared_ptr<F2TableViewCell> selectAllCell(bool anySelected) {
    auto cell = plainCell(anySelected ? "Clear All" : "Select All", false);
    cell->textLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
    return cell;
}

}  // namespace

// Registration happens here and not in a constructor because addObserver() is given a shared_ptr
// to the factory, which does not exist until make_shared returns. The section builders call
// shared_from_this() too, which throws std::bad_weak_ptr on a factory that no shared_ptr owns.
std::shared_ptr<MSGFactory> MSGFactory::initWithNotificationSettingsModel(const std::shared_ptr<Model>& model,
                                                                          const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner) {
    auto factory = std::make_shared<MSGFactory>();
    factory->model_ = model;
    factory->owner_ = owner;
    if (model) model->addObserver(factory);
    return factory;
}

// Passes the raw pointer because shared_from_this() no longer works once destruction has begun. A
// model that has already gone needs no call.
MSGFactory::~F2SettingsServiceNotificationsMSGTableFactory() {
    if (const auto model = model_.lock()) model->removeObserver(this);
}

void MSGFactory::save() {
    if (const auto model = model_.lock()) model->saveChangesForAppTypes(kMSG);
}

// Returns null once the model is gone. Each successful call starts afresh: the cached flags, the
// folder list, the mailbox set and table_ are all replaced.
std::shared_ptr<F2Table> MSGFactory::createModel() {
    const auto model = model_.lock();
    if (!model) return nullptr;
    // The flags stay as read here for as long as this table is used. The switch handler and
    // relativeSectionIndex() have to count with the same values the sections were built from, or
    // sections would be inserted at wrong indexes.
    serverDeliveryOptionCached_ = model->serverDeliveryOptionsEnabled();
    serverReplyNotificationsCached_ = model->serverMSGReplyNotificationsEnabled();
    serverManageSendersCached_ = model->serverMSGManageSendersEnabled();
    serverNewMessagesEventCached_ = model->serverMSGNewMessagesEventEnabled();
    folderList_ = model->ownMessageFolderList();
    selectedMailboxes_.clear();
    if (const auto list = folderList_.lock()) {
        for (const auto& mailbox : list->allMailboxes()) {
            // The model keeps mailbox and folder ids in one set; this picks out the mailbox part.
            // With {inbox, tagA} selected and only inbox in allMailboxes(), selectedMailboxes_
            // becomes {inbox}.
            if (mailbox && model->selectedMSGFolders().count(mailbox->folderId())) selectedMailboxes_.insert(mailbox->folderId());
        }
    }
    table_ = F2Table::tableWithTitle(std::string("Message"));
    table_->addSection(createEnableSection(), 0, false);
    // Raised only when the owner really returns a section, since every later slot's index counts
    // on it.
    deliveryOptionSectionCreated_ = false;
    if (serverDeliveryOptionCached_) {
        if (const auto owner = owner_.lock()) {
            if (auto section = owner->createDeliveryOptionSectionForApp(kMSG)) {
                table_->addSection(section, 1, false);
                deliveryOptionSectionCreated_ = true;
            }
        }
    }
    // Slots run upwards and null sections are skipped, so adding at the end gives the same order
    // that relativeSectionIndex() works out.
    for (std::uint32_t slot = 2; slot <= 7; ++slot) {
        if (auto section = sectionForSlot(slot)) table_->addSection(section, table_->sectionCount(), false);
    }
    return table_;
}

// Null means the slot has nothing to show at present. Slots 0 and 1 are not served here: the
// switch section is built once per table, and the delivery section comes from the owner and must
// also set deliveryOptionSectionCreated_.
std::shared_ptr<F2TableSection> MSGFactory::sectionForSlot(std::uint32_t slot) {
    switch (slot) {
        case 2: return createSoundSection();
        case 3: return createRepliesSection();
        case 4: return createMailboxesSection();
        case 5: return createCategoriesSection();
        case 6: return createFoldersSection();
        case 7: return createManageSendersSection();
        default: return nullptr;
    }
}

// Repeats the conditions under which the section builders return a section, except for the master
// switch, so the answer fits the table only while alerts are on. A condition changed in a builder
// must be changed here as well, or the indexes of later slots shift.
bool MSGFactory::slotHolds(std::uint32_t slot) const {
    switch (slot) {
        case 0: return true;
        case 1: return deliveryOptionSectionCreated_;
        case 2:
        case 4:
        case 6: return serverNewMessagesEventCached_;
        case 3: return serverReplyNotificationsCached_;
        case 5: {
            const auto list = folderList_.lock();
            return serverNewMessagesEventCached_ && list && !list->allCategories().empty();
        }
        case 7: return serverManageSendersCached_;
        default: return false;
    }
}

// The index is the number of filled slots before this one. With no delivery section, no replies
// and no categories, but new messages and senders supported, slots 2, 4, 6 and 7 get indexes 1, 2,
// 3 and 4. The slot itself is not tested, so the result for an empty slot is merely the place it
// would take.
int MSGFactory::relativeSectionIndex(std::uint32_t slot) const {
    if (slot > 7) return -1;
    int index = 0;
    for (std::uint32_t s = 0; s < slot; ++s) index += slotHolds(s) ? 1 : 0;
    return index;
}

// Folder and mailbox ids are looked up in the same set; a type outside the three constants counts
// as not selected.
bool MSGFactory::folderIDIsSelected(const std::string& folderId, int type) const {
    const auto model = model_.lock();
    if (!model) return false;
    if (type == kFolder || type == kMailbox) return model->selectedMSGFolders().count(folderId) != 0;
    if (type == kCategory) return model->selectedMSGCategories().count(folderId) != 0;
    return false;
}

// Uses the model without a null check: createModel(), its caller, holds a strong reference for the
// whole call.
std::shared_ptr<F2TableSection> MSGFactory::createEnableSection() {
    const auto model = model_.lock();
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    auto cell = switchCell("Message Alerts", model->enableMSGNotifications(), 2);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    section->footerText = std::string("Enable ") + (model->shouldShowAlertStyleItemsForApps(kMSG) ? "alerts and " : "") +
                          "sounds for selected Message events, tags, and senders.";
    // Captured weakly because the factory owns table_, whose rows lead to this closure; a strong
    // pointer would close a cycle and the factory would never be destroyed.
    std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
    // Weak for the same reason on a smaller scale: the row holds the cell, and the cell holds
    // onChange.
    std::weak_ptr<F2TableRow> weakRow = row;
    cell->onChange = [weakSelf, weakRow](bool on) {
        const auto self = weakSelf.lock();
        const auto row = weakRow.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        const auto table = row ? row->parentTable() : nullptr;
        if (!model || !table) return;
        if (on) {
            // Has to come before the sections are built, because the builders return null while
            // alerts are off.
            model->setEnableMSGNotifications(true);
            self->save();
            F2Table::Sections sections;
            std::vector<std::size_t> indexes;
            if (self->serverDeliveryOptionCached_) {
                if (const auto owner = self->owner_.lock()) {
                    if (auto section = owner->createDeliveryOptionSectionForApp(kMSG)) {
                        // Set before the later slots are numbered: with a delivery section the
                        // sound section goes to index 2, without one to index 1.
                        self->deliveryOptionSectionCreated_ = true;
                        sections.push_back(section);
                        indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(1)));
                    }
                }
            }
            for (std::uint32_t slot = 2; slot <= 7; ++slot) {
                if (auto section = self->sectionForSlot(slot)) {
                    sections.push_back(section);
                    // These are positions in the finished table, in ascending order, not positions
                    // at the moment of each insertion. With every slot filled they run from 1 to
                    // 7.
                    indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(slot)));
                }
            }
            if (!sections.empty()) table->addSections(sections, indexes, true);
        } else {
            std::vector<std::size_t> indexes;
            // Section 0 stays because it holds this very switch. The others are counted from the
            // table itself, so the removal does not depend on the slot conditions.
            for (std::size_t i = 1; i < table->sectionCount(); ++i) indexes.push_back(i);
            if (!indexes.empty()) table->removeSectionsInIndexSet(indexes, true);
            self->deliveryOptionSectionCreated_ = false;
            model->setEnableMSGNotifications(false);
            self->save();
        }
    };
    return section;
}

std::shared_ptr<F2TableSection> MSGFactory::createSoundSection() {
    const auto model = model_.lock();
    if (!model || !serverNewMessagesEventCached_ || !model->enableMSGNotifications()) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Sounds"));
    auto cell = subtitleCell(Model::userDescriptionForFeature(F2ServiceNotificationsFeatureMSGNewMessage).value_or(""));
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
    // Asks the model again on each run instead of keeping the sound. Switched-off sounds win over
    // a chosen one: the text is then "Sound Disabled" whatever the feature's sound is.
    row->didReload = [weakSelf](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        if (!m) return;
        const auto sound = m->soundForFeature(F2ServiceNotificationsFeatureMSGNewMessage);
        // No sound chosen yet: nothing to name (a chosen silence reads "No sound").
        r.cell()->detailTextLabel()->setText(m->soundsEnabled() ? (sound ? sound->summaryName() : "") : "Sound Disabled");
    };
    // Run once by hand so that the cell has its detail text from the start.
    row->didReload(*row);
    row->didSelect = [weakSelf](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto owner = self ? self->owner_.lock() : nullptr;
        if (!owner) return;
        deselect(r);
        auto table = owner->soundsTableModelForFeature(F2ServiceNotificationsFeatureMSGNewMessage);
        table->setParentRow(r.shared_from_this());
        owner->showFromRow(r, F2ServiceNotificationSoundTableController::create(r.userContext(), table));
    };
    return section;
}

std::shared_ptr<F2TableSection> MSGFactory::createRepliesSection() {
    const auto model = model_.lock();
    // Depends on its own server flag and not on the new-messages one, so replies can be offered on
    // a page without sound, mailbox or folder sections.
    if (!model || !model->enableMSGNotifications() || !serverReplyNotificationsCached_) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    auto cell = switchCell("Replies to my messages", model->enableReplyNotifications(), 2);
    section->addRow(F2TableRow::rowWithCell(cell));
    std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
    cell->onChange = [weakSelf](bool on) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        if (!m) return;
        m->setEnableReplyNotifications(on);
        self->save();
    };
    return section;
}

std::shared_ptr<F2TableSection> MSGFactory::createMailboxesSection() {
    const auto model = model_.lock();
    if (!model || !serverNewMessagesEventCached_ || !model->enableMSGNotifications()) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Mailboxes"));
    const auto list = folderList_.lock();
    const auto service = model->messageService();
    // With the list or the service gone the section is still returned, only without rows. That
    // keeps slot 4 filled, as slotHolds() expects.
    if (list && service) {
        for (const auto& mailbox : list->allMailboxes()) {
            // Rows are made only for inboxes whose owner is the service's main user. Other
            // mailboxes get no row, yet their selected ids stay in selectedMailboxes_ and so
            // survive "Clear All" in the folders section.
            if (!mailbox || mailbox->mailboxId() != "INBOX" || mailbox->idPath().owner != service->mainUser()) continue;
            section->addRow(createMessageFolderRowForFolderID(mailbox->folderId(), mailbox->name(), kMailbox));
        }
    }
    return section;
}

std::shared_ptr<F2TableSection> MSGFactory::createCategoriesSection() {
    const auto model = model_.lock();
    const auto list = folderList_.lock();
    // Unlike mailboxes and folders, an empty category list gives no section at all; slotHolds(5)
    // makes the same test.
    if (!model || !serverNewMessagesEventCached_ || !model->enableMSGNotifications() || !list || list->allCategories().empty())
        return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Categories"));
    std::vector<std::string> ids;
    for (const auto& category : list->allCategories()) ids.push_back(category->folderId());
    // A single category needs no row for selecting all, and categorySelectAllCell_ is then left as
    // it was.
    if (ids.size() >= 2) {
        categorySelectAllCell_ = selectAllCell(!model->selectedMSGCategories().empty());
        auto row = section->addRow(F2TableRow::rowWithCell(categorySelectAllCell_));
        std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
        // The ids are copied into the closure, so a tap selects the categories known when the
        // section was built, even if the folder list has changed or gone since.
        row->didSelect = [weakSelf, ids](F2TableRow& r) {
            const auto self = weakSelf.lock();
            const auto m = self ? self->model_.lock() : nullptr;
            if (!m) return;
            deselect(r);
            // Any selection at all leads to clearing. With one of five categories ticked, the
            // first tap leaves none and the next selects all five.
            if (!m->selectedMSGCategories().empty()) {
                r.cell()->textLabel()->setText("Select All");
                m->selectedMSGCategories().clear();
            } else {
                r.cell()->textLabel()->setText("Clear All");
                m->selectedMSGCategories().insert(ids.begin(), ids.end());
            }
            self->save();
            const auto tableView = r.tableView();
            const auto s = r.parentSection();
            // Row 0 is this row, whose text has just been set, so only the rows below it are
            // reloaded. Three categories make four rows, and rows 1 to 3 are refreshed.
            if (tableView && s && r.indexPath && s->rowCount() > 1)
                tableView->reloadRows(F2SettingsServiceNotificationsTableFactory::indexPathsForSection(r.indexPath->section(), 1, s->rowCount() - 1),
                                      platform::ui::TableViewRowAnimation::None);
        };
    }
    for (const auto& category : list->allCategories()) section->addRow(createMessageFolderRowForFolderID(category->folderId(), category->name(), kCategory));
    return section;
}

// Tells whether no folder is chosen apart from mailboxes, which share the model's set. {inbox}
// against a mailbox set of {inbox} counts as empty; {inbox, tagA} does not. A lost model counts as
// empty too.
bool MSGFactory::folderSelectionEmpty() const {
    const auto model = model_.lock();
    return !model || model->selectedMSGFolders().empty() || model->selectedMSGFolders() == selectedMailboxes_;
}

std::shared_ptr<F2TableSection> MSGFactory::createFoldersSection() {
    const auto model = model_.lock();
    if (!model || !serverNewMessagesEventCached_ || !model->enableMSGNotifications()) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Folders"));
    const auto list = folderList_.lock();
    // Collects the tags that match no mailbox. A mailbox's id also belongs in selectedMailboxes_,
    // which a tap on a kFolder row does not update, so such a tag must not get a row here.
    std::vector<F2MessageFolder::Ptr> folders;
    if (list) {
        for (const auto& tag : list->allTags()) {
            const bool isMailbox = std::any_of(list->allMailboxes().begin(), list->allMailboxes().end(),
                                               [&](const F2MessageFolder::Ptr& m) { return m && *m == *tag; });
            if (tag && !isMailbox) folders.push_back(tag);
        }
    }
    if (folders.size() >= 2) {
        std::vector<std::string> ids;
        for (const auto& folder : folders) ids.push_back(folder->folderId());
        folderSelectAllCell_ = selectAllCell(!folderSelectionEmpty());
        auto row = section->addRow(F2TableRow::rowWithCell(folderSelectAllCell_));
        std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
        row->didSelect = [weakSelf, ids](F2TableRow& r) {
            const auto self = weakSelf.lock();
            const auto m = self ? self->model_.lock() : nullptr;
            if (!m) return;
            deselect(r);
            // Decided before the set is touched, since the insertion changes the answer. Selecting
            // adds the folder ids to whatever mailbox ids are there; clearing puts the mailbox set
            // back, so {inbox, tagA, tagB} becomes {inbox}.
            if (self->folderSelectionEmpty()) {
                r.cell()->textLabel()->setText("Clear All");
                m->selectedMSGFolders().insert(ids.begin(), ids.end());
            } else {
                // The mailbox choices stay.
                r.cell()->textLabel()->setText("Select All");
                m->setSelectedMSGFolders(self->selectedMailboxes_);
            }
            self->save();
            const auto tableView = r.tableView();
            const auto s = r.parentSection();
            if (tableView && s && r.indexPath && s->rowCount() > 1)
                tableView->reloadRows(F2SettingsServiceNotificationsTableFactory::indexPathsForSection(r.indexPath->section(), 1, s->rowCount() - 1),
                                      platform::ui::TableViewRowAnimation::None);
        };
    }
    for (const auto& folder : folders) section->addRow(createMessageFolderRowForFolderID(folder->folderId(), folder->name(), kFolder));
    return section;
}

// Makes one checkbox row for a category, folder or mailbox; the type decides which of the model's
// two sets a tap edits and which label is updated afterwards.
std::shared_ptr<F2TableRow> MSGFactory::createMessageFolderRowForFolderID(const std::string& folderId, const std::string& name, int type) {
    auto cell = folderCheckbox(name, folderIDIsSelected(folderId, type));
    auto row = F2TableRow::rowWithCell(cell);
    std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
    // Takes the tick from the model and not from the cell, so a run after "Select All" or "Clear
    // All" picks up the new selection.
    row->didReload = [weakSelf, folderId, type](F2TableRow& r) {
        const auto self = weakSelf.lock();
        if (auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell()); box && self) box->setOn(self->folderIDIsSelected(folderId, type));
    };
    row->didSelect = [weakSelf, folderId, type](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        const auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell());
        if (!m || !box) return;
        deselect(r);
        // Bound by reference so that erase and insert act on the set the model hands out; a copy
        // would leave save() with nothing new to store.
        auto& set = type == kCategory ? m->selectedMSGCategories() : m->selectedMSGFolders();
        if (box->on()) {
            box->setOn(false);
            set.erase(folderId);
            // Both sets must change together. If only the model's set lost or gained the mailbox,
            // folderSelectionEmpty() would see a difference and take it for a chosen folder.
            if (type == kMailbox) self->selectedMailboxes_.erase(folderId);
        } else {
            box->setOn(true);
            set.insert(folderId);
            if (type == kMailbox) self->selectedMailboxes_.insert(folderId);
        }
        self->updateSelectAll(type);
        self->save();
    };
    return row;
}

// A mailbox tap changes nothing here, because it alters both compared sets alike and leaves the
// folder answer as it was. The cells are tested for null because they are made only for sections
// with at least two entries.
void MSGFactory::updateSelectAll(int type) {
    const auto model = model_.lock();
    if (!model) return;
    if (type == kCategory && categorySelectAllCell_)
        categorySelectAllCell_->textLabel()->setText(model->selectedMSGCategories().empty() ? "Select All" : "Clear All");
    if (type == kFolder && folderSelectAllCell_) folderSelectAllCell_->textLabel()->setText(folderSelectionEmpty() ? "Select All" : "Clear All");
}

std::shared_ptr<F2TableSection> MSGFactory::createManageSendersSection() {
    const auto model = model_.lock();
    if (!model || !serverManageSendersCached_ || !model->enableMSGNotifications()) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Senders"));
    auto cell = subtitleCell("Manage Senders");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // Filled here for the first showing; didReload below repeats the same call with the model's
    // current permitted and blocked senders.
    F2SettingsServiceNotificationsTableFactory::createManageSendersSubtitleForCell(*cell, model->permittedMSGSenders(), model->blockedMSGSenders());
    auto button = F2BlockButton::buttonWithType(static_cast<platform::ui::ButtonType>(2));
    if (const auto framework = R2Ezo::bundle()) button->button()->setImage(framework->imageNamed("global_ic_add_blue.png"), platform::ui::ControlState::Normal);
    button->sizeToFit();
    cell->setAccessoryView(button);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    std::weak_ptr<MSGFactory> weakSelf = shared_from_this();
    row->didReload = [weakSelf](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        if (m) F2SettingsServiceNotificationsTableFactory::createManageSendersSubtitleForCell(*r.cell(), m->permittedMSGSenders(), m->blockedMSGSenders());
    };
    // The row holds the cell and the cell holds the button, so a strong row pointer in the
    // button's handler would keep all three alive.
    std::weak_ptr<F2TableRow> weakRow = row;
    button->setTouchUpInside([weakSelf, weakRow] {
        const auto self = weakSelf.lock();
        const auto r = weakRow.lock();
        const auto owner = self ? self->owner_.lock() : nullptr;
        const auto m = self ? self->model_.lock() : nullptr;
        if (!owner || !m || !r) return;
        auto screen = F2NotificationManageSendersViewController::initWithUserContext(owner->userContext(), m, 0);
        // Makes this factory the receiver of didApplySenders() and didClearSenders(), which save
        // the model and refresh the subtitle.
        screen->setDelegate(self);
        owner->showFromRow(*r, screen);
    });
    return section;
}

// Brings the senders subtitle up to date in the open table. The index from relativeSectionIndex()
// holds only while alerts are on, hence the tests of the switch, the server flag and the section
// count before it is used.
void MSGFactory::reloadSendersSection() {
    if (!table_) return;
    const int index = relativeSectionIndex(7);
    const auto model = model_.lock();
    if (!model || !model->enableMSGNotifications() || !serverManageSendersCached_ || index < 0 ||
        static_cast<std::size_t>(index) >= table_->sectionCount())
        return;
    const auto section = table_->sectionAtIndex(static_cast<std::size_t>(index));
    // Confirms by title that the computed index really leads to the senders section before its
    // rows are touched.
    if (!section || section->title() != std::optional<std::string>("Senders")) return;
    // The cells are refilled first and the view reloads afterwards, so it shows the new text.
    // Without a table view the cells are still brought up to date.
    for (const auto& row : *section) {
        if (row->didReload) row->didReload(*row);
    }
    if (const auto tableView = table_->tableView()) tableView->reloadSections({static_cast<std::size_t>(index)}, platform::ui::TableViewRowAnimation::None);
}

// Saves before refreshing. The screen itself is not consulted: the subtitle is read from the
// model, as it is after clearing.
void MSGFactory::didApplySenders(F2NotificationManageSendersViewController*) {
    save();
    reloadSendersSection();
}

void MSGFactory::didClearSenders(F2NotificationManageSendersViewController*) {
    save();
    reloadSendersSection();
}

void MSGFactory::notificationsModelDidUpdateForAppTypes(Model*, std::uint32_t appTypes) {
    // appTypes is a bit mask, so an update covering several app types still passes as long as the
    // mail bit is set.
    if (!(appTypes & kMSG)) return;
    // Sender details may arrive off the main thread: the table is touched on the main queue.
    std::weak_ptr<MSGFactory> weakSelf = weak_from_this();
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (const auto self = weakSelf.lock()) self->reloadSendersSection();
    });
}
