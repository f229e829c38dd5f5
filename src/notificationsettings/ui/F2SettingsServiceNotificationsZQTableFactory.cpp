/*
 * Builds the table of the ZQ notification page and keeps it in step with the settings model, the
 * server's policy flags and the sign-in state. Building the table takes a snapshot of the server
 * flags, and later inserts, removals and reloads compute section positions from that snapshot plus
 * the current settings. Taps on rows write to the model and, where they change it directly, save
 * it for this app type. Changes of the sign-in tracker or of the model arrive through observers,
 * hop to the main queue, and touch a section only after checking that it should be there.
 */
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsZQTableFactory.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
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
using ZQFactory = F2SettingsServiceNotificationsZQTableFactory;
using namespace F2NotificationTableSupport;

// Serves both as the app type passed to the model and the dispatcher and as a bit mask, tested
// against the set of app types in an update notification.
constexpr std::uint32_t kZQ = F2ServiceNotificationsAppTypeZQ;
// The one event with a section of its own: while it is enabled the "PChats" section is shown, so
// code that toggles it must also insert or remove that section.
constexpr std::uint32_t kPChatEvent = F2ServiceNotificationsFeatureZQNewPersistentMessage;

// The small font is applied only if it can be had; otherwise the detail label keeps the font it
// came with.
std::shared_ptr<F2TableViewCell> zqSubtitleCell(const std::string& text) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Subtitle);
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText(text);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) cell->detailTextLabel()->setFont(*font);
    return cell;
}

}  // namespace

// Observers are attached here and not in a constructor because the weak pointers to the factory
// exist only once a shared pointer owns it. With no model the factory is still returned, but it
// observes nothing and createModel gives null.
std::shared_ptr<ZQFactory> ZQFactory::initWithNotificationSettingsModel(const std::shared_ptr<Model>& model,
                                                                        const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner) {
    auto factory = std::make_shared<ZQFactory>();
    factory->model_ = model;
    factory->owner_ = owner;
    if (!model) return factory;
    model->addObserver(factory);
    std::weak_ptr<ZQFactory> weak = factory;
    // The model may swap its tracker at any time, so the tracker property is watched as well as
    // the state of the tracker itself. The handler holds the factory weakly and so does not
    // prolong its life.
    factory->trackerObservation_ = model->keyValueObservable().observe("zqTracker", [weak](const platform::KeyValueChange&) {
        if (const auto self = weak.lock()) self->observeTracker();
    });
    // Takes up the tracker the model already has; the observation above is there for later
    // replacements.
    factory->observeTracker();
    return factory;
}

// The observer is removed by raw pointer, since a weak or shared pointer to this object can no
// longer be locked during destruction. If the model went first there is nothing to remove.
ZQFactory::~F2SettingsServiceNotificationsZQTableFactory() {
    if (const auto model = model_.lock()) model->removeObserver(this);
}

// Can be called repeatedly: the old state observation is dropped first, so a replaced tracker can
// no longer drive this page. With no model or no tracker the page is left without a state
// observation until the next tracker change.
void ZQFactory::observeTracker() {
    stateObservation_.reset();
    const auto model = model_.lock();
    const auto tracker = model ? model->zqTracker() : nullptr;
    signInTracker_ = tracker;
    if (!tracker) return;
    std::weak_ptr<ZQFactory> weak = weak_from_this();
    stateObservation_ = tracker->keyValueObservable().observe("currentState", [weak](const platform::KeyValueChange&) {
        // Never wait for the main thread here: the main thread may be waiting for this one.
        platform::dispatch::Queue::main()->async([weak] {
            // The state is read when the block runs, not when the change was reported. If the
            // state moved twice in between, both blocks see the latest one, and a tracker replaced
            // meanwhile is not consulted.
            const auto self = weak.lock();
            const auto tracker = self ? self->signInTracker() : nullptr;
            if (tracker) self->setupForSignInState(tracker->currentState());
        });
    });
}

// Writes out only the changes of this app type; the handlers below change the model first and then
// call this.
void ZQFactory::save() {
    if (const auto model = model_.lock()) model->saveChangesForAppTypes(kZQ);
}

// Decides whether the "Events & Sounds" section exists. The section builder and
// relativeSectionIndex both rely on it, so they must keep using the same test or the positions of
// later sections shift.
bool ZQFactory::anyEventCached() const {
    return serverSignOffWarningEventCached_ || serverNewChatInviteEventCached_ || serverNewChatMessageEventCached_ ||
           serverNewPChatMessageEventCached_;
}

