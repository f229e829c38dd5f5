/*
 * Runs a table that shows either the chosen securities or the suggestions of a running search, and
 * the presence of m_autocompleteModel alone decides which. Typing passes through
 * shouldChangeCharacters to updateSearchTermAndTableView, which creates the model and asks it for
 * suggestions; its response reloads the table. Choosing a suggestion goes through addSecurity,
 * which drops the model and so brings the chosen list back. Code that switches between the two
 * must change the model first and reload afterwards, because the data source methods read it on
 * every call.
 */
#include "src/uihelpers/SecurityPicker/F2SelectMultipleSecuritiesViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButton.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kApply = "Apply";
constexpr const char* kPlaceholder = "Search Securities";

// Only the two landscape values count; any other orientation the device reports gets the portrait
// measures in viewWillAppear.
bool isLandscape(platform::DeviceOrientation orientation) {
    return orientation == platform::DeviceOrientation::LandscapeLeft ||
           orientation == platform::DeviceOrientation::LandscapeRight;
}

// The navigation bar sizes a title view by what it says fits; a plain view answers its present
// size, and a layout of a bar that has no width yet squeezes it to nothing, which would also
// squeeze the search field and the button inside for good. This one keeps asking for the size the
// screen gave it and keeps its size through an empty frame.
class TitleView : public ui::View {
public:
    explicit TitleView(const ui::Rect& frame) : ui::View(frame), preferred_(frame.size) {}
    // Kept apart from setFrame, which leaves the preferred size alone: a caller that wants a
    // lasting new size has to set both, as viewWillAppear does.
    void setPreferredSize(ui::Size size) { preferred_ = size; }
    ui::Size sizeThatFits(ui::Size) const override { return preferred_; }
    void setFrame(const ui::Rect& frame) override {
        if (frame.isEmpty()) {
            // Only the new origin is taken here; the size stays as it was.
            ui::View::setFrame(ui::Rect(frame.origin, this->frame().size));
            return;
        }
        ui::View::setFrame(frame);
    }

private:
    ui::Size preferred_;
};

// The result can be null when the bundle or the image is not found, so callers need a size of
// their own to fall back on.
std::shared_ptr<ui::Image> removeImage() {
    if (F2DeviceSystemMajorVersion() < 7) return ui::Image::named(F2SelectMultipleSecuritiesViewController::kRemoveImageName);
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(F2SelectMultipleSecuritiesViewController::kRemoveImageName) : nullptr;
}

}  // namespace

std::shared_ptr<F2SelectMultipleSecuritiesViewController> F2SelectMultipleSecuritiesViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::string headTitle, bool showApplyButtonOnMobile) {
    return std::make_shared<F2SelectMultipleSecuritiesViewController>(userContext, std::move(headTitle),
                                                                      showApplyButtonOnMobile);
}

F2SelectMultipleSecuritiesViewController::F2SelectMultipleSecuritiesViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::string headTitle, bool showApplyButtonOnMobile)
    : F2ViewController(userContext), m_headTitle(std::move(headTitle)), m_showApplyButtonOnMobile(showApplyButtonOnMobile) {}

F2SelectMultipleSecuritiesViewController::~F2SelectMultipleSecuritiesViewController() {
    // Covers a screen that is destroyed without viewDidDisappear having run. It passes the plain
    // pointer because no shared pointer to this object can be obtained any more during
    // destruction.
    KXKeyboard::desubscribe(this);
}

bool F2SelectMultipleSecuritiesViewController::isPad() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad;
}

void F2SelectMultipleSecuritiesViewController::reloadTable() {
    // The table exists only after viewDidLoad, yet securities may be added or a search changed
    // before that; the first load then reads the current state anyway.
    if (m_tableView) m_tableView->reloadData();
}

// --- Set-up and appearance.

void F2SelectMultipleSecuritiesViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = sharedAs<F2SelectMultipleSecuritiesViewController>();
    const auto flexibleSize = ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight;

    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(flexibleSize);
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
    m_tableView->setBounces(true);
    m_tableView->setScrollEnabled(true);
    m_tableView->setShowsVerticalScrollIndicator(true);
    m_tableView->setShowsHorizontalScrollIndicator(true);
    view()->addSubview(m_tableView);

    const bool system7 = F2DeviceSystemMajorVersion() >= 7;
    // The button handlers capture this weak pointer because the screen owns the buttons: a strong
    // one would form a cycle and keep the screen alive for good.
    std::weak_ptr<F2SelectMultipleSecuritiesViewController> weak = self;
    auto applyBarButton = [weak] {
        return F2BarButtonItem::blueButtonWithTitle(kApply, [weak](ui::BarButtonItem&) {
            if (auto screen = weak.lock()) screen->didTapApply();
        });
    };

    // Exactly one layout is built: a tablet gets its Apply button in the navigation bar below
    // system 7 and inside the title view from 7 on, while a phone gets a bar button only if the
    // creator asked for it.
    if (isPad()) {
        m_titleView = std::make_shared<TitleView>(ui::Rect(0, 0, 320, 38));
        m_searchField = F2SearchBarTextFieldWithClearButton::create(ui::Rect(0, 3, 325, 26));
        m_searchField->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleRightMargin |
                                           ui::AutoresizingMask::FlexibleTopMargin |
                                           ui::AutoresizingMask::FlexibleBottomMargin);
        if (!system7) {
            m_applyButton = applyBarButton();
            navigationItem()->setRightBarButtonItem(m_applyButton);
        } else {
            // Replaces the frame given at creation to make room for the button: the field now ends
            // at -8 + 275 = 267, leaving 53 points of the 320 wide title view.
            m_searchField->setFrame(ui::Rect(-8, 5, 275, 26));
            m_applyButtonPad = ui::Button::create(ui::ButtonType::Custom);
            // Without a theme the button keeps its default font and colours; only the title and
            // the placing below are certain.
            if (const auto theme = KXTheme::theme()) {
                const auto normal = theme->chromeButtonTitleAttributes();
                const auto disabled = theme->chromeButtonTitleDisabledAttributes();
                if (normal.font) m_applyButtonPad->titleLabel()->setFont(*normal.font);
                m_applyButtonPad->setTitleColor(UIColorF2Theme::F2blue4(), ui::ControlState::Normal);
                if (disabled.color) m_applyButtonPad->setTitleColor(disabled.color, ui::ControlState::Disabled);
            }
            m_applyButtonPad->setTitle(std::string(kApply), ui::ControlState::Normal);
            m_applyButtonPad->setTitle(std::string(kApply), ui::ControlState::Disabled);
            // Has to follow the font and the title, since both determine the width used to place
            // the button.
            m_applyButtonPad->sizeToFit();
            auto frame = m_applyButtonPad->frame();
            // Aligns the button with the right edge: one that is 44 wide starts at 320 - 44 = 276.
            // The flexible left margin then keeps it at that edge when the title view changes
            // width.
            frame.origin.x = m_titleView->frame().size.width - frame.size.width;
            frame.origin.y = 2;
            m_applyButtonPad->setFrame(frame);
            m_applyButtonPad->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin |
                                                  ui::AutoresizingMask::FlexibleBottomMargin);
            m_applyButtonPad->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
                if (auto screen = weak.lock()) screen->didTapApply();
            });
            m_titleView->addSubview(m_applyButtonPad);
            m_searchField->setTintColor(UIColorF2Theme::F2blue4());
        }
    } else {
        m_titleView = std::make_shared<TitleView>(ui::Rect(0, 4, 240, 44));
        m_titleView->setAutoresizingMask(flexibleSize);
        m_titleView->setBackgroundColor(ui::Color::clear());
        m_searchField = F2SearchBarTextFieldWithClearButton::create(ui::Rect(5, 7, 230, 26));
        m_searchField->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin |
                                           ui::AutoresizingMask::FlexibleBottomMargin);
        // The insets are read, changed and written back so that the left and top values the field
        // came with survive.
        auto insets = m_searchField->textEdgeInsets();
        insets.bottom = 0;
        insets.right = 0;
        m_searchField->setTextEdgeInsets(insets);
        // When this is false both button pointers stay null, and changeApplyButtonEnableDisable
        // simply has nothing to do.
        if (m_showApplyButtonOnMobile) {
            m_applyButton = applyBarButton();
            navigationItem()->setRightBarButtonItem(m_applyButton);
            if (system7) m_searchField->setTintColor(UIColorF2Theme::F2blue4());
        }
    }

    navigationItem()->setTitleView(m_titleView);
    // Falls back to the bold system font of the same size if the theme's font is not available.
    m_searchField->setFont(UIFontF2Theme::F2avenirBlack(14).value_or(ui::Font::boldSystemFont(14)));
    m_searchField->setTextColor(ui::Color::whiteColor());
    m_searchField->setPlaceholder(kPlaceholder);
    m_searchField->setReturnKeyType(ui::ReturnKeyType::Search);
    m_searchField->setAutocorrectionType(ui::TextAutocorrectionType::No);
    m_searchField->setAutocapitalizationType(ui::TextAutocapitalizationType::AllCharacters);
    m_titleView->addSubview(m_searchField);
    m_searchField->setDelegate(self);
    m_searchField->setClearDelegate(self);

    // The token is kept in a member for as long as the screen lives, and the handler does nothing
    // if the screen is already gone.
    m_rotationObservation = std::make_unique<platform::ObserverToken>(platform::NotificationCenter::defaultCenter().addObserver(
        platform::Device::kOrientationDidChangeNotification, [weak](const platform::Notification&) {
            if (auto screen = weak.lock()) screen->viewDidRotateNotification();
        }));
}

void F2SelectMultipleSecuritiesViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (!isPad()) {
        // Paired with the desubscribe in viewDidDisappear, so a phone screen adjusts its table
        // only for keyboards that come up while it is showing. Tablets do not subscribe at all.
        KXKeyboard::subscribe(sharedAs<F2SelectMultipleSecuritiesViewController>());
        const bool landscape = isLandscape(platform::Device::current().orientation());
        auto titleFrame = m_titleView->frame();
        titleFrame.size.width = landscape ? 410 : 230;
        // The preferred size must change along with the frame, or the bar's next layout would be
        // told the old width, such as the 240 from viewDidLoad. The cast holds because viewDidLoad
        // creates a TitleView in both of its branches.
        static_cast<TitleView&>(*m_titleView).setPreferredSize(titleFrame.size);
        m_titleView->setFrame(titleFrame);
        auto fieldFrame = m_searchField->frame();
        fieldFrame.origin.y = landscape ? 8 : 5;
        m_searchField->setFrame(fieldFrame);
    }
    // Brings the button in line with rows handed over through setSelectedSecuritiesRows, which
    // stores them without touching any control.
    enabledDisableApplyButton();
}

void F2SelectMultipleSecuritiesViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // After a rotation while covered the keyboard would jump in under the new layout: leave it.
    if (m_didRotate) {
        // Clearing the flag limits the exception to one appearance; the next one without a
        // rotation gives the field the keyboard again.
        m_didRotate = false;
    } else {
        m_searchField->becomeFirstResponder();
    }
}

void F2SelectMultipleSecuritiesViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    m_searchField->resignFirstResponder();
}

void F2SelectMultipleSecuritiesViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (!isPad()) KXKeyboard::desubscribe(this);
}

platform::InterfaceOrientationMask F2SelectMultipleSecuritiesViewController::supportedInterfaceOrientations() const {
    return isPad() ? platform::InterfaceOrientationMask::All
                   : platform::InterfaceOrientationMask::Portrait | platform::InterfaceOrientationMask::Landscape;
}

// The flag stays set until the next viewDidAppear, so several rotations in between count as one.
void F2SelectMultipleSecuritiesViewController::viewDidRotateNotification() { m_didRotate = true; }

// --- The chosen list.

void F2SelectMultipleSecuritiesViewController::addSecurity(const std::shared_ptr<F2AutoCompleteRow>& row) {
    // A null row is refused here because the table and removeSecurity use the entries without
    // checking them.
    if (!row) return;
    // Duplicates are not filtered: choosing the same security twice gives two entries, and
    // removeSecurity then takes away the one nearer the front.
    _selectedSecuritiesRows.insert(_selectedSecuritiesRows.begin(), row);
    refreshViewAfterAddSecurity();
}

void F2SelectMultipleSecuritiesViewController::refreshViewAfterAddSecurity() {
    if (m_searchField) m_searchField->setText("");
    // The next search starts afresh, even for the text searched before the choice.
    _searchTerm.clear();
    // Dropping the model is what switches the table back to the chosen list, so it has to come
    // before the reload.
    m_autocompleteModel.reset();
    reloadTable();
    enabledDisableApplyButton();
}

