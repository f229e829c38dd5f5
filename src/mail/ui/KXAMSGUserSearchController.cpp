#include "src/mail/ui/KXAMSGUserSearchController.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimation.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

constexpr double kSearchBarHeight = 44;
constexpr const char* kUserCellIdentifier = "UserCell";
enum Tags : std::int64_t { kStatusLabelTag = 1, kIndicatorTag = 2, kUserNameTag = 1, kUserFirmTag = 2 };

std::string localized(const std::string& key, const std::string& comment = {}) {
    return KXCustomLocalizedStringWithTable(key, {}, comment);
}

std::string returnedUsers(std::size_t count) {
    std::string text = localized("Returned %d users", "Text multiple results in user search");
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
    return text;
}

std::shared_ptr<ui::Label> userLabel(const ui::Rect& frame, ui::AutoresizingMask mask, std::int64_t tag) {
    auto label = ui::Label::create(frame);
    label->setAutoresizingMask(mask);
    label->setNumberOfLines(2);
    label->setFont(ui::Font::boldSystemFont(16));
    label->setAdjustsFontSizeToFitWidth(false);
    label->setTextColor(UIColorKestrolan::kxAmberColor());
    label->setBackgroundColor(ui::Color::black());
    label->setTag(tag);
    return label;
}

}  // namespace

std::shared_ptr<KXAMSGUserSearchController> KXAMSGUserSearchController::init(std::shared_ptr<Tarvo::Sender> sender) {
    auto screen = std::make_shared<KXAMSGUserSearchController>(std::move(sender));
    screen->setTitle(localized("Kestrolan User Search", "User search title"));
    return screen;
}

std::shared_ptr<KXAMSGUserSearchController> KXAMSGUserSearchController::initWithPickerDelegate(
    std::weak_ptr<KXAMSGUserPickerProtocol> delegate, std::shared_ptr<Tarvo::Sender> sender) {
    auto screen = init(std::move(sender));
    screen->m_pickerDelegate = std::move(delegate);
    return screen;
}

KXAMSGUserSearchController::KXAMSGUserSearchController(std::shared_ptr<Tarvo::Sender> sender)
    : m_sender(std::move(sender)) {}

KXAMSGUserSearchController::~KXAMSGUserSearchController() {
    m_activityCell.reset();
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>());
        m_tableView->removeFromSuperview();
    }
}

void KXAMSGUserSearchController::loadView() {
    ViewController::loadView();
    auto root = view();
    root->setBackgroundColor(ui::Color::black());
    const ui::Rect bounds = root->bounds();
    auto self = sharedAs<KXAMSGUserSearchController>();

    m_tableView = ui::TableView::create(ui::Rect(0, kSearchBarHeight, bounds.width(), bounds.height() - kSearchBarHeight),
                                        ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setBackgroundColor(ui::Color::black());
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setSeparatorColor(UIColorKestrolan::kxDarkGrayColor());
    m_tableView->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));

    m_searchBar = ui::SearchBar::create(ui::Rect(0, 0, bounds.width(), kSearchBarHeight));
    auto backing = ui::Label::create(m_searchBar->bounds());
    backing->setBackgroundColor(ui::Color::black());
    m_searchBar->insertSubview(backing, 0);
    m_searchBar->setShowsCancelButton(false);
    m_searchBar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_searchBar->setBackgroundColor(ui::Color::black());
    if (auto field = m_searchBar->textField()) {
        field->setAutocorrectionType(ui::TextAutocorrectionType::No);
        field->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    }
    m_searchBar->setDelegate(std::static_pointer_cast<ui::SearchBarDelegate>(self));
    root->addSubview(m_searchBar);
    root->addSubview(m_tableView);

    m_activityCell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "");
    m_activityCell->setBackgroundColor(ui::Color::black());
    auto status = ui::Label::create(ui::Rect(10, 0, 240, m_tableView->rowHeight() - 5));
    status->setTag(kStatusLabelTag);
    status->setFont(ui::Font::boldSystemFont(17));
    status->setBackgroundColor(ui::Color::clear());
    status->setTextColor(UIColorKestrolan::kxMediumDarkGrayColor());
    m_activityCell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto indicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    ui::Rect frame = indicator->frame();
    frame.origin = ui::Point(100, 10);
    indicator->setFrame(frame);
    indicator->setTag(kIndicatorTag);
    m_activityCell->contentView()->addSubview(status);
    m_activityCell->contentView()->addSubview(indicator);
}

std::string KXAMSGUserSearchController::keyword() const {
    return m_searchBar ? m_searchBar->text() : std::string();
}

void KXAMSGUserSearchController::setKeyword(const std::string& text) {
    loadViewIfNeeded();
    m_searchBar->setText(text);
    searchButtonClicked(*m_searchBar);
}

void KXAMSGUserSearchController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto& centre = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<KXAMSGUserSearchController> weak = sharedAs<KXAMSGUserSearchController>();
    // The bar can take the keyboard only once it is in a window: when it is not there yet, it
    // tries again as soon as the appearance is done.
    if (keyword().empty() && !m_searchBar->becomeFirstResponder()) {
        platform::dispatch::Queue::main()->async([weak] {
            if (auto self = weak.lock(); self && self->keyword().empty()) self->m_searchBar->becomeFirstResponder();
        });
    }
    m_keyboardWillShow = centre.addObserver(ui::Keyboard::kWillShowNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->resizeTableViewForKeyboard(n, true);
    });
    m_keyboardWillHide = centre.addObserver(ui::Keyboard::kWillHideNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->resizeTableViewForKeyboard(n, false);
    });
}

void KXAMSGUserSearchController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    m_keyboardWillShow.reset();
    m_keyboardWillHide.reset();
}