// Three things must hold together: the page's main switch is on, the server allowed the event when
// the table was built, and the user has the event enabled.
bool ZQFactory::pChatSectionWanted() const {
    const auto model = model_.lock();
    return model && model->enableZQNotifications() && serverNewPChatMessageEventCached_ && model->enabledForFeature(kPChatEvent);
}

// Builds a fresh table and replaces the one kept in table_, which later updates work on. Gives
// null when the model is gone. The section builders return null for a section that does not apply,
// and those are skipped.
std::shared_ptr<F2Table> ZQFactory::createModel() {
    const auto model = model_.lock();
    if (!model) return nullptr;
    // The server flags are frozen for the life of this table. Were they read live, a policy change
    // would alter the computed positions while the table still held the old sections.
    serverDeliveryOptionCached_ = model->serverDeliveryOptionsEnabled();
    serverSignOffWarningEventCached_ = model->serverZQSignOffWarningEventEnabled();
    serverNewChatInviteEventCached_ = model->serverZQNewChatInviteEventEnabled();
    serverNewChatMessageEventCached_ = model->serverZQNewChatMessageEventEnabled();
    serverNewPChatMessageEventCached_ = model->serverZQNewPChatMessageEventEnabled();
    serverManageSendersCached_ = model->serverZQManageSendersEnabled();
    table_ = F2Table::tableWithTitle(std::string("ZQ"));
    table_->addSection(createEnableSection(), 0, false);
    // Cleared for the new table and set only if the dispatcher really returns a section, because
    // the server flag alone does not guarantee one. Every later position depends on this flag.
    deliveryOptionSectionCreated_ = false;
    if (serverDeliveryOptionCached_) {
        if (const auto owner = owner_.lock()) {
            if (auto section = owner->createDeliveryOptionSectionForApp(kZQ)) {
                table_->addSection(section, 1, false);
                deliveryOptionSectionCreated_ = true;
            }
        }
    }
    if (auto s = createNotificationEnablementSection()) table_->addSection(s, 2, false);
    if (auto s = createPChatSelectionSection()) table_->addSection(s, 3, false);
    if (auto s = createManageSendersSection()) table_->addSection(s, 4, false);
    return table_;
}

// Turns a fixed slot (0 switch, 1 delivery, 2 events, 3 PChats, 4 senders) into an index by
// counting the optional sections up to and including it. Without a delivery section but with the
// other three, slots 2, 3 and 4 give 1, 2 and 3. The answer has meaning only if the slot's own
// section is present: an absent one yields the index of the section before it, so callers must
// check first.
int ZQFactory::relativeSectionIndex(std::uint32_t position) const {
    const auto model = model_.lock();
    const int d = deliveryOptionSectionCreated_ ? 1 : 0;
    const int e = anyEventCached() ? 1 : 0;
    // Read from the current setting, unlike the server flags. Whoever toggles the PChat event must
    // therefore ask for the index while the event counts as enabled: after enabling it, but before
    // disabling it.
    const int p = serverNewPChatMessageEventCached_ && model && model->enabledForFeature(kPChatEvent) ? 1 : 0;
    const int s = serverManageSendersCached_ ? 1 : 0;
    switch (position) {
        case 0: return 0;
        case 1: return d;
        case 2: return d + e;
        case 3: return d + e + p;
        case 4: return d + e + p + s;
        default: return -1;
    }
}

