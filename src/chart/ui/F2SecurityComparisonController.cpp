/*
 * Lets the user edit a list of securities to compare: the table shows the current ones with remove
 * buttons, or search results while a term is typed. Whether m_autocompleteModel is set decides
 * which of the two is shown, so each change of it is followed by a table reload. addComparison and
 * removeComparison update the shown list and, beside it, the additions and removals relative to
 * the list given at construction. Those two difference lists go to the completion, from an Apply
 * button on a pad and on leaving the screen on a phone.
 */
#include "src/chart/ui/F2SecurityComparisonController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kApply = "Apply";

using Comparisons = F2SecurityComparisonController::Comparisons;

// Rows match by isEqual, not by pointer, so a search result matches a listed row that is a
// different object. A null matches nothing, not even another null.
bool same(const std::shared_ptr<F2AutoCompleteRow>& a, const std::shared_ptr<F2AutoCompleteRow>& b) { return a && b && a->isEqual(*b); }

Comparisons::const_iterator findIn(const Comparisons& list, const std::shared_ptr<F2AutoCompleteRow>& row) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return same(entry, row); });
}

bool contains(const Comparisons& list, const std::shared_ptr<F2AutoCompleteRow>& row) { return findIn(list, row) != list.end(); }

// Drops every matching entry and keeps the order of the rest; a row that is not in the list leaves
// it unchanged.
void removeFrom(Comparisons& list, const std::shared_ptr<F2AutoCompleteRow>& row) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return same(entry, row); }), list.end());
}

// May return null, from version 7 on also when the bundle itself is not there; cellForRow allows
// for that when it reads the size.
std::shared_ptr<ui::Image> comparisonRemoveImage() {
    if (F2DeviceSystemMajorVersion() < 7) return ui::Image::named("global_ic_remove.png");
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed("global_ic_remove.png") : nullptr;
}

// The navigation bar sizes a title view by what it says fits: this one keeps to the size the
// screen gives it.
class TitleView : public ui::View {
public:
    explicit TitleView(const ui::Rect& frame) : ui::View(frame), preferred_(frame.size) {}
    void setPreferredSize(ui::Size size) { preferred_ = size; }
    ui::Size sizeThatFits(ui::Size) const override { return preferred_; }
    // An empty frame moves the view but keeps its present size: at 320 by 38, a frame of 0 by 0 at
    // x 10 gives 320 by 38 at x 10.
    void setFrame(const ui::Rect& frame) override { ui::View::setFrame(frame.isEmpty() ? ui::Rect(frame.origin, this->frame().size) : frame); }

private:
    ui::Size preferred_;
};

}  // namespace

std::shared_ptr<F2SecurityComparisonController> F2SecurityComparisonController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                       Comparisons comparisons, int colorMode,
                                                                                       Completion completion) {
    return std::make_shared<F2SecurityComparisonController>(userContext, std::move(comparisons), colorMode, std::move(completion));
}

// The list is kept twice: m_originalComparisons stays as the baseline for the differences,
// m_comparisons is edited. Members are initialised in the order the class declares them, so the
// copy must be declared before the member that moves from the parameter, or the baseline would be
// taken from a moved-from list.
F2SecurityComparisonController::F2SecurityComparisonController(const std::shared_ptr<F2UserContext>& userContext, Comparisons comparisons,
                                                               int colorMode, Completion completion)
    : F2ViewController(userContext),
      m_originalComparisons(comparisons),
      m_comparisons(std::move(comparisons)),
      m_completion(std::move(completion)) {
    // In any other colour mode m_quoteColor stays unset, and imageForSecurity then gives no
    // swatch.
    if (colorMode == F2QuoteColor::kSignatureColors) m_quoteColor.emplace(colorMode, 0);
}

// Covers a screen destroyed without viewDidDisappear having run, which is where a phone normally
// ends its subscription.
F2SecurityComparisonController::~F2SecurityComparisonController() { KXKeyboard::desubscribe(this); }

// Any idiom other than Phone counts as a pad here.
bool F2SecurityComparisonController::isPad() const { return platform::Device::current().idiom() != platform::Device::Idiom::Phone; }

void F2SecurityComparisonController::reloadTable() {
    if (m_tableView) m_tableView->reloadData();
}

// --- Layout and appearance.