platform::InterfaceOrientationMask KXAMSGUserSearchController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::All;
}

void KXAMSGUserSearchController::searchButtonClicked(ui::SearchBar& searchBar) {
    searchBar.resignFirstResponder();
    const std::string text = searchBar.text();
    if (text.empty()) return;
    searchBar.setUserInteractionEnabled(false);
    if (auto label = std::static_pointer_cast<ui::Label>(m_activityCell->contentView()->viewWithTag(kStatusLabelTag)))
        label->setText(localized("Searching", "Searching lable"));
    if (auto indicator =
            std::static_pointer_cast<ui::ActivityIndicatorView>(m_activityCell->contentView()->viewWithTag(kIndicatorTag)))
        indicator->startAnimating();
    // The reply comes on the transaction thread: it only travels to the main thread from there,
    // and is dropped when another search has started meanwhile (replacing the action cancels it).
    const std::uint64_t search = ++m_search;
    std::weak_ptr<KXAMSGUserSearchController> weak = sharedAs<KXAMSGUserSearchController>();
    m_lookupNameAction = MSG::LookupNameAction::Create(
        m_sender, text, [weak, search](const std::shared_ptr<MSG::PersonageList>& persons) {
            platform::dispatch::Queue::main()->async([weak, search, persons] {
                if (auto self = weak.lock()) self->onUserLookupResponseMainThread(search, persons);
            });
        });
    m_lookupNameAction->Send();
    clearAll();
}

void KXAMSGUserSearchController::onUserLookupResponseMainThread(std::uint64_t search,
                                                                std::shared_ptr<MSG::PersonageList> result) {
    if (search != m_search) return;
    m_lookupNameAction.reset();
    m_searchBar->setUserInteractionEnabled(true);
    auto content = m_activityCell->contentView();
    if (auto indicator = std::static_pointer_cast<ui::ActivityIndicatorView>(content->viewWithTag(kIndicatorTag)))
        indicator->stopAnimating();
    std::string status;
    if (!result) {
        status = localized("Connection Error");
    } else if (result->empty()) {
        status = localized("No users matched");
        result.reset();
    } else if (result->size() == 1) {
        status = localized("Returned 1 user");
    } else {
        status = returnedUsers(result->size());
    }
    m_result = std::move(result);
    if (auto label = std::static_pointer_cast<ui::Label>(content->viewWithTag(kStatusLabelTag))) label->setText(status);
    m_tableView->reloadData();
}

void KXAMSGUserSearchController::clearAll() {
    m_result.reset();
    if (m_tableView) m_tableView->reloadData();
}

std::string KXAMSGUserSearchController::statusText() const {
    if (!m_activityCell) return {};
    auto label = std::static_pointer_cast<ui::Label>(m_activityCell->contentView()->viewWithTag(kStatusLabelTag));
    return label ? label->text() : std::string();
}

bool KXAMSGUserSearchController::isSearching() const {
    if (!m_activityCell) return false;
    auto indicator =
        std::static_pointer_cast<ui::ActivityIndicatorView>(m_activityCell->contentView()->viewWithTag(kIndicatorTag));
    return indicator && indicator->isAnimating();
}

std::size_t KXAMSGUserSearchController::numberOfSections(ui::TableView&) {
    return 2;
}

std::size_t KXAMSGUserSearchController::numberOfRows(ui::TableView&, std::size_t section) {
    if (section == 0) return 1;
    return m_result ? m_result->size() : 0;
}

std::shared_ptr<ui::TableViewCell> KXAMSGUserSearchController::cellForRow(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0) return m_activityCell;
    auto cell = tableView.dequeueReusableCell(kUserCellIdentifier);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kUserCellIdentifier);
        cell->setBackgroundColor(ui::Color::black());
        cell->contentView()->addSubview(userLabel(ui::Rect(10, 2, 140, 40), ui::AutoresizingMask::FlexibleWidth, kUserNameTag));
        cell->contentView()->addSubview(userLabel(
            ui::Rect(170, 2, 140, 40), ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleWidth,
            kUserFirmTag));
    }
    const bool present = m_result && indexPath.row() < m_result->size();
    auto name = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kUserNameTag));
    auto firm = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kUserFirmTag));
    name->setText(present ? (*m_result)[indexPath.row()].name : std::string());
    firm->setText(present ? (*m_result)[indexPath.row()].firm : std::string());
    return cell;
}

void KXAMSGUserSearchController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section() != 1 || !m_result || indexPath.row() >= m_result->size()) return;
    const MSG::cPersonage user = (*m_result)[indexPath.row()];
    if (auto delegate = m_pickerDelegate.lock()) delegate->selectedUser(&user);
}

void KXAMSGUserSearchController::resizeTableViewForKeyboard(const platform::Notification& notification, bool willShow) {
    auto root = view();
    ui::Rect frame(root->frame().x(), kSearchBarHeight, root->bounds().width(), root->bounds().height() - kSearchBarHeight);
    double duration = ui::Keyboard::kAnimationDuration;
    if (const platform::Value* value = notification.userInfo.find(ui::Keyboard::kAnimationDurationUserInfoKey))
        duration = value->doubleValue();
    if (willShow) {
        if (const platform::Value* end = notification.userInfo.find(ui::Keyboard::kFrameEndUserInfoKey)) {
            const ui::Rect keyboard = root->convertRectFrom(ui::Keyboard::rectFromValue(*end), nullptr);
            frame.size.height -= std::max(0.0, root->bounds().height() - keyboard.y());
        }
    }
    auto table = m_tableView;
    ui::View::animate(duration, 0, ui::ViewAnimationOptions::CurveEaseOut, [table, frame] { table->setFrame(frame); });
}