// Needs a live model, which createModel has checked. The switch stays in the table when turned
// off, while the sections below it come and go.
std::shared_ptr<F2TableSection> ZQFactory::createEnableSection() {
    const auto model = model_.lock();
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    auto cell = switchCell("ZQ Alerts", model->enableZQNotifications(), 2);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    section->footerText = std::string("Enable ") + (model->shouldShowAlertStyleItemsForApps(kZQ) ? "alerts and " : "") +
                          "sounds for selected ZQ events, chats, and senders.";
    std::weak_ptr<ZQFactory> weakSelf = shared_from_this();
    std::weak_ptr<F2TableRow> weakRow = row;
    // The cell is held by its row, so the handler keeps only weak pointers to the row and the
    // factory; strong ones would form a cycle. Nothing is changed if the row is no longer in a
    // table.
    cell->onChange = [weakSelf, weakRow](bool on) {
        const auto self = weakSelf.lock();
        const auto row = weakRow.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        const auto table = row ? row->parentTable() : nullptr;
        if (!model || !table) return;
        if (on) {
            // Must come before the sections are built: their builders return null while the main
            // switch is off.
            model->setEnableZQNotifications(true);
            self->save();
            F2Table::Sections sections;
            std::vector<std::size_t> indexes;
            // Sections and indexes are parallel lists, so a null section is skipped in both. Calls
            // are made from top to bottom, which keeps the indexes ascending.
            auto add = [&](std::shared_ptr<F2TableSection> section, int index) {
                if (!section) return;
                sections.push_back(std::move(section));
                indexes.push_back(static_cast<std::size_t>(index));
            };
            if (self->serverDeliveryOptionCached_) {
                if (const auto owner = self->owner_.lock()) {
                    if (auto section = owner->createDeliveryOptionSectionForApp(kZQ)) {
                        // Set before the index is asked for. Otherwise slot 1 would count as
                        // absent and give 0, the place of the switch itself, and the sections
                        // after it would land one too high.
                        self->deliveryOptionSectionCreated_ = true;
                        add(section, self->relativeSectionIndex(1));
                    }
                }
            }
            if (self->anyEventCached()) add(self->createNotificationEnablementSection(), self->relativeSectionIndex(2));
            if (self->serverNewPChatMessageEventCached_ && model->enabledForFeature(kPChatEvent))
                add(self->createPChatSelectionSection(), self->relativeSectionIndex(3));
            if (self->serverManageSendersCached_) add(self->createManageSendersSection(), self->relativeSectionIndex(4));
            if (!sections.empty()) table->addSections(sections, indexes, true);
        } else {
            // All indexes are collected against the table as it stands and removed in one go. With
            // every section present that is 1, 2, 3 and 4; removing them one by one would shift
            // the rest.
            std::vector<std::size_t> indexes;
            if (self->deliveryOptionSectionCreated_) indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(1)));
            if (self->anyEventCached()) indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(2)));
            if (self->serverNewPChatMessageEventCached_ && model->enabledForFeature(kPChatEvent))
                indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(3)));
            if (self->serverManageSendersCached_) indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(4)));
            // Cleared only after the indexes are computed, since each of them counts the delivery
            // section.
            self->deliveryOptionSectionCreated_ = false;
            // Index 0 is the section holding the switch and must stay, and an index past the end
            // has no section to remove.
            std::erase_if(indexes, [&](std::size_t i) { return i == 0 || i >= table->sectionCount(); });
            if (!indexes.empty()) table->removeSectionsInIndexSet(indexes, true);
            model->setEnableZQNotifications(false);
            self->save();
        }
    };
    return section;
}

// Gives null when the main switch is off or no event is allowed, so the page does not show an
// empty titled section.
std::shared_ptr<F2TableSection> ZQFactory::createNotificationEnablementSection() {
    const auto model = model_.lock();
    if (!model || !model->enableZQNotifications() || !anyEventCached()) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Events & Sounds"));
    const std::pair<std::uint32_t, bool> events[] = {{F2ServiceNotificationsFeatureZQSignOffWarning, serverSignOffWarningEventCached_},
                                                     {F2ServiceNotificationsFeatureZQNewChatRequest, serverNewChatInviteEventCached_},
                                                     {F2ServiceNotificationsFeatureZQNewTransientMessage, serverNewChatMessageEventCached_},
                                                     {kPChatEvent, serverNewPChatMessageEventCached_}};
    // The array order is the row order, and events the server did not allow get no row. With only
    // the first and last allowed, the section has two rows.
    for (const auto& [feature, cached] : events) {
        if (cached) section->addRow(createEnablementRowForFeature(feature));
    }
    return section;
}

