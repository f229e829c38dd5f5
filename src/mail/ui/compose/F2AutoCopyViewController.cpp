#include "src/mail/ui/compose/F2AutoCopyViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/MSGSettings.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/transport/msg/MessageUser.h"

namespace ui = platform::ui;

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::shared_ptr<ui::Image> bundleImage(const char* name) {
    const auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

void showInvalidRecipient(const KXAMessagePerson& person) {
    auto alert = F2AlertView::create("Error", "Invalid recipient: " + person.displayable());
    alert->addButtonWithTitle("Close", {});
    alert->show();
}

}  // namespace

F2AutoCopyViewController::F2AutoCopyViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   std::shared_ptr<MSG::MSGSettings> msgSettings,
                                                   const std::shared_ptr<F2SettingsStore>& msgSettingsStore)
    : F2SettingsViewController(userContext), m_msgSettings(std::move(msgSettings)), m_msgSettingsStore(msgSettingsStore) {
    registerCellMaker(kRecipientCellSelector, [](F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row) {
        return static_cast<F2AutoCopyViewController&>(screen).autoCopyRecipientCellWithSectionDictionary(section, row);
    });
    registerWillChange(kIncludeInternetWillChange, [](F2SettingsViewController& screen, F2SettingsModalEntryViewController*,
                                                      const platform::Value& value) {
        return static_cast<F2AutoCopyViewController&>(screen).settingsViewControllerWillChangeIncludeInternetMessages(value.boolValue());
    });
}

F2AutoCopyViewController::~F2AutoCopyViewController() = default;

void F2AutoCopyViewController::loadView() {
    F2SettingsViewController::loadView();
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto table = tableView();
    m_recipientInputField = F2MessageInputField::initWithFrame(table ? table->frame() : ui::Rect{}, manager ? manager->contactHandler() : nullptr,
                                                               context);
    m_recipientInputField->setDelegate(sharedAs<F2AutoCopyViewController>());
    m_recipientInputField->setLabel("");
    m_recipientInputField->setHideAddButton();
    std::weak_ptr<F2AutoCopyViewController> weak = sharedAs<F2AutoCopyViewController>();
    m_addButton = ui::Button::create(ui::ButtonType::Custom);
    m_addButton->setImage(bundleImage("global_ic_add_blue.png"), ui::ControlState::Normal);
    m_addButton->setAccessibilityLabel("Add");
    m_addButton->addAction(ui::ControlEvents::TouchDown, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->addUserPressed();
    });
    m_clearButton = ui::Button::create(ui::ButtonType::Custom);
    m_clearButton->setImage(bundleImage("login_input_btn_clear.png"), ui::ControlState::Normal);
    m_clearButton->setImage(bundleImage("login_input_btn_clear.png"), ui::ControlState::Selected);
    m_clearButton->setAccessibilityLabel("Clear");
    m_clearButton->addAction(ui::ControlEvents::TouchDown, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->clearUsersPressed();
    });
}

void F2AutoCopyViewController::viewWillAppear(bool animated) {
    F2SettingsViewController::viewWillAppear(animated);
    std::weak_ptr<F2AutoCopyViewController> weak = sharedAs<F2AutoCopyViewController>();
    auto& centre = platform::NotificationCenter::defaultCenter();
    observers_.clear();
    observers_.push_back(centre.addObserver(F2MessageInputField::F2MessageInputFieldDidAddRecipient, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->messageInputFieldDidAddRecipient();
    }));
    observers_.push_back(centre.addObserver(F2MessageInputField::F2MessageInputFieldDidBecomeEmpty, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->messageInputFieldDidBecomeEmpty();
    }));
}

void F2AutoCopyViewController::viewWillDisappear(bool animated) {
    observers_.clear();
    F2SettingsViewController::viewWillDisappear(animated);
    valueUpdated();
}