void F2SelectMultipleSecuritiesViewController::removeSecurity(const std::shared_ptr<F2AutoCompleteRow>& row) {
    // A null row matches nothing, and the call then only refreshes the Apply button. Entries are
    // compared by isEqual rather than by pointer, so an equal row from another search is found
    // too.
    const auto found = std::find_if(_selectedSecuritiesRows.begin(), _selectedSecuritiesRows.end(),
                                    [&](const auto& entry) { return row && entry->isEqual(*row); });
    if (found != _selectedSecuritiesRows.end()) {
        // The position is worked out before the erase, which invalidates the iterator.
        const auto index = static_cast<std::size_t>(found - _selectedSecuritiesRows.begin());
        _selectedSecuritiesRows.erase(found);
        // The rows on screen are the chosen list only while no search is shown.
        if (m_tableView && !m_autocompleteModel) {
            // The list is already shorter when the table is told, so the counts it asks for agree
            // with the deletion. Removing the second of three rows deletes row 1 and leaves 2;
            // removing the only row takes numberOfSections from 1 to 0, so the section has to be
            // deleted instead of the row.
            if (!_selectedSecuritiesRows.empty()) {
                m_tableView->deleteRows({ui::IndexPath::forRow(index, 0)}, ui::TableViewRowAnimation::Left);
            } else {
                m_tableView->deleteSections({0}, ui::TableViewRowAnimation::Left);
            }
        }
    }
    enabledDisableApplyButton();
}

void F2SelectMultipleSecuritiesViewController::didTapApply() {
    if (isPad()) {
        // If no popover holds the screen, nothing happens; the same goes for a phone screen
        // without an app stack.
        if (auto popover = f2PopoverController(*this)) popover->dismissPopoverAnimated(true);
        return;
    }
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>())) {
        stack->dismissViewController(true);
    }
}

void F2SelectMultipleSecuritiesViewController::enabledDisableApplyButton() {
    // Needs a call after each change to the chosen list, since nothing observes the vector itself.
    changeApplyButtonEnableDisable(!_selectedSecuritiesRows.empty());
}

void F2SelectMultipleSecuritiesViewController::changeApplyButtonEnableDisable(bool enabled) {
    // At most one of the two buttons exists, and before viewDidLoad neither does.
    if (m_applyButton) m_applyButton->setEnabled(enabled);
    if (m_applyButtonPad) m_applyButtonPad->setEnabled(enabled);
}

// --- Searching.

void F2SelectMultipleSecuritiesViewController::updateSearchTermAndTableView(const std::string& text) {
    // Keeps a repeated text from sending the same request again. refreshViewAfterAddSecurity
    // empties the term for this reason: after choosing from the results for "IBM", typing "IBM"
    // once more must search anew.
    if (text == _searchTerm) return;
    _searchTerm = text;
    if (text.empty()) {
        m_autocompleteModel.reset();
        reloadTable();
        return;
    }
    // One model serves a whole search, from the first character until the text is emptied or a row
    // is chosen. The reload on creation takes the chosen list off the table at once, without
    // waiting for the first response.
    if (!m_autocompleteModel) {
        m_autocompleteModel = F2AutoCompleteModel::create();
        m_autocompleteModel->setDelegate(sharedAs<F2SelectMultipleSecuritiesViewController>());
        m_autocompleteModel->setIgnoreFunctions(true);
        m_autocompleteModel->setParsingCheckEnabled(false);
        reloadTable();
    }
    m_autocompleteModel->requestAutoCompleteForText(text);
}

bool F2SelectMultipleSecuritiesViewController::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                                                      const std::string& replacement) {
    if (replacement == "\n") {
        addFirstSuggestion();
        return false;
    }
    // The field still holds the old text during this call, so the new one is put together by hand.
    // Positions count UTF-16 units, not the bytes of the string: a character outside the basic
    // plane takes 4 bytes in UTF-8 but 2 units.
    const std::string& current = textField.text();
    const std::size_t length = platform::text::utf16Length(current);
    const std::size_t start = std::min(range.location, length);
    // Limiting the length to what follows the start keeps the sum from overflowing. For "IBM" with
    // location 1 and length 5, start is 1 and end is 1 + min(5, 2) = 3, so typing "X" gives "IX".
    const std::size_t end = std::min(start + std::min(range.length, length - start), length);
    const std::string changed = platform::text::substringTo(current, start) + replacement +
                                platform::text::substringFrom(current, end);
    updateSearchTermAndTableView(changed);
    return true;
}

// The keyboard's return key comes here, not as a "\n" typed; the field keeps the keyboard.
bool F2SelectMultipleSecuritiesViewController::shouldReturn(ui::TextField&) {
    addFirstSuggestion();
    return false;
}