// Builds a checkbox row with a sound button at its side. Tapping the row toggles the event;
// tapping the button opens the sound page for it. Each handler looks the model up anew and finds
// the cell through the row it is given.
std::shared_ptr<F2TableRow> ZQFactory::createEnablementRowForFeature(std::uint32_t feature) {
    const auto model = model_.lock();
    auto cell = F2TableViewCellCheckbox::create(platform::ui::TableViewCellStyle::Subtitle);
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText(Model::userDescriptionForFeature(feature).value_or(""));
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) cell->detailTextLabel()->setFont(*font);
    cell->setOn(model->enabledForFeature(feature));
    auto button = F2BlockButton::buttonWithType(static_cast<platform::ui::ButtonType>(2));
    button->sizeToFit();
    // Widens the touch area: a button that fits at 22 points becomes 62 wide and as high as the
    // row. The inner button is a separate view and has to be given the same size.
    auto frame = button->frame();
    frame.size = {frame.size.width + 40, 44};
    button->setFrame(frame);
    button->button()->setFrame({0, 0, frame.size.width, frame.size.height});
    auto insets = button->button()->imageEdgeInsets();
    insets.right -= 10;
    button->button()->setImageEdgeInsets(insets);
    cell->accessoryViewRightInset = -10;
    cell->setAccessoryView(button);
    button->button()->setEnabled(cell->on());
    auto row = F2TableRow::rowWithCell(cell);
    std::weak_ptr<ZQFactory> weakSelf = shared_from_this();
    // Shared by reload and selection so both word the line alike: empty while the event is off,
    // "Sound Disabled" while sounds are off as a whole, otherwise the name of the event's sound.
    auto detail = [weakSelf, feature](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        const auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell());
        if (!m || !box) return;
        if (!box->on()) {
            box->detailTextLabel()->setText("");
            return;
        }
        const auto sound = m->soundForFeature(feature);
        // An event with no sound chosen yet has nothing to name.
        box->detailTextLabel()->setText(m->soundsEnabled() ? (sound ? sound->summaryName() : "") : "Sound Disabled");
    };
    row->didReload = [weakSelf, feature, detail](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        const auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell());
        if (!m || !box) return;
        box->setOn(m->enabledForFeature(feature));
        if (box->accessoryView()) box->accessoryView()->setUserInteractionEnabled(box->on());
        if (auto b = std::dynamic_pointer_cast<F2BlockButton>(box->accessoryView())) b->button()->setEnabled(box->on());
        detail(r);
    };
    // Run once by hand so that the new row shows its detail text and button state before any
    // reload happens.
    row->didReload(*row);
    row->didSelect = [weakSelf, feature, detail](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        const auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell());
        const auto table = r.parentTable();
        if (!m || !box) return;
        deselect(r);
        box->setOn(!box->on());
        // The sound button follows the box at once: it takes touches only while the event is on.
        if (box->accessoryView()) box->accessoryView()->setUserInteractionEnabled(box->on());
        if (auto b = std::dynamic_pointer_cast<F2BlockButton>(box->accessoryView())) b->button()->setEnabled(box->on());
        if (box->on()) {
            // Enabled before the section is built and placed, because both the builder and the
            // index of slot 3 count the PChats section only while the event is enabled.
            m->setEnabledForFeature(true, feature);
            detail(r);
            if (feature == kPChatEvent && table) {
                if (auto section = self->createPChatSelectionSection())
                    table->addSection(section, static_cast<std::size_t>(self->relativeSectionIndex(3)), true);
            }
        } else {
            if (feature == kPChatEvent && table) {
                // Here the order is reversed: the index is taken and the section removed while the
                // event is still enabled. After disabling, slot 3 would give the index of "Events
                // & Sounds", and that section would be removed instead.
                const int index = self->relativeSectionIndex(3);
                if (index > 0 && static_cast<std::size_t>(index) < table->sectionCount()) table->removeSectionAtIndex(static_cast<std::size_t>(index), true);
            }
            box->detailTextLabel()->setText("");
            m->setEnabledForFeature(false, feature);
        }
    };
    std::weak_ptr<F2TableRow> weakRow = row;
    // The row is held weakly because it owns the cell that owns this button. The sound table is
    // given the row as its parent before the screen is made from it.
    button->setTouchUpInside([weakSelf, weakRow, feature] {
        const auto self = weakSelf.lock();
        const auto r = weakRow.lock();
        const auto owner = self ? self->owner_.lock() : nullptr;
        if (!owner || !r) return;
        auto table = owner->soundsTableModelForFeature(feature);
        table->setParentRow(r);
        owner->showFromRow(*r, F2ServiceNotificationSoundTableController::create(r->userContext(), table));
    });
    return row;
}