void F2SecurityComparisonController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = sharedAs<F2SecurityComparisonController>();
    std::weak_ptr<F2SecurityComparisonController> weak = self;
    const auto flexibleSize = ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight;
    // Starts with the full bounds, which suit the layout with the search field in the navigation
    // bar; the other branch below moves the table under its own search bar.
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(flexibleSize);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));

    if (m_searchBarTitleView) {
        if (isPad()) {
            m_titleView = std::make_shared<TitleView>(ui::Rect(0, 0, 320, 38));
            m_searchField = F2SearchBarTextField::create(ui::Rect(0, 3, 257, 26));
            m_searchField->setAutoresizingMask(ui::AutoresizingMask::FlexibleRightMargin | ui::AutoresizingMask::FlexibleTopMargin |
                                               ui::AutoresizingMask::FlexibleBottomMargin);
            if (F2DeviceSystemMajorVersion() < 7) {
                // The screen holds the button and the button holds this handler, so a strong
                // capture would keep the screen alive in a cycle.
                m_applyButton = F2BarButtonItem::blueButtonWithTitle(kApply, [weak](ui::BarButtonItem&) {
                    if (auto screen = weak.lock()) screen->didTapApply();
                });
                navigationItem()->setRightBarButtonItem(m_applyButton);
            } else {
                // Starts 8 further left and is 8 wider than the frame above, so the right edge
                // stays at 257 (-8 + 265) and the room for the Apply button is unchanged.
                m_searchField->setFrame(ui::Rect(-8, 3, 265, 26));
                m_applyButtonPad = ui::Button::create(ui::ButtonType::Custom);
                if (const auto theme = KXTheme::theme()) {
                    const auto normal = theme->chromeButtonTitleAttributes();
                    const auto disabled = theme->chromeButtonTitleDisabledAttributes();
                    if (normal.font) m_applyButtonPad->titleLabel()->setFont(*normal.font);
                    if (disabled.color) m_applyButtonPad->setTitleColor(disabled.color, ui::ControlState::Disabled);
                }
                m_applyButtonPad->setTitleColor(UIColorF2Theme::F2blue4(), ui::ControlState::Normal);
                m_applyButtonPad->setTitle(std::string(kApply), ui::ControlState::Normal);
                m_applyButtonPad->setTitle(std::string(kApply), ui::ControlState::Disabled);
                m_applyButtonPad->sizeToFit();
                ui::Rect frame = m_applyButtonPad->frame();
                // Placed only after sizeToFit, since the x comes from the fitted width: a button
                // 50 wide in the 320 wide title starts at 270. The flexible left margin then holds
                // it to the right edge.
                m_applyButtonPad->setFrame({m_titleView->frame().width() - frame.width(), 3, frame.width(), frame.height()});
                m_applyButtonPad->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleBottomMargin);
                m_applyButtonPad->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
                    if (auto screen = weak.lock()) screen->didTapApply();
                });
                m_titleView->addSubview(m_applyButtonPad);
            }
        } else {
            m_titleView = std::make_shared<TitleView>(ui::Rect(0, 4, 240, 44));
            m_titleView->setAutoresizingMask(flexibleSize);
            m_titleView->setBackgroundColor(ui::Color::clear());
            // Leaves 5 on each side of the 240 wide title view (5 + 230 + 5).
            m_searchField = F2SearchBarTextField::create(ui::Rect(5, 7, 230, 26));
            m_searchField->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin |
                                               ui::AutoresizingMask::FlexibleBottomMargin);
        }
        navigationItem()->setTitleView(m_titleView);
        m_searchField->setFont(UIFontF2Theme::F2avenirBlack(14).value_or(ui::Font::boldSystemFont(14)));
        m_searchField->setTextColor(ui::Color::whiteColor());
        m_searchField->setPlaceholder("Search Securities");
        m_searchField->setReturnKeyType(ui::ReturnKeyType::Search);
        m_searchField->setAutocorrectionType(ui::TextAutocorrectionType::No);
        m_searchField->setAutocapitalizationType(ui::TextAutocapitalizationType::AllCharacters);
        m_titleView->addSubview(m_searchField);
    } else {
        setTitle("Comparisons");
        const double width = view()->bounds().width();
        auto bar = F2SearchBar::create(ui::Rect(0, 0, width, 44));
        bar->setBackgroundColor(ui::Color::white(0.231));
        bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
        view()->addSubview(bar);
        m_searchField = bar->textField();
        ui::Rect f = m_searchField->frame();
        // Insets the field by 10 on each side, so a bar 320 wide gives a field of 300.
        m_searchField->setFrame({10, f.y(), bar->frame().width() - 10 - 10, f.height()});
        const double top = bar->frame().maxY();
        // The table takes what is left below the bar: in a view 480 high with the bar ending at
        // 44, it is 436 high.
        m_tableView->setFrame({0, top, width, view()->bounds().height() - top});
    }
    m_searchField->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    view()->addSubview(m_tableView);
}