std::shared_ptr<ui::TableViewCell> F2AutoCopyViewController::autoCopyRecipientCellWithSectionDictionary(const platform::Value&,
                                                                                                        const platform::Value&) {
    const auto table = tableView();
    auto cell = table ? std::dynamic_pointer_cast<F2SettingTableViewCell>(table->dequeueReusableCell(kRecipientCellId)) : nullptr;
    if (!cell) {
        cell = F2SettingTableViewCell::create(ui::TableViewCellStyle::Default, kRecipientCellId);
        cell->contentView()->addSubview(m_recipientInputField);
        m_addButton->setFrame({0, 4, 38, 38});
        m_clearButton->setFrame({0, 4, 38, 38});
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const double x = isPad() ? 35 : 0;
        const auto bounds = cell->bounds();
        m_recipientInputField->setFrame({x, 4, bounds.width() - m_addButton->frame().width() - x, bounds.height() - 4});
    }
    const bool full = m_recipientInputField->tokens().size() >= m_recipientInputField->maximumNumberOfEntries();
    cell->setAccessoryView(full ? m_clearButton : m_addButton);
    return cell;
}

std::optional<double> F2AutoCopyViewController::heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0 && indexPath.row() == 0) return m_recipientFieldHeight;
    return F2SettingsViewController::heightForRow(table, indexPath);
}

void F2AutoCopyViewController::viewDidChangeHeight(ui::View&, double height) {
    if (height == m_recipientFieldHeight) return;
    m_recipientFieldHeight = height;
    reloadRecipientRow();
}

void F2AutoCopyViewController::reloadRecipientRow() {
    if (const auto table = tableView()) table->reloadData();
}

bool F2AutoCopyViewController::settingsViewControllerWillChangeIncludeInternetMessages(bool value) {
    // Stored once the server confirms it (the synchroniser's answer), not now.
    m_includeInternetMessages = value;
    return false;
}

void F2AutoCopyViewController::addUserPressed() {
    if (!m_recipientInputField->resolveOutstandingTransients()) return;
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto picker = F2SPDLDeviceContactPickerController::initWithContactHandler(manager ? manager->contactHandler() : nullptr, false,
                                                                                    false, context);
    picker->setContactPickerDelegate(sharedAs<F2AutoCopyViewController>());
    // The screen is neither the popover's nor the navigation controller's delegate: it has nothing
    // to do when either closes or moves on (a choice comes through the picker's delegate, and
    // leaving the screen sends what the field holds, however the picker went).
    if (isPad()) {
        F2PopoverController::presentViewController(picker, {0, 0, m_addButton->frame().width(), m_addButton->frame().height()}, m_addButton);
        return;
    }
    picker->setTitle("Select Contact");
    auto navigation = ui::NavigationController::create(picker);
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::CurrentContext);
    presentViewController(navigation, true);
}

void F2AutoCopyViewController::clearUsersPressed() {
    m_recipientInputField->clearRecipients();
    reloadRecipientRow();
}

void F2AutoCopyViewController::messageInputFieldDidAddRecipient() { reloadRecipientRow(); }

void F2AutoCopyViewController::messageInputFieldDidBecomeEmpty() {
    reloadRecipientRow();
    m_recipientInputField->becomeFirstResponder();
}

void F2AutoCopyViewController::addRecipient(const std::shared_ptr<MessageUser>& user) {
    if (!user) return;
    MSG::cPersonage personage;
    switch (user->type()) {
        case MessageUser::UUID: personage.uuid = static_cast<std::uint32_t>(user->uuid()); break;
        case MessageUser::SPDL: personage.alias = user->displayName(); break;
        case MessageUser::EMAIL: personage.email = user->email(); break;
        default: break;
    }
    personage.name = user->displayName();
    m_recipientInputField->addRecipient(KXAMessagePerson::initWithPersonage(personage));
}

bool F2AutoCopyViewController::contactPickerNavigationController(F2SPDLDeviceContactPickerController&,
                                                                 const std::shared_ptr<MSG::cPersonage>& person) {
    if (person) m_recipientInputField->addRecipient(KXAMessagePerson::initWithPersonage(*person));
    if (isPad()) {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    }
    return false;
}