// Gives null when the main switch is off or the server did not allow managing senders. The row
// itself has no selection handler; the screen opens from the button.
std::shared_ptr<F2TableSection> ZQFactory::createManageSendersSection() {
    const auto model = model_.lock();
    if (!model || !model->enableZQNotifications() || !serverManageSendersCached_) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Senders"));
    auto cell = zqSubtitleCell("Manage Senders");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    F2SettingsServiceNotificationsTableFactory::createManageSendersSubtitleForCell(*cell, model->permittedZQSenders(), model->blockedZQSenders());
    auto button = F2BlockButton::buttonWithType(static_cast<platform::ui::ButtonType>(2), {});
    if (const auto framework = R2Ezo::bundle()) button->button()->setImage(framework->imageNamed("global_ic_add_blue.png"), platform::ui::ControlState::Normal);
    button->sizeToFit();
    cell->setAccessoryView(button);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    std::weak_ptr<ZQFactory> weakSelf = shared_from_this();
    // Rebuilds the summary from the model's current lists, so reloading the section is enough
    // after senders change.
    row->didReload = [weakSelf](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        if (m) F2SettingsServiceNotificationsTableFactory::createManageSendersSubtitleForCell(*r.cell(), m->permittedZQSenders(), m->blockedZQSenders());
    };
    std::weak_ptr<F2TableRow> weakRow = row;
    button->setTouchUpInside([weakSelf, weakRow] {
        const auto self = weakSelf.lock();
        const auto r = weakRow.lock();
        const auto owner = self ? self->owner_.lock() : nullptr;
        const auto m = self ? self->model_.lock() : nullptr;
        if (!owner || !m || !r) return;
        auto screen = F2NotificationManageSendersViewController::initWithUserContext(owner->userContext(), m, 1);
        // Makes this factory hear about applied and cleared senders, which is how the changes get
        // saved and the summary row refreshed.
        screen->setDelegate(self);
        owner->showFromRow(*r, screen);
    });
    return section;
}

// --- PChats and the sign-in state.

bool ZQFactory::pChatIsSelected(const std::string& roomId) const {
    const auto model = model_.lock();
    return model && model->selectedPChats().count(roomId) != 0;
}

// Yields one of two layouts: a row per chat when signed in and a chat list exists, otherwise a
// single status row. Since the row count differs, moving from the status row to the list takes a
// new section, not a reload.
std::shared_ptr<F2TableSection> ZQFactory::createPChatSelectionSection() {
    if (!pChatSectionWanted()) return nullptr;
    const auto model = model_.lock();
    auto section = F2TableSection::sectionWithTitle(std::string("PChats"));
    const auto tracker = model->zqTracker();
    const auto session = tracker ? tracker->session() : nullptr;
    const auto chats = session ? session->chatList() : nullptr;
    if (tracker && tracker->currentState() == F2ZQSignInTracker::SignedIn && chats) {
        const std::uint32_t count = chats->persistentChatRoomCount();
        std::shared_ptr<F2TableRow> selectAll;
        auto ids = std::make_shared<std::vector<std::string>>();
        // With a single chat a select-all row would only repeat that chat's own row, so it appears
        // from two chats on.
        if (count > 1) {
            selectAllCell_ = plainCell(model->selectedPChats().empty() ? "Select All" : "Clear All", false);
            selectAllCell_->textLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
            selectAll = section->addRow(F2TableRow::rowWithCell(selectAllCell_));
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto room = chats->persistentChatRoomAtIndex(i);
            if (!room) continue;
            ids->push_back(room->roomId().str());
            section->addRow(createZQPChatRowForPChat(room));
        }
        if (selectAll) {
            std::weak_ptr<ZQFactory> weakSelf = shared_from_this();
            // The handler works on the room ids gathered when the section was built; chats that
            // turn up later are selected by it only after the section is built again.
            selectAll->didSelect = [weakSelf, ids](F2TableRow& r) {
                const auto self = weakSelf.lock();
                const auto m = self ? self->model_.lock() : nullptr;
                if (!m) return;
                deselect(r);
                // Any selection at all counts as something to clear. With three chats and one
                // selected the row reads "Clear All": the first tap empties the set, the next one
                // selects all three.
                if (!m->selectedPChats().empty()) {
                    r.cell()->textLabel()->setText("Select All");
                    m->selectedPChats().clear();
                } else {
                    r.cell()->textLabel()->setText("Clear All");
                    m->selectedPChats().insert(ids->begin(), ids->end());
                }
                self->save();
                const int index = self->relativeSectionIndex(3);
                const auto tableView = r.tableView();
                const auto s = r.parentSection();
                if (tableView && s && index >= 0 && s->rowCount() > 1) {
                    // Row 0 is the select-all row and already has its new label. For three chats
                    // the loop refreshes rows 1 to 3, and the reload below covers the same range,
                    // starting at 1 with length 3.
                    for (std::size_t i = 1; i < s->rowCount(); ++i) {
                        if (const auto row = s->rowAtIndex(i); row && row->didReload) row->didReload(*row);
                    }
                    tableView->reloadRows(F2SettingsServiceNotificationsTableFactory::indexPathsForSection(static_cast<std::size_t>(index), 1,
                                                                                                       s->rowCount() - 1),
                                          platform::ui::TableViewRowAnimation::None);
                }
            };
        }
        return section;
    }
    // Not signed in: one status row, filled by the state whenever it is shown.
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
    cell->setFrame({0, 0, 320, 44});
    // One spinner is kept for the factory and moved into whichever status cell is current. It must
    // exist before fillStatusCell runs, which uses it without a check.
    if (!spinner_) spinner_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    const auto size = spinner_->frame().size;
    const double scale = platform::ui::Screen::main().scale();
    // The spinner's room in the image view, as a clear picture of its size (the "spacer").
    auto placeholder = platform::ui::Image::create(std::max(1, static_cast<int>(std::lround(size.width * scale))),
                                                   std::max(1, static_cast<int>(std::lround(size.height * scale))), scale);
    fillStatusCell(*cell, placeholder);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    std::weak_ptr<ZQFactory> weakSelf = shared_from_this();
    row->didReload = [weakSelf, placeholder](F2TableRow& r) {
        if (const auto self = weakSelf.lock()) self->fillStatusCell(*r.cell(), placeholder);
    };
    row->didSelect = [weakSelf](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        deselect(r);
        if (m && m->zqTracker()) m->zqTracker()->signIn();
    };
    return section;
}