void F2SecurityComparisonController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Only phones follow the keyboard to adjust the table's insets; viewDidDisappear ends this, so
    // each appearance subscribes afresh.
    if (!isPad()) KXKeyboard::subscribe(sharedAs<F2SecurityComparisonController>());
    focusSearchWhenEmpty();
    if (!isPad() && m_searchBarTitleView && m_titleView && m_searchField) {
        const bool landscape = ui::isLandscape(ui::Screen::main().interfaceOrientation());
        ui::Rect title = m_titleView->frame();
        const ui::Rect sized{title.x(), title.y(), landscape ? 410.0 : 230.0, title.height()};
        // The cast relies on viewDidLoad making m_titleView a TitleView in both of its branches.
        // The preferred size is set along with the frame, because sizeThatFits would otherwise go
        // on answering with the old width after a rotation.
        static_cast<TitleView&>(*m_titleView).setPreferredSize(sized.size);
        m_titleView->setFrame(sized);
        // Read after the title view has its new frame, so that any width the field gained or lost
        // with it is kept; only y is replaced.
        ui::Rect field = m_searchField->frame();
        m_searchField->setFrame({field.x(), landscape ? 8.0 : 5.0, field.width(), field.height()});
    }
    updateApplyButton();
}

// A screen opened in a popover is not in a window before it appears, and its navigation bar lays
// its title view out afresh while the popover is put up (which ends editing there): the field
// takes the keyboard once the presentation is over.
void F2SecurityComparisonController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    std::weak_ptr<F2SecurityComparisonController> weak = sharedAs<F2SecurityComparisonController>();
    // The weak pointer lets the screen go away before the queued block runs, which then does
    // nothing.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->focusSearchWhenEmpty();
    });
}

void F2SecurityComparisonController::focusSearchWhenEmpty() {
    if (!m_searchField || m_searchField->isFirstResponder()) return;
    // Removals only ever hold original entries and additions never do, so for an original list
    // without duplicates this is true exactly when nothing is left to compare. With 2 originals, 1
    // added and 2 removed, 3 differs from 2 and the keyboard stays down; removing the added one
    // gives 2 and 2, and the field takes focus.
    if (m_originalComparisons.size() + m_addedComparisons.size() == m_removedComparisons.size()) {
        m_searchField->becomeFirstResponder();
    }
}

void F2SecurityComparisonController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    // Editing ends here rather than in viewDidDisappear, while a phone screen is still subscribed,
    // so the notice of the keyboard hiding can still reach keyboardWillHide and reset the insets.
    if (m_searchField) m_searchField->resignFirstResponder();
}

void F2SecurityComparisonController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (isPad()) return;
    KXKeyboard::desubscribe(this);
    // Leaving the screen is the phone's apply.
    didTapApply();
}