void F2SelectMultipleSecuritiesViewController::addFirstSuggestion() {
    // Does nothing without a search, or while the first section has no rows, so pressing return
    // too early leaves the text and the list as they are. addSecurity is virtual, so a subclass
    // sees this choice just like a tapped one.
    if (m_autocompleteModel && m_autocompleteModel->numberOfSections() > 0 &&
        m_autocompleteModel->numberOfRowsInSection(0) > 0) {
        addSecurity(m_autocompleteModel->rowAtPath(0, 0));
    }
}

void F2SelectMultipleSecuritiesViewController::didClearInputText() {
    // Reads the text back from the field instead of assuming it is empty; an empty text ends the
    // search and shows the chosen list.
    updateSearchTermAndTableView(m_searchField ? m_searchField->text() : std::string());
}

void F2SelectMultipleSecuritiesViewController::autoCompleteModelResponseReady(F2AutoCompleteModel&) { reloadTable(); }

void F2SelectMultipleSecuritiesViewController::keyboardWillShow(const platform::Notification& notification) {
    // KXKeyboard calls this on phones only, as viewWillAppear subscribes no tablet.
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

void F2SelectMultipleSecuritiesViewController::keyboardWillHide(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

// --- The table.

std::size_t F2SelectMultipleSecuritiesViewController::numberOfSections(ui::TableView&) {
    if (m_autocompleteModel) return m_autocompleteModel->numberOfSections();
    // An empty list reports no section at all rather than an empty one, which also takes the head
    // title off the screen.
    return _selectedSecuritiesRows.empty() ? 0 : 1;
}

std::size_t F2SelectMultipleSecuritiesViewController::numberOfRows(ui::TableView&, std::size_t section) {
    if (m_autocompleteModel) return m_autocompleteModel->numberOfRowsInSection(section);
    // The section is ignored, since the chosen list has just section 0.
    return _selectedSecuritiesRows.size();
}

std::optional<std::string> F2SelectMultipleSecuritiesViewController::titleForHeader(ui::TableView&, std::size_t section) {
    if (m_autocompleteModel) {
        // Phones show suggestions without section titles, while the head title of the chosen list
        // appears on both kinds of device.
        if (!isPad()) return std::nullopt;
        return m_autocompleteModel->titleForSection(section);
    }
    return m_headTitle;
}

std::shared_ptr<ui::TableViewCell> F2SelectMultipleSecuritiesViewController::cellForRow(ui::TableView& tableView,
                                                                                       const ui::IndexPath& indexPath) {
    // Cells are shared between the two lists, so each list sets both the selection style and the
    // accessory view. Otherwise a cell once used for a chosen security would bring its remove
    // button into the suggestions.
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Subtitle, kCellIdentifier);

    std::shared_ptr<F2AutoCompleteRow> row;
    if (m_autocompleteModel) {
        row = m_autocompleteModel->rowAtPath(indexPath.section(), indexPath.row());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
        cell->setAccessoryView(nullptr);
    } else if (indexPath.row() < _selectedSecuritiesRows.size()) {
        row = _selectedSecuritiesRows[indexPath.row()];
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        auto image = removeImage();
        // Without an image the button still gets 24 by 24 points, so it can be tapped.
        const ui::Size size = image ? image->size() : ui::Size{24, 24};
        auto remove = F2BlockButton::buttonWithType(ui::ButtonType::Custom, {});
        remove->setFrame(ui::Rect(0, 0, size.width, size.height));
        remove->button()->setBackgroundImage(image, ui::ControlState::Normal);
        remove->setAccessibilityLabel("Remove " + row->keyword());
        std::weak_ptr<F2SelectMultipleSecuritiesViewController> weak = sharedAs<F2SelectMultipleSecuritiesViewController>();
        // Captures the row, not its index, because indexes shift as securities are added in front
        // or removed. The screen is captured weakly since it owns the table whose cells hold this
        // button.
        remove->setTouchUpInside([weak, row] {
            if (auto screen = weak.lock()) screen->removeSecurity(row);
        });
        cell->setAccessoryView(remove);
    }
    if (cell->textLabel()) cell->textLabel()->setText(row ? row->keyword() : std::string());
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(row ? row->userDescription() : std::string());
    return cell;
}

void F2SelectMultipleSecuritiesViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    // A tap on a chosen security does nothing; only its remove button acts.
    if (!m_autocompleteModel) return;
    // The local pointer keeps the row alive while addSecurity discards the model it came from.
    if (auto row = m_autocompleteModel->rowAtPath(indexPath.section(), indexPath.row())) addSecurity(row);
}