// Sets text, touches and spinner from the tracker's current state; a missing tracker counts as
// signed out. States not listed leave the cell untouched.
void ZQFactory::fillStatusCell(F2TableViewCell& cell, const std::shared_ptr<platform::ui::Image>& placeholder) {
    const auto model = model_.lock();
    const auto tracker = model ? model->zqTracker() : nullptr;
    const int state = tracker ? tracker->currentState() : F2ZQSignInTracker::SignedOut;
    switch (state) {
        case F2ZQSignInTracker::SignedOut:
            cell.textLabel()->setText("Sign in to ZQ to get your PChat List");
            cell.setUserInteractionEnabled(true);
            cell.imageView()->setImage(nullptr);
            spinner_->stopAnimating();
            spinner_->removeFromSuperview();
            break;
        case 0:
        case 1:
        case 2:
        case 3:
            cell.textLabel()->setText(state == 3 ? "Signing Out" : "Signing In");
            // While signing in or out is under way the row takes no touches, so a tap cannot start
            // another sign-in.
            cell.setUserInteractionEnabled(false);
            cell.imageView()->setImage(placeholder);
            cell.imageView()->addSubview(spinner_);
            spinner_->startAnimating();
            break;
        default: break;
    }
}

// The handlers capture the room's id as a string and not the room, so the row does not keep the
// room object alive and compares by id alone.
std::shared_ptr<F2TableRow> ZQFactory::createZQPChatRowForPChat(const std::shared_ptr<PersistentChatRoom>& room) {
    const std::string roomId = room->roomId().str();
    auto cell = folderCheckbox(room->roomTitle(), pChatIsSelected(roomId));
    auto row = F2TableRow::rowWithCell(cell);
    std::weak_ptr<ZQFactory> weakSelf = shared_from_this();
    row->didReload = [weakSelf, roomId](F2TableRow& r) {
        const auto self = weakSelf.lock();
        if (auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell()); box && self) box->setOn(self->pChatIsSelected(roomId));
    };
    row->didSelect = [weakSelf, roomId](F2TableRow& r) {
        const auto self = weakSelf.lock();
        const auto m = self ? self->model_.lock() : nullptr;
        const auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(r.cell());
        if (!m || !box) return;
        deselect(r);
        box->setOn(!box->on());
        if (box->on()) {
            m->selectedPChats().insert(roomId);
        } else {
            m->selectedPChats().erase(roomId);
        }
        // The label follows the whole selection, not this row: clearing the last selected chat
        // turns it back to "Select All", and selecting a first one turns it to "Clear All". It has
        // to come after the set is changed.
        if (self->selectAllCell_) self->selectAllCell_->textLabel()->setText(m->selectedPChats().empty() ? "Select All" : "Clear All");
        self->save();
    };
    return row;
}