platform::InterfaceOrientationMask F2SecurityComparisonController::supportedInterfaceOrientations() const {
    return isPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2SecurityComparisonController::keyboardWillShow(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

void F2SecurityComparisonController::keyboardWillHide(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

// --- Searching.

void F2SecurityComparisonController::setSearchTerm(const std::string& term) {
    if (term == m_searchTerm) return;
    m_searchTerm = term;
    if (term.empty()) {
        m_autocompleteModel.reset();
        reloadTable();
        return;
    }
    if (!m_autocompleteModel) {
        m_autocompleteModel = F2AutoCompleteModel::create();
        m_autocompleteModel->setDelegate(sharedAs<F2SecurityComparisonController>());
        m_autocompleteModel->setIgnoreFunctions(true);
        m_autocompleteModel->setParsingCheckEnabled(false);
        // From here on the data source answers from the model, so the table is reloaded at once
        // instead of keeping the comparison rows until the first response arrives.
        reloadTable();
    }
    m_autocompleteModel->requestAutoCompleteForText(term);
}

// Takes the top row of the first section, and does nothing while there is no search or that
// section has no rows.
void F2SecurityComparisonController::addFirstResult() {
    if (m_autocompleteModel && m_autocompleteModel->numberOfSections() > 0 && m_autocompleteModel->numberOfRowsInSection(0) > 0) {
        addComparison(m_autocompleteModel->rowAtPath(0, 0));
    }
}

bool F2SecurityComparisonController::shouldReturn(ui::TextField&) {
    addFirstResult();
    return false;
}

// Called before the field applies the edit, so the new term is worked out from the old text and
// the range. In "ABCD", replacing location 1, length 2 with "X" gives start 1, end 3 and the term
// "AXD".
bool F2SecurityComparisonController::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                                            const std::string& replacement) {
    if (replacement == "\n") {
        addFirstResult();
        return false;
    }
    const std::string& current = textField.text();
    const std::size_t length = platform::text::utf16Length(current);
    const std::size_t start = std::min(range.location, length);
    // The range counts UTF-16 units and is cut to the text. Limiting the length before adding it
    // keeps the sum from wrapping round for a huge length; a location past the end, such as 6 in a
    // text of 4, simply appends.
    const std::size_t end = std::min(start + std::min(range.length, length - start), length);
    setSearchTerm(platform::text::substringTo(current, start) + replacement + platform::text::substringFrom(current, end));
    return true;
}

// Reloads whichever list is current; if the search was cleared in the meantime, that is the
// comparisons.
void F2SecurityComparisonController::autoCompleteModelResponseReady(F2AutoCompleteModel&) { reloadTable(); }

// --- The lists.

std::string F2SecurityComparisonController::comparisonsString() const {
    if (m_comparisons.empty()) return "None";
    std::string text;
    for (const auto& c : m_comparisons) {
        if (!text.empty()) text += ", ";
        text += c->keyword();
    }
    return text;
}

// Shows the edited list in the row that led here, before anything is applied. The row is held
// weakly and may have no cell at the moment; either way the update is skipped.
void F2SecurityComparisonController::updateParentDetail() {
    auto row = m_parentRow.lock();
    if (!row || !row->cell()) return;
    row->cell()->detailTextLabel()->setText(comparisonsString());
    row->cell()->setNeedsLayout();
}

void F2SecurityComparisonController::addComparison(const std::shared_ptr<F2AutoCompleteRow>& comparison) {
    if (!comparison) return;
    // Adding back a removed original cancels the removal instead of recording an addition. From A
    // and B, removing A gives the list B with A as removed; adding A again gives B, A with both
    // difference lists empty, so Apply is disabled again.
    removeFrom(m_removedComparisons, comparison);
    if (!contains(m_comparisons, comparison)) m_comparisons.push_back(comparison);
    if (!contains(m_originalComparisons, comparison) && !contains(m_addedComparisons, comparison)) m_addedComparisons.push_back(comparison);
    if (m_searchField) m_searchField->setText("");
    // Cleared by hand along with the text: if "A" were kept as the last term, typing "A" again
    // would look unchanged to setSearchTerm and start no search.
    m_searchTerm.clear();
    // The row may belong to this model, so all use of comparison comes before the model is let go.
    m_autocompleteModel.reset();
    reloadTable();
    updateParentDetail();
    updateApplyButton();
    if (!isPad() && m_searchField) m_searchField->resignFirstResponder();
}

void F2SecurityComparisonController::removeComparison(const std::shared_ptr<F2AutoCompleteRow>& comparison) {
    if (!comparison) return;
    // Removing something added on this screen just undoes the addition; only an original also goes
    // into m_removedComparisons below.
    removeFrom(m_addedComparisons, comparison);
    auto found = findIn(m_comparisons, comparison);
    if (found != m_comparisons.end()) {
        // The index is taken before the erase, which invalidates the iterator. The erase in turn
        // comes before the table is told, so that numberOfRows and numberOfSections already give
        // the new counts when it asks.
        const auto index = static_cast<std::size_t>(found - m_comparisons.begin());
        m_comparisons.erase(found);
        // The rows on screen are the comparisons only while no search is shown.
        if (m_tableView && !m_autocompleteModel) {
            // An empty list has no section at all, so removing the last entry takes away section
            // 0, header included. Removing the second of three deletes row 1 and leaves two rows.
            if (m_comparisons.empty()) {
                m_tableView->deleteSections({0}, ui::TableViewRowAnimation::Left);
            } else {
                m_tableView->deleteRows({ui::IndexPath::forRow(index, 0)}, ui::TableViewRowAnimation::Left);
            }
        }
    }
    if (contains(m_originalComparisons, comparison) && !contains(m_removedComparisons, comparison)) m_removedComparisons.push_back(comparison);
    updateParentDetail();
    updateApplyButton();
}

void F2SecurityComparisonController::updateApplyButton() {
    const bool changed = !m_addedComparisons.empty() || !m_removedComparisons.empty();
    // At most one of the two buttons exists, depending on the system version, and a phone has
    // neither.
    if (m_applyButton) m_applyButton->setEnabled(changed);
    if (m_applyButtonPad) m_applyButtonPad->setEnabled(changed);
}

void F2SecurityComparisonController::didTapApply() {
    if (m_completion) m_completion(m_addedComparisons, m_removedComparisons);
}

// Draws a plain square in the colour assigned to the security, at the screen's scale so that it is
// sharp. Null when the screen was not opened with signature colours.
std::shared_ptr<ui::Image> F2SecurityComparisonController::imageForSecurity(const std::string& keyword) {
    if (!m_quoteColor) return nullptr;
    const F2QuoteColor::Rgb c = m_quoteColor->colorForSecurity(keyword);
    auto context = ui::GraphicsContext::createBitmap({kSwatchSize, kSwatchSize}, ui::Screen::main().scale());
    context->setFillColor(ui::Color::rgb(c.r, c.g, c.b, 1));
    context->fillRect({0, 0, kSwatchSize, kSwatchSize});
    return context->makeImage();
}

// --- The table.

std::size_t F2SecurityComparisonController::numberOfSections(ui::TableView&) {
    if (m_autocompleteModel) return m_autocompleteModel->numberOfSections();
    // No section rather than an empty one, so that the header does not stand over an empty list.
    return m_comparisons.empty() ? 0 : 1;
}

std::size_t F2SecurityComparisonController::numberOfRows(ui::TableView&, std::size_t section) {
    if (m_autocompleteModel) return m_autocompleteModel->numberOfRowsInSection(section);
    return m_comparisons.size();
}

std::optional<std::string> F2SecurityComparisonController::titleForHeader(ui::TableView&, std::size_t section) {
    if (m_autocompleteModel) {
        if (!isPad()) return std::nullopt;
        return m_autocompleteModel->titleForSection(section);
    }
    return std::string("Current Comparisons");
}

// Cells are reused between the two modes, so each branch sets both selection style and accessory;
// otherwise a search result could show the remove button of an earlier comparison.
std::shared_ptr<ui::TableViewCell> F2SecurityComparisonController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
    std::shared_ptr<F2AutoCompleteRow> row;
    if (m_autocompleteModel) {
        row = m_autocompleteModel->rowAtPath(indexPath.section(), indexPath.row());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
        cell->setAccessoryView(nullptr);
    } else if (indexPath.row() < m_comparisons.size()) {
        row = m_comparisons[indexPath.row()];
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        auto image = comparisonRemoveImage();
        const ui::Size size = image ? image->size() : ui::Size{0, 0};
        auto remove = F2BlockButton::buttonWithType(ui::ButtonType::Custom, {});
        remove->setFrame({0, 0, size.width, size.height});
        remove->button()->setFrame({0, 0, size.width, size.height});
        remove->button()->setBackgroundImage(image, ui::ControlState::Normal);
        remove->setAccessibilityLabel("Remove " + row->keyword());
        std::weak_ptr<F2SecurityComparisonController> weak = sharedAs<F2SecurityComparisonController>();
        // Captures the row and not its index, because indexes shift as entries go: once row 0 is
        // removed, the former row 1 is row 0, while its button still removes the right security.
        remove->setTouchUpInside([weak, row] {
            if (auto screen = weak.lock()) screen->removeComparison(row);
        });
        cell->setAccessoryView(remove);
    }
    cell->textLabel()->setText(row ? row->keyword() : std::string());
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(row ? row->userDescription() : std::string());
    // Set even when null, to clear a swatch left over from the cell's earlier use.
    cell->imageView()->setImage(row ? imageForSecurity(row->keyword()) : nullptr);
    return cell;
}

void F2SecurityComparisonController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    // Current comparisons do not react to taps; they change only through their remove buttons.
    if (!m_autocompleteModel) return;
    // The local pointer keeps the row alive while addComparison releases the model it came from.
    if (auto row = m_autocompleteModel->rowAtPath(indexPath.section(), indexPath.row())) addComparison(row);
}