bool F2AutoCopyViewController::collectRecipients(std::size_t limit, std::vector<std::shared_ptr<MessageUser>>& out) const {
    out.clear();
    for (const auto& token : m_recipientInputField->tokens()) {
        if (out.size() >= limit) break;
        const auto person = token ? token->person() : nullptr;
        if (!person) continue;
        if (!person->alias().empty()) {
            out.push_back(MessageUser::createSPDLUser(0, person->alias(), 0));
        } else if (person->uuid() != 0) {
            out.push_back(MessageUser::createUUIDUser(static_cast<int>(person->uuid()), person->name(), 0));
        } else {
            showInvalidRecipient(*person);
            out.clear();
            return false;
        }
    }
    return true;
}

// --- Copy when out.

void F2WhenOutCopyViewController::loadView() {
    F2AutoCopyViewController::loadView();
    const auto store = settingsStore() ? settingsStore() : msgSettingsStore();
    m_includeInternetMessages = store && store->boolForSettingKey("WhenOutCopyIncludeInternetMessages");
    m_recipientInputField->setMaximumNumberOfEntries(1);
    if (m_msgSettings) {
        if (const auto user = m_msgSettings->outCopySettings().user) addRecipient(user);
    }
}

void F2WhenOutCopyViewController::valueUpdated() {
    if (!m_recipientInputField->resolveOutstandingTransients()) return;
    std::vector<std::shared_ptr<MessageUser>> recipients;
    // Only the first token counts; one without a person switches the copy off.
    const auto& tokens = m_recipientInputField->tokens();
    if (!tokens.empty() && tokens.front() && tokens.front()->person() && !collectRecipients(1, recipients)) return;
    const auto delegate = std::dynamic_pointer_cast<F2WhenOutCopyViewControllerDelegate>(F2SettingsViewController::delegate());
    if (delegate) delegate->updateWhenOutCopySettings(recipients.empty() ? nullptr : recipients.front(), m_includeInternetMessages);
}

// --- Always copy.

bool F2AlwaysCopyViewController::autoForwardRestricted() const {
    const auto store = msgSettingsStore();
    return store && store->boolForSettingKey("AutoFwdRestricted");
}

bool F2AlwaysCopyViewController::messageInputFieldShouldExcludeKestrolanFromAutoComplete(F2MessageInputField&) {
    return !autoForwardRestricted();
}

void F2AlwaysCopyViewController::loadView() {
    F2AutoCopyViewController::loadView();
    if (m_msgSettings) {
        if (const auto users = m_msgSettings->autoForwardSettings().users) {
            for (const auto& user : *users)
                if (user) addRecipient(user);
        }
    }
    if (!autoForwardRestricted()) m_recipientInputField->setMaximumNumberOfEntries(1);
}

void F2AlwaysCopyViewController::valueUpdated() {
    if (!m_recipientInputField->resolveOutstandingTransients()) return;
    std::vector<std::shared_ptr<MessageUser>> recipients;
    if (!collectRecipients(SIZE_MAX, recipients)) return;
    const auto delegate = std::dynamic_pointer_cast<F2AlwaysCopyViewControllerDelegate>(F2SettingsViewController::delegate());
    if (delegate) delegate->updateAlwaysCopySettings(recipients);
}

std::shared_ptr<F2AutoCopyViewController> makeCopySettingsController(const std::shared_ptr<F2UserContext>& userContext, bool whenOut,
                                                                     const std::shared_ptr<MSG::MSGSettings>& msgSettings,
                                                                     const std::shared_ptr<F2SettingsStore>& store,
                                                                     std::weak_ptr<F2SettingsViewControllerDelegate> delegate) {
    std::shared_ptr<F2AutoCopyViewController> screen;
    if (whenOut) {
        screen = std::make_shared<F2WhenOutCopyViewController>(userContext, msgSettings, store);
        screen->build(F2WhenOutCopyViewController::kLayout, platform::Bundle::main());
    } else {
        screen = std::make_shared<F2AlwaysCopyViewController>(userContext, msgSettings, store);
        screen->build(F2AlwaysCopyViewController::kLayout, platform::Bundle::main());
    }
    screen->setDelegate(std::move(delegate));
    return screen;
}