// The index says where the section ought to be; the bounds and title tests confirm that the table
// really has it there. Callers rely on this before they reload or remove by that index.
bool ZQFactory::tableHoldsPChatSection() const {
    const int index = relativeSectionIndex(3);
    return table_ && pChatSectionWanted() && index >= 0 && static_cast<std::size_t>(index) < table_->sectionCount() &&
           table_->sectionAtIndex(static_cast<std::size_t>(index))->title() == std::optional<std::string>("PChats");
}

// Lets each row refresh its cell from the model, then has the view redraw the section. It adds and
// removes no rows. Only null tables and negative indexes are caught here, so the caller must make
// sure the index is below the section count.
void ZQFactory::reloadSection(int index) {
    if (!table_ || index < 0) return;
    const auto section = table_->sectionAtIndex(static_cast<std::size_t>(index));
    for (const auto& row : *section) {
        if (row->didReload) row->didReload(*row);
    }
    if (const auto tableView = table_->tableView()) tableView->reloadSections({static_cast<std::size_t>(index)}, platform::ui::TableViewRowAnimation::None);
}

// States 0 to 3 and 5 refresh the rows already in the section; state 4 replaces the section, as
// the list may have a different number of rows. Any other value is ignored.
void ZQFactory::setupForSignInState(int state) {
    switch (state) {
        case 0:
        case 1:
        case 2: showSigningIn(); break;
        case 3: showSigningOut(); break;
        case 4: showPChatList(); break;
        case 5: showSignInRow(); break;
        default: break;
    }
}

void ZQFactory::showSigningIn() {
    if (tableHoldsPChatSection()) reloadSection(relativeSectionIndex(3));
}

void ZQFactory::showSigningOut() {
    if (tableHoldsPChatSection()) reloadSection(relativeSectionIndex(3));
}

void ZQFactory::showSignInRow() {
    if (tableHoldsPChatSection()) reloadSection(relativeSectionIndex(3));
}

// The block holds the factory strongly, so it stays alive until the delay has passed. The section
// is looked for only then, because the switch or the event may have been turned off in the
// meantime.
void ZQFactory::showPChatList() {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->after(kPChatListDelay, [self] {
        if (!self->tableHoldsPChatSection()) return;
        // Taken once and used for both steps: the index depends on settings and cached flags, not
        // on what the table holds, so the new section goes exactly where the old one was.
        const auto index = static_cast<std::size_t>(self->relativeSectionIndex(3));
        self->table_->removeSectionsInIndexSet({index}, true);
        if (auto section = self->createPChatSelectionSection()) self->table_->addSection(section, index, true);
    });
}

// Saves in every case, but refreshes the summary only if the senders section is on the page. That
// test matters because slot 4 otherwise gives the index of a different section.
void ZQFactory::didApplySenders(F2NotificationManageSendersViewController*) {
    save();
    if (const auto model = model_.lock(); model && model->enableZQNotifications() && serverManageSendersCached_ && table_ &&
                                          static_cast<std::size_t>(relativeSectionIndex(4)) < table_->sectionCount())
        reloadSection(relativeSectionIndex(4));
}

void ZQFactory::didClearSenders(F2NotificationManageSendersViewController* screen) { didApplySenders(screen); }

// Updates that do not include this app type's bit are dropped at once. The rest is done later on
// the main queue with the factory held weakly, and the conditions are tested there, against the
// settings and table of that moment.
void ZQFactory::notificationsModelDidUpdateForAppTypes(Model*, std::uint32_t appTypes) {
    if (!(appTypes & kZQ)) return;
    std::weak_ptr<ZQFactory> weak = weak_from_this();
    platform::dispatch::Queue::main()->async([weak] {
        const auto self = weak.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        if (!model || !model->enableZQNotifications() || !self->serverManageSendersCached_ || !self->table_) return;
        const int index = self->relativeSectionIndex(4);
        // The title is compared as well as the bounds, so that a table whose sections do not match
        // the computed positions does not get the wrong section reloaded.
        if (static_cast<std::size_t>(index) < self->table_->sectionCount() &&
            self->table_->sectionAtIndex(static_cast<std::size_t>(index))->title() == std::optional<std::string>("Senders"))
            self->reloadSection(index);
    });
}
