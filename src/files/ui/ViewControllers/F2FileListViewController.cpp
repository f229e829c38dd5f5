/*
 * Lists folders and files of the File app, or a fixed set of documents handed in by the caller, in
 * one table with folders in section 0 and files in section 1. In folder mode a request is sent on
 * each appearance, and its answer is sorted, kept in `m_folderAdapter`, and drives the rows, the
 * empty label and the toolbar. In documents mode the rows come from `m_documents`, which can also
 * be edited and deleted in bulk. Taps, swipes and toolbar buttons end in dialogs, downloads,
 * uploads or a pushed screen, usually followed by a refresh.
 */
#include "src/files/ui/ViewControllers/F2FileListViewController.h"

#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/files/F2FileDocumentAdapter.h"
#include "src/files/F2FileFileAdapter.h"
#include "src/files/F2FileFolderAdapter.h"
#include "src/files/F2FileManager.h"
#include "src/files/F2FileRequest.h"
#include "src/files/ui/ViewControllers/F2FileDocumentViewerSupport.h"
#include "src/files/ui/ViewControllers/F2FileListViewControllerDelegate.h"
#include "src/files/ui/ViewControllers/Views/F2FileFolderCell.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerCell.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/files/ui/Utils/F2FileUploader.h"
#include "src/files/ui/ViewControllers/F2FileUploadPicker.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/F2FileUploadServiceSettings.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2Table/F2ItemSelectionViewController.h"
#include "src/tables/F2TableView/F2TableViewCellAction.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewAnimation.h"
#include <algorithm>

namespace ui = platform::ui;

namespace {

// Rounds a coordinate to the nearest device pixel so that the view's edges stay sharp. At scale 2,
// 10.3 becomes 20.6, rounds to 21 and gives 10.5. A scale of 0 or less falls back to whole points,
// which also avoids dividing by zero.
double listRoundToPixel(double value) {
    const double scale = ui::Screen::main().scale();
    return scale > 0 ? std::round(value * scale) / scale : std::round(value);
}

// Makes a message label that covers the whole table area and follows its size. It starts hidden;
// the show and hide indicator methods decide which message is visible.
std::shared_ptr<ui::Label> stateLabel(const ui::Rect& bounds, const std::string& text) {
    auto label = ui::Label::create(bounds);
    label->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextAlignment(ui::TextAlignment::Center);
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setNumberOfLines(0);
    // Hidden from the start, so that neither message flashes up before the first listing has been
    // answered.
    label->setHidden(true);
    label->setText(text);
    return label;
}

}  // namespace

// The root has no folder id and no type. The request therefore goes out without them, and
// updateToolbarItems leaves out the sort button, though the listing is still sorted by the stored
// choice.
std::shared_ptr<F2FileListViewController> F2FileListViewController::createRoot(const std::shared_ptr<F2UserContext>& userContext,
                                                                               std::weak_ptr<F2FileListViewControllerDelegate> delegate,
                                                                               bool readOnlyFileManager) {
    return std::make_shared<F2FileListViewController>(userContext, std::move(delegate), std::nullopt, std::nullopt, std::nullopt,
                                                      std::nullopt, readOnlyFileManager);
}

std::shared_ptr<F2FileListViewController> F2FileListViewController::createWithFolder(
    const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2FileListViewControllerDelegate> delegate,
    const std::string& folderName, const std::string& folderId, const std::string& folderType, bool readOnlyFileManager) {
    return std::make_shared<F2FileListViewController>(userContext, std::move(delegate), folderName, folderId, folderType, std::nullopt,
                                                      readOnlyFileManager);
}

// The presence of `documents`, even an empty list, is what switches the row methods to the fixed
// set. No folder id or type is passed, as nothing is fetched for such a list.
std::shared_ptr<F2FileListViewController> F2FileListViewController::createWithDocuments(
    const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2FileListViewControllerDelegate> delegate,
    const std::string& folderName, const Documents& documents, bool readOnlyFileManager) {
    return std::make_shared<F2FileListViewController>(userContext, std::move(delegate), folderName, std::nullopt, std::nullopt, documents,
                                                      readOnlyFileManager);
}

F2FileListViewController::F2FileListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   std::weak_ptr<F2FileListViewControllerDelegate> delegate,
                                                   std::optional<std::string> folderName, std::optional<std::string> folderId,
                                                   std::optional<std::string> folderType, std::optional<Documents> documents,
                                                   bool readOnlyFileManager)
    : F2ViewController(userContext),
      m_readOnlyFileManager(readOnlyFileManager),
      m_documents(std::move(documents)),
      m_folderName(std::move(folderName)),
      m_folderId(std::move(folderId)),
      m_folderType(std::move(folderType)),
      m_delegate(std::move(delegate)) {
    // A missing name and an empty one are treated alike, so a folder that came without a name
    // still gets a title.
    setTitle(m_folderName && !m_folderName->empty() ? *m_folderName : std::string("FILE"));
    // The file manager gets a way to look up the research manager instead of the manager itself.
    // The weak context keeps this screen from prolonging the user's session, and after the session
    // ends the lookup yields null.
    const std::weak_ptr<F2UserContext> weakContext = userContext;
    m_fileManager = std::make_shared<F2FileManager>([weakContext] {
        const auto context = weakContext.lock();
        return context ? context->researchManager() : nullptr;
    });
}

// The table can outlive this screen if something else still holds it, so its links back are
// cleared here. The check covers a screen whose view was never loaded.
F2FileListViewController::~F2FileListViewController() {
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

// --- Sorting.

namespace {

// One sort order: the code that is stored and passed on as text, the name shown, and whether the
// chooser lists it.
struct SortChoice {
    int code;
    const char* name;
    bool offered;
};
// Revision and Created are kept though they are not offered: a stored "4" still finds its name in
// itemForCode, while makeSortItems leaves it out of the chooser. The codes are stored in the
// user's preferences, so renumbering them would change the meaning of choices already saved.
constexpr SortChoice kSortChoices[] = {{0, "Default", true},   {1, "Name Ascending", true}, {2, "Name Descending", true},
                                       {3, "Type", true},      {4, "Revision", false},      {5, "Created", false},
                                       {6, "Modified", true},  {7, "Size", true}};
// Applies only when nothing is stored. It differs from the choice named "Default", which has code
// 0 and is used for text that cannot be read.
constexpr int kDefaultSortCode = static_cast<int>(F2FileSort::Modified);

KXATarvoPrefPreferenceKeyPair sortKey() { return {F2FileListViewController::kSortPreference, true}; }

// The integer of a stored or cached code's text; none for text that is not a whole number.
std::optional<int> parseCode(const std::string& text) {
    // Nine digits at most keep the result within int: 999999999 fits, while ten digits could
    // overflow in the loop below.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        // Signs, spaces and decimal points are refused along with letters, so "-1" and "2 " give
        // none instead of a partly read number.
        if (c < '0' || c > '9') return std::nullopt;
        // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. Leading zeros do
        // no harm, so "07" gives 7.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::vector<std::shared_ptr<F2ListItem>> F2FileListViewController::makeSortItems() {
    std::vector<std::shared_ptr<F2ListItem>> items;
    for (const auto& choice : kSortChoices)
        if (choice.offered) items.push_back(F2ListItem::itemWithName(choice.name, std::to_string(choice.code)));
    return items;
}

// Searches the whole table, offered or not, so the chooser can be given the current sort whatever
// it is. A code outside the table, such as 42, falls back to "Default".
std::shared_ptr<F2ListItem> F2FileListViewController::itemForCode(int code) {
    for (const auto& choice : kSortChoices)
        if (choice.code == code) return F2ListItem::itemWithName(choice.name, std::to_string(choice.code));
    return F2ListItem::itemWithName("Default", "0");
}

// Finds the sort in three steps: the cached choice, then the stored preference, then the Modified
// order. A cached "2" gives 2 without a look at the preferences, a stored "abc" gives 0, and no
// stored value at all gives the Modified code.
int F2FileListViewController::sortCode() const {
    if (m_cachedSort) return parseCode(*m_cachedSort).value_or(0);
    const auto context = userContext();
    const auto prefs = context ? context->tarvoPrefManager() : nullptr;
    // Without a user context or a preference manager this is empty, just as when the user has
    // never chosen.
    const auto stored = prefs ? prefs->valueForPrefKey(sortKey()) : std::nullopt;
    if (!stored) return kDefaultSortCode;
    return parseCode(*stored).value_or(0);
}

void F2FileListViewController::setSortItem(const std::shared_ptr<F2ListItem>& item) {
    // An item without a code cannot be stored, so it is ignored and the current sort stays.
    if (!item || !item->code()) return;
    // The cache is set before the preference and does not depend on it, so the choice holds here
    // even when there is no preference manager to store it.
    m_cachedSort = *item->code();
    const auto context = userContext();
    if (const auto prefs = context ? context->tarvoPrefManager() : nullptr) prefs->setValueForKey(sortKey(), *m_cachedSort);
}

void F2FileListViewController::sortButtonPressed() {
    // The chooser is made in viewDidLoad, so before the view has loaded a press does nothing.
    if (!m_sortController) return;
    // The selection is set again before each presentation. Otherwise a choice that was tapped and
    // then cancelled would still look selected the next time.
    m_sortController->setSelectedItem(itemForCode(sortCode()));
    // One navigation controller for the screen's life: the chooser is the root of no other.
    if (!m_sortNavigation) {
        m_sortNavigation = ui::NavigationController::create(m_sortController);
        m_sortNavigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    }
    // A second press while the chooser is already up must not present the same controller again.
    if (m_sortNavigation->presentingViewController()) return;
    presentViewController(m_sortNavigation, true);
}

void F2FileListViewController::sortControllerCancelPressed() {
    if (m_sortNavigation && m_sortNavigation->presentingViewController()) m_sortNavigation->dismissViewController(true);
}

void F2FileListViewController::sortControllerDonePressed() {
    const std::weak_ptr<F2FileListViewController> weak = sharedAs<F2FileListViewController>();
    // Normally the chooser's navigation controller dismisses itself. If it is not being presented,
    // this screen makes the call instead.
    const auto dismisser = m_sortNavigation && m_sortNavigation->presentingViewController()
                               ? std::static_pointer_cast<ui::ViewController>(m_sortNavigation)
                               : std::static_pointer_cast<ui::ViewController>(sharedAs<F2FileListViewController>());
    // The choice is applied once the chooser has gone, so the listing and its spinner start on a
    // visible list. The weak handle covers a screen that is released during the dismissal.
    dismisser->dismissViewController(true, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        // A cleared choice keeps the sort as it was; the listing is asked again all the same.
        if (self->m_sortController && self->m_sortController->selectedItem()) self->setSortItem(self->m_sortController->selectedItem());
        self->requestFileListing();
    });
}

// --- Swipes.

std::optional<bool> F2FileListViewController::tableViewCellWillStartSwiping(F2TableViewCell&) {
    // Swiping is refused in edit mode, where a tap on a row means checking it, and in a read-only
    // list, whose cells get no swipe buttons.
    return !m_readOnlyFileManager && !m_customEditing;
}

// Rebuilds a cell's swipe buttons from what its row supports. It has to run each time a cell is
// handed out, because a reused cell still carries the buttons of its former row. The delete button
// comes first; rename and message are gathered under a second button.
void F2FileListViewController::setSwipeItemsForCell(F2TableViewCell& cell, const ui::IndexPath& indexPath) {
    cell.setDelegate(std::static_pointer_cast<F2TableViewCellDelegate>(sharedAs<F2FileListViewController>()));
    const auto shared = std::static_pointer_cast<F2TableViewCell>(cell.shared_from_this());
    const std::weak_ptr<F2FileListViewController> weak = sharedAs<F2FileListViewController>();
    const std::size_t row = indexPath.row();
    const bool folderRow = indexPath.section() == 0;
    const auto folder = folderRow && m_folderAdapter ? m_folderAdapter->folderAtIndex(row) : nullptr;
    // In documents mode this stays null although the row exists, and the conditions below treat
    // that case on its own.
    const auto file = !folderRow && m_folderAdapter && !m_documents ? m_folderAdapter->fileAtIndex(row) : nullptr;

    F2TableViewCell::SwipeButtons buttons;
    // Folders and files say for themselves whether they can be deleted. With neither adapter at
    // hand, as for a row of the fixed set, the answer is yes, since deletion there acts on the
    // document itself.
    const bool deletable = folder ? folder->supportsDelete() : file ? file->supportsDelete() : true;
    if (deletable) {
        auto remove = F2TableViewCellSwipeButton::swipeButtonWithType(0);
        remove->setParentCell(shared);
        // The cell holds its buttons, so the handler captures the screen weakly and asks the
        // button for its cell when pressed. Capturing the cell strongly would close a cycle.
        remove->selected = [weak](F2TableViewCellSwipeButton& button) {
            const auto parent = button.parentCell();
            if (!parent) return;
            const std::weak_ptr<F2TableViewCell> weakCell = parent;
            // The delete waits until the swipe has closed, as it can reload the table or open a
            // dialog. Screen and cell are both checked again, since either may be gone by then.
            parent->setSwipeState(F2TableViewCell::kSwipeClosed, true, [weak, weakCell] {
                const auto self = weak.lock();
                const auto closed = weakCell.lock();
                if (self && closed) self->didTapDeleteButtonForCell(*closed);
            });
        };
        buttons.push_back(remove);
    }
    std::vector<std::shared_ptr<F2TableViewCellAction>> actions;
    // Rename works on the service's folders and files, so rows of the fixed set do not offer it.
    if (!documentsMode() && (folder ? folder->supportsRename() : file && file->supportsRename())) {
        auto rename = F2TableViewCellAction::action();
        rename->title = "Rename";
        rename->block = [weak](F2TableViewCellSwipeButton& button) {
            const auto self = weak.lock();
            const auto parent = button.parentCell();
            if (self && parent) self->didTapRenameButtonForCell(*parent);
        };
        actions.push_back(rename);
    }
    const auto context = userContext();
    // A handed-in document can be mailed without asking, while a listed file must say that it
    // supports it. Folders are excluded in the condition below, as is a user without an upload
    // service.
    const bool mailable = m_documents ? true : file && file->supportsCompose();
    if (context && context->fileUploadService() && !folderRow && mailable) {
        auto compose = F2TableViewCellAction::action();
        compose->title = "MSG";
        compose->block = [weak](F2TableViewCellSwipeButton& button) {
            const auto self = weak.lock();
            const auto parent = button.parentCell();
            if (self && parent) self->didTapComposeButtonForCell(*parent);
        };
        actions.push_back(compose);
    }
    // The button is added only if one is returned for the gathered actions.
    if (auto more = F2TableViewCellSwipeButton::swipeButtonWithActions(actions)) {
        more->setParentCell(shared);
        buttons.push_back(more);
    }
    cell.setRightSwipeButtonItems(std::move(buttons));
}

// Deletes the row behind a cell. In documents mode the row is looked up by the cell's present
// position and handled at once; otherwise the cell's type selects the folder or the file dialog,
// which is first told which item it works on and inside which folder.
void F2FileListViewController::didTapDeleteButtonForCell(F2TableViewCell& cell) {
    if (m_documents) {
        const auto path = m_tableView ? m_tableView->indexPathForCell(cell) : std::nullopt;
        if (path && path->row() < m_documents->size()) {
            // Keeps its own shared pointer. deleteDocument erases the entry from m_documents, and
            // a reference into that vector would change while std::remove is moving elements.
            const auto document = (*m_documents)[path->row()];
            // A finished document is deleted and leaves the list. One that is not complete is only
            // taken out of the download queue, so its row stays.
            if (document && document->complete) {
                deleteDocument(document);
            } else if (document) {
                m_fileManager->dequeueDocument(document);
            }
        }
        // The reload runs even when the cell no longer has a position, which brings the table back
        // in line with the list.
        if (m_tableView) m_tableView->reloadData();
        return;
    }
    if (const auto* folderCell = dynamic_cast<F2FileFolderCell*>(&cell)) {
        if (!folderCell->adapter()) return;
        folderUpdateDialog()->updateAdapter(folderCell->adapter(), m_folderAdapter);
        folderUpdateDialog()->deleteFolder();
    } else if (const auto* fileCell = dynamic_cast<F2FileManagerCell*>(&cell)) {
        // A file cell can also hold a document adapter, as in documents mode. The dialog needs the
        // file kind, so other kinds are ignored.
        const auto file = std::dynamic_pointer_cast<F2FileFileAdapter>(fileCell->document());
        if (!file) return;
        fileUpdateDialog()->updateAdapter(file, m_folderAdapter);
        fileUpdateDialog()->deleteFile();
    }
}

void F2FileListViewController::didTapRenameButtonForCell(F2TableViewCell& cell) {
    if (const auto* fileCell = dynamic_cast<F2FileManagerCell*>(&cell)) {
        const auto file = std::dynamic_pointer_cast<F2FileFileAdapter>(fileCell->document());
        if (!file) return;
        // The dialog is shared by all rows of this screen, so its target must be set before each
        // action; otherwise it would act on the item of the previous one.
        fileUpdateDialog()->updateAdapter(file, m_folderAdapter);
        fileUpdateDialog()->renameFile();
    } else if (const auto* folderCell = dynamic_cast<F2FileFolderCell*>(&cell)) {
        if (!folderCell->adapter()) return;
        folderUpdateDialog()->updateAdapter(folderCell->adapter(), m_folderAdapter);
        folderUpdateDialog()->renameFolder();
    }
}

// Opens a new message with the row's file attached. It refers to the file through its adapter, so
// the file need not have been downloaded first. Without an app stack around this screen nothing
// happens.
void F2FileListViewController::didTapComposeButtonForCell(F2TableViewCell& cell) {
    const auto* fileCell = dynamic_cast<F2FileManagerCell*>(&cell);
    if (!fileCell || !fileCell->document()) return;
    const auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ui::ViewController>(sharedAs<F2FileListViewController>()));
    if (!stack) return;
    stack->performSegue(F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(
                            nullptr, std::nullopt, std::nullopt, nullptr, "", false, std::nullopt,
                            {F2MessageFileAttachment::fromFileDocument(*fileCell->document())}),
                        true);
}

// Created on first use and then kept. It cannot be made in the constructor, where no shared
// pointer to this screen exists yet.
const std::shared_ptr<F2FileUpdateDialog>& F2FileListViewController::fileUpdateDialog() {
    if (!m_fileUpdateDialog)
        m_fileUpdateDialog =
            std::make_shared<F2FileUpdateDialog>(std::static_pointer_cast<F2FileUpdateDelegate>(sharedAs<F2FileListViewController>()), m_fileManager);
    return m_fileUpdateDialog;
}

// Builds the table, the spinner, the two message labels, the sort chooser and the edit controls.
// The spinner and labels are added after the table and so lie above it. No listing is requested
// here; viewWillAppear does that.
void F2FileListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    m_tableView = F2TableView::create(bounds, ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2FileListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2FileListViewController>()));
    view()->addSubview(m_tableView);

    m_statusActivityIndicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    const auto size = m_statusActivityIndicator->frame().size;
    // The horizontal position is half of the free width, rounded to a pixel: a spinner 37 wide in
    // a view 320 wide gives 141.5, which stays so at scale 2 and becomes 142 at scale 1.
    m_statusActivityIndicator->setFrame({{listRoundToPixel((bounds.size.width - size.width) / 2), listRoundToPixel(bounds.size.height / 2)}, size});
    m_statusActivityIndicator->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                                                   ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    m_statusActivityIndicator->setHidesWhenStopped(true);
    view()->addSubview(m_statusActivityIndicator);
    m_cloudLoadErrorLabel = stateLabel(bounds, "Unable to load from File Manager");
    m_emptyFolderLabel = stateLabel(bounds, "Empty Folder");
    view()->addSubview(m_cloudLoadErrorLabel);
    view()->addSubview(m_emptyFolderLabel);

    m_sortController = F2ItemSelectionViewController::create();
    m_sortController->setTitle("Sort");
    m_sortController->setItems(makeSortItems());
    const std::weak_ptr<F2FileListViewController> weak = sharedAs<F2FileListViewController>();
    m_sortController->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->sortControllerDonePressed();
    }));
    m_sortController->navigationItem()->setLeftBarButtonItem(
        ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem&) {
            if (const auto self = weak.lock()) self->sortControllerCancelPressed();
        }));
    // The edit controls come first because they create the toolbar, the buttons and the Edit item
    // that later calls depend on. The toolbar items set next lack upload and new folder, which
    // need a listing.
    setupEditControls();
    updateToolbarItems();
}

// --- Edit mode.

std::shared_ptr<ui::BarButtonItem> F2FileListViewController::buttonItemWithTitle(const std::string& title, const std::string& background,
                                                                                const std::string& pressed, ui::EdgeInsets insets,
                                                                                void (F2FileListViewController::*action)()) {
    // Either image may be missing; the button is then made without that background instead of
    // failing on a null image.
    const auto normal = ui::Image::named(background);
    const auto down = ui::Image::named(pressed);
    auto item = UIBarButtonItemF2Theme::F2barButtonItemWithTitle(title, {105, 28}, nullptr, normal ? normal->stretchable(insets) : nullptr,
                                                                 down ? down->stretchable(insets) : nullptr);
    const std::weak_ptr<F2FileListViewController> weak = sharedAs<F2FileListViewController>();
    // The tap is attached to the button inside the bar item, and the member function passed in is
    // called on the screen if it still exists.
    if (const auto button = UIBarButtonItemF2Theme::F2insideButton(*item))
        button->addAction(ui::ControlEvents::TouchUpInside, [weak, action](ui::Control&, const ui::Event*) {
            if (const auto self = weak.lock()) ((*self).*action)();
        });
    return item;
}

// Creates the controls of edit mode once. The select and clear items take turns in the same
// toolbar place, see setSelectionItem, while the delete item stays next to them.
void F2FileListViewController::setupEditControls() {
    m_deleteItem = buttonItemWithTitle("Delete", "global_delete_red_btn_normal_6_1_6", "global_delete_red_btn_pressed_6_1_6", {17, 6, 17, 6},
                                       &F2FileListViewController::deleteButtonPressed);
    if (const auto button = UIBarButtonItemF2Theme::F2insideButton(*m_deleteItem))
        button->setTitleColor(ui::Color::white(1, 0.33), ui::ControlState::Normal);
    m_selectItem = buttonItemWithTitle("Select All", "msg_btn_star_normal_4_1_4", "msg_btn_star_pressed_4_1_4", {0, 4, 0, 4},
                                       &F2FileListViewController::selectButtonPressed);
    m_clearItem = buttonItemWithTitle("Clear All", "msg_btn_star_normal_4_1_4", "msg_btn_star_pressed_4_1_4", {0, 4, 0, 4},
                                      &F2FileListViewController::clearButtonPressed);
    m_toolbar = ui::Toolbar::create({{0, 0}, {320, 40}});
    m_toolbar->setBarStyle(ui::BarStyle::Black);
    m_toolbar->setTranslucent(true);
    m_toolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleWidth |
                                   ui::AutoresizingMask::FlexibleRightMargin | ui::AutoresizingMask::FlexibleTopMargin);
    const std::weak_ptr<F2FileListViewController> weak = sharedAs<F2FileListViewController>();
    m_doneButton = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Done, [weak](ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->doneButtonPressed();
    });
    m_editButton = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Edit, [weak](ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->editButtonPressed();
    });
    // Editing covers the fixed set alone, so a folder listing gets no Edit button, and a read-only
    // list keeps its right side free for Cancel.
    if (documentsMode() && !m_readOnlyFileManager) navigationItem()->setRightBarButtonItem(m_editButton);
}

bool F2FileListViewController::hasItemsToEdit() const { return m_documents && !m_documents->empty(); }

void F2FileListViewController::updateEditButtonVisibility() {
    if (m_editButton) m_editButton->setEnabled(hasItemsToEdit());
}

// Puts the screen back into its plain state before it appears: toolbar gone, no edit mode, nothing
// checked. The toolbar is removed without animation because the list is not yet visible.
void F2FileListViewController::configureEditing() {
    hideToolbarAnimated(false);
    setCustomEditing(false);
    m_selectedItems.clear();
    m_selectedItems.reserve(20);
    configureDeleteButtonForCount(0);
    updateEditButtonVisibility();
}

// Shows the number of checked rows on the delete button and enables it only when there is one: 0
// gives "Delete", disabled, and 3 gives "Delete (3)", enabled. The inner button and the bar item
// are switched together so that they cannot disagree.
void F2FileListViewController::configureDeleteButtonForCount(long count) {
    if (!m_deleteItem) return;
    const auto button = UIBarButtonItemF2Theme::F2insideButton(*m_deleteItem);
    if (!button) return;
    button->setTitle(count <= 0 ? std::string("Delete") : "Delete (" + std::to_string(count) + ")", ui::ControlState::Normal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    button->setTitleColor(ui::Color::white(0.7, 0.7), ui::ControlState::Disabled);
    button->setEnabled(count > 0);
    m_deleteItem->setEnabled(count > 0);
}

void F2FileListViewController::setCustomEditing(bool editing) {
    // Set first, because cellForRow reads the flag and rows scrolled in later must match the
    // visible ones.
    m_customEditing = editing;
    if (editing) navigationItem()->setRightBarButtonItem(m_doneButton);
    else if (documentsMode() && !m_readOnlyFileManager) navigationItem()->setRightBarButtonItem(m_editButton);
    if (!m_tableView) return;
    // Cells on screen are changed in place, which lets them animate. Cells handed out later get
    // the same state in cellForRow.
    for (const auto& cell : m_tableView->visibleCells())
        if (const auto file = std::dynamic_pointer_cast<F2FileManagerCell>(cell)) file->setCustomEditing(editing, true);
}

// Enters edit mode from a known state. An open swipe is closed first, as it has no place among
// checkable rows; the toolbar gets its items before it is shown; and earlier checks are cleared
// before the cells switch over.
void F2FileListViewController::editButtonPressed() {
    if (m_tableView) F2TableViewCell::closeSwipeActions(*m_tableView);
    setSelectionItem(m_selectItem);
    showToolbarAnimated(true);
    deselectAll();
    setCustomEditing(true);
}

// Leaves edit mode without deleting. The checked items themselves stay in m_selectedItems until
// the next editButtonPressed or configureEditing clears them.
void F2FileListViewController::doneButtonPressed() {
    hideToolbarAnimated(true);
    setCustomEditing(false);
    configureDeleteButtonForCount(0);
}

void F2FileListViewController::viewWillDisappear(bool animated) {
    // Edit mode ends while the screen is still in place. On the phone the edit toolbar lies inside
    // the stack item's own bar, and it would otherwise stay there over the next screen.
    if (m_customEditing) doneButtonPressed();
    F2ViewController::viewWillDisappear(animated);
}

void F2FileListViewController::selectButtonPressed() {
    selectAll();
    setSelectionItem(m_clearItem);
}

void F2FileListViewController::clearButtonPressed() {
    deselectAll();
    setSelectionItem(m_selectItem);
}

void F2FileListViewController::setSelectionItem(const std::shared_ptr<ui::BarButtonItem>& item) {
    // Replaces all items at once. The flexible space at the end pushes the two buttons to the
    // left.
    if (m_toolbar) m_toolbar->setItems({item, m_deleteItem, ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace, {})}, false);
}

void F2FileListViewController::selectAll() {
    // Copies the shared pointers, so the checks refer to the same document objects as the rows,
    // which is what the lookup in cellForRow compares.
    if (m_documents) m_selectedItems = *m_documents;
    if (m_tableView) m_tableView->reloadData();
    configureDeleteButtonForCount(static_cast<long>(m_selectedItems.size()));
}

void F2FileListViewController::deselectAll() {
    m_selectedItems.clear();
    if (m_tableView) m_tableView->reloadData();
    configureDeleteButtonForCount(0);
}

// Removes a document from the file manager and from the list shown. The table is not reloaded
// here, so the caller has to do it before the table asks for the removed row again.
void F2FileListViewController::deleteDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    if (!document || !m_documents) return;
    m_fileManager->deleteDocument(document);
    m_documents->erase(std::remove(m_documents->begin(), m_documents->end(), document), m_documents->end());
}

void F2FileListViewController::deleteSelectedItems() {
    // Works on a copy, so the loop stays valid if m_selectedItems changes while documents are
    // being deleted.
    const auto checked = m_selectedItems;
    for (const auto& document : checked) deleteDocument(document);
    // Clears the checks, which now point at deleted documents, and also reloads the table for the
    // shortened list.
    deselectAll();
}

void F2FileListViewController::deleteButtonPressed() {
    deleteSelectedItems();
    configureDeleteButtonForCount(0);
}

// Shows the edit toolbar in one of two ways. On the phone it is laid into the stack item's bar and
// slides up over its buttons. Elsewhere, or when there is no such bar, it is placed behind the top
// of the table, and the table moves down to uncover it.
void F2FileListViewController::showToolbarAnimated(bool animated) {
    if (!m_toolbar || !m_tableView) return;
    const double height = m_toolbar->frame().size.height;
    const auto bounds = view()->bounds();
    const bool phone = platform::Device::current().idiom() == platform::Device::Idiom::Phone;
    const auto item = stackItem();
    const auto bar = phone && item ? std::dynamic_pointer_cast<ui::View>(item->toolbar()) : nullptr;
    std::function<void()> change;
    if (bar) {
        // Starts below the bar's visible part, at y 40 for a toolbar 40 high; the change then
        // brings it to y 0.
        m_toolbar->setFrame({{0, height}, {m_tableView->frame().size.width, bar->bounds().size.height}});
        bar->addSubview(m_toolbar);
        change = [toolbar = m_toolbar] {
            auto frame = toolbar->frame();
            frame.origin.y = 0;
            toolbar->setFrame(frame);
        };
    } else {
        m_toolbar->setFrame({{0, 0}, {bounds.size.width, height}});
        view()->insertSubviewBelow(m_toolbar, m_tableView.get());
        change = [table = m_tableView, bounds, height] {
            // The table gives up at its top the height the toolbar needs: in a view 480 high with
            // a toolbar of 40, it starts at y 40 and is 440 high.
            table->setFrame({{0, height}, {bounds.size.width, bounds.size.height - height}});
        };
    }
    if (animated) ui::View::animate(0.2, 0, ui::ViewAnimationOptions::CurveLinear | ui::ViewAnimationOptions::BeginFromCurrentState, change);
    else change();
}

void F2FileListViewController::hideToolbarAnimated(bool animated) {
    // Runs before the early return, so the Edit button follows the list's content even when there
    // is no toolbar to hide.
    updateEditButtonVisibility();
    if (!m_toolbar || !m_tableView) return;
    const auto bounds = view()->bounds();
    // The way the toolbar was shown is read from its present parent, so hiding undoes the right
    // variant without a separate flag. A toolbar that is not on screen counts as not in the bar,
    // and then the table simply gets its full size.
    const bool inBar = m_toolbar->superview() && m_toolbar->superview() != view();
    const std::function<void()> change = [table = m_tableView, toolbar = m_toolbar, bounds, inBar] {
        if (inBar) {
            auto frame = toolbar->frame();
            frame.origin.y = frame.size.height;
            toolbar->setFrame(frame);
        } else {
            table->setFrame({{0, 0}, bounds.size});
        }
    };
    if (!animated) {
        change();
        // The toolbar leaves its parent only after the change, here directly and in the animated
        // case in the completion block, so it stays visible while it slides away.
        m_toolbar->removeFromSuperview();
        return;
    }
    const std::weak_ptr<ui::Toolbar> toolbar = m_toolbar;
    ui::View::animate(0.2, 0, ui::ViewAnimationOptions::CurveLinear | ui::ViewAnimationOptions::BeginFromCurrentState, change,
                      [toolbar](bool) {
                          if (const auto bar = toolbar.lock()) bar->removeFromSuperview();
                      });
}

// --- Toolbar and uploads.

// The folder shown: a listing that unwrapped a folder the service wrapped is that inner folder,
// not the one the screen asked for.
std::optional<std::string> F2FileListViewController::listedFolderId() const {
    // Before the first answer there is no adapter, and the id the screen was opened with is used.
    return m_folderAdapter ? m_folderAdapter->folderId() : m_folderId;
}

const std::shared_ptr<const F2FileUploadDestination>& F2FileListViewController::uploadDestination() {
    // Made on first use and kept from then on. In updateToolbarItems this happens only once a
    // listing is present, so the id is that of the folder listed and not merely the one requested.
    // A folder without an id gives an empty string.
    if (!m_uploadDestination) m_uploadDestination = F2FileUploadDestination::destinationWithFolderId(listedFolderId().value_or(""));
    return m_uploadDestination;
}

// Rebuilds the whole toolbar from the present state. It runs when the view loads and again after
// each listing, because the folder's rights to upload and to add folders are known only from the
// answer.
void F2FileListViewController::updateToolbarItems() {
    F2AppStackItem::BarItems items;
    const auto context = userContext();
    const bool phone = platform::Device::current().idiom() == platform::Device::Idiom::Phone;
    std::weak_ptr<F2FileListViewController> weak = sharedAs<F2FileListViewController>();
    // Sorting is offered where both folder id and type are known, which leaves out the root and
    // the fixed set.
    if (m_folderId && m_folderType) {
        items.push_back(ui::BarButtonItem::createWithCustomView(F2ActionItemF2Toolbar::sortItemTarget(weak, [weak](ui::Control&, const ui::Event*) {
            if (const auto self = weak.lock()) self->sortButtonPressed();
        })));
    }
    // On the phone a read-only list serves to choose a file, so it gets a Cancel button that
    // reports to the delegate, and no upload or new folder button.
    if (m_readOnlyFileManager && phone) {
        navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem&) {
            const auto self = weak.lock();
            const auto delegate = self ? self->m_delegate.lock() : nullptr;
            if (delegate) delegate->fileListViewControllerDidCancel(*self);
        }));
    } else {
        const auto service = context ? context->fileUploadService() : nullptr;
        if (service && !documentsMode() && m_folderAdapter && m_folderAdapter->supportsUpload()) {
            // Each rebuild makes a new picker that replaces the former one. The screen owns it and
            // the button refers to it weakly, so a button left from an earlier toolbar does
            // nothing once its picker is gone.
            m_uploadPicker = F2FileUploadPicker::uploadPickerWithUserContext(context);
            const std::string name = m_folderName.value_or("");
            m_uploadPicker->setTitle(name.empty() ? "Upload to File Manager" : "Upload to " + name);
            // The limit comes from the upload service's settings; without settings 0 is passed.
            m_uploadPicker->setMaxSize(service->settings() ? service->settings()->maxSize() : 0);
            const auto self = sharedAs<F2FileListViewController>();
            // The same object is passed in two roles: it receives the picked documents and it is
            // the screen from which the picker presents.
            m_uploadPicker->setDelegate(std::static_pointer_cast<F2FileUploadPickerDelegate>(self),
                                        std::static_pointer_cast<ui::ViewController>(self));
            m_uploadPicker->setLink(uploadDestination());
            std::weak_ptr<F2FileUploadPicker> picker = m_uploadPicker;
            items.push_back(ui::BarButtonItem::createWithCustomView(
                F2ActionItemF2Toolbar::fileUploadTarget(picker, [picker](ui::Control& sender, const ui::Event*) {
                    if (const auto strong = picker.lock()) strong->present(sender.shared_from_this());
                })));
        }
        // Adding folders is decided apart from uploading, so either button can appear without the
        // other.
        if (m_folderAdapter && m_folderAdapter->supportsFolderAdd()) {
            items.push_back(ui::BarButtonItem::createWithCustomView(
                F2ActionItemF2Toolbar::newFolderItemTarget(weak, [weak](ui::Control&, const ui::Event*) {
                    if (const auto self = weak.lock()) self->addFolderButtonPressed();
                })));
        }
    }
    // Set even when the list is empty, so that buttons from an earlier state disappear.
    if (const auto item = stackItem()) item->setToolbarItems(std::move(items));
}

void F2FileListViewController::fileUploadPickerDidPickDocuments(const std::vector<F2FileUploadPickerDelegate::Picked>& documents) {
    KXLOG_DEBUG(KXConsoleCategory::FILE, "F2FileListViewController fileUploadPicker:didPickDocuments: %zu", documents.size());
    // Entries without an upload are skipped. The others each get their own uploader, so one
    // failing does not hold up the rest.
    for (const auto& picked : documents)
        if (picked.upload) startUploadDocument(picked.upload);
}

void F2FileListViewController::startUploadDocument(const std::shared_ptr<F2FileUploadDocument>& document) {
    auto folder = listedFolderId();
    // An empty id is passed on as no folder at all, the same form the root screen uses.
    if (folder && folder->empty()) folder.reset();
    // The uploader is not stored here, because the document keeps it alive until it has finished.
    // This screen is its delegate and lists the folder again on success.
    F2FileUploader::create(userContext(), document, folder,
                           std::static_pointer_cast<F2FileUploaderDelegate>(sharedAs<F2FileListViewController>()))
        ->start();
}

const std::shared_ptr<F2FolderUpdateDialog>& F2FileListViewController::folderUpdateDialog() {
    if (!m_folderUpdateDialog)
        m_folderUpdateDialog = std::make_shared<F2FolderUpdateDialog>(std::static_pointer_cast<F2FolderUpdateDelegate>(sharedAs<F2FileListViewController>()));
    return m_folderUpdateDialog;
}

void F2FileListViewController::addFolderButtonPressed() {
    if (!m_folderAdapter) return;
    // The shown folder is passed both as the item and as its surrounding folder, since the new
    // folder is to be created inside it. For delete and rename the first argument is the row's
    // folder instead.
    folderUpdateDialog()->updateAdapter(m_folderAdapter, m_folderAdapter);
    folderUpdateDialog()->addFolder();
}

void F2FileListViewController::fileUploaderSuccessForDocument(F2FileUploadDocument&) { requestFileListing(); }

// Runs on each return to the screen too, so changes made in a subfolder or a viewer show up. Edit
// mode is reset before the request, and only for a fixed set that has entries and may be changed.
void F2FileListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (hasItemsToEdit() && !m_readOnlyFileManager) configureEditing();
    requestFileListing();
}

// The fixed set is just drawn again from memory, while a folder is requested anew. In both cases
// the refresh is reported complete at once; progress of the request is shown by the spinner.
void F2FileListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    if (documentsMode()) {
        if (m_tableView) m_tableView->reloadData();
    } else {
        requestFileListing();
    }
    refreshCompleted();
}

void F2FileListViewController::requestFileListing() {
    // A fixed set has no folder to ask for, so callers need not check the mode themselves.
    if (documentsMode()) return;
    // Asks with the id and type the screen was opened with, not with those of an unwrapped inner
    // folder, so a repeat request gets the same wrapped answer. The special flag is carried over
    // from the last listing and is false for the first one.
    F2FileRequest::fileListRequestWithDelegate(std::weak_ptr<F2FileListRequestDelegate>(sharedAs<F2FileListViewController>()), m_folderId,
                                               m_folderType, m_folderAdapter ? m_folderAdapter->special() : false);
    showLoadingIndicator();
}

// This and the next three methods each set the spinner and both labels together, so that at most
// one of the three is visible. The null checks allow calls before the view has loaded.
void F2FileListViewController::showLoadingIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->startAnimating();
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(true);
    if (m_emptyFolderLabel) m_emptyFolderLabel->setHidden(true);
}

// Used when rows are on screen: spinner and both messages go.
void F2FileListViewController::hideLoadingIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->stopAnimating();
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(true);
    if (m_emptyFolderLabel) m_emptyFolderLabel->setHidden(true);
}

void F2FileListViewController::showErrorIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->stopAnimating();
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(false);
    if (m_emptyFolderLabel) m_emptyFolderLabel->setHidden(true);
}

// For a listing that was answered but holds neither folders nor files, as opposed to one that
// failed.
void F2FileListViewController::showEmptyIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->stopAnimating();
    if (m_emptyFolderLabel) m_emptyFolderLabel->setHidden(false);
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(true);
}

void F2FileListViewController::fileListRequestResponse(const std::shared_ptr<F2FileFolderAdapter>& folder, bool) {
    if (!folder) return;
    // The order is applied here, on the device, with the sort that holds now. A change made while
    // the request was under way is therefore already respected.
    auto shown = folder->folderAdapterBySort(sortCode());
    // The read-only form is derived from the sorted one, so it has to come second.
    if (m_readOnlyFileManager && shown) shown = shown->folderAdapterByReadOnly();
    hideLoadingIndicator();
    // Row counts, cells and toolbar are all read from this adapter, so it is replaced before the
    // reload and the toolbar update below.
    m_folderAdapter = shown;
    if (!m_folderAdapter || (m_folderAdapter->folderCount() == 0 && m_folderAdapter->fileCount() == 0)) showEmptyIndicator();
    if (m_tableView) m_tableView->reloadData();
    updateToolbarItems();
}

void F2FileListViewController::fileListRequestError(const platform::Error&) {
    // A listing already shown stays as it was, without the spinner of the refresh that failed.
    if (!m_folderAdapter) showErrorIndicator();
    else hideLoadingIndicator();
}

void F2FileListViewController::researchDownloadDeleted(const std::string&) {
    // A deleted download changes how its row looks, not which rows exist, so drawing the rows
    // again is enough and no request is sent.
    if (m_tableView) m_tableView->reloadData();
}

// Supplies both the row count of section 1 and the test for its header, so the two agree. Before
// the first listing it is 0.
std::size_t F2FileListViewController::fileCount() const {
    if (m_documents) return m_documents->size();
    return m_folderAdapter ? m_folderAdapter->fileCount() : 0;
}

// Turns a file row into the document object that downloads and the viewer work with. In documents
// mode that is the list entry itself, so pointers can be compared with m_selectedItems. For a
// listed file it is looked up by id or created. A row past the end of the fixed set gives null.
std::shared_ptr<KXAResearchDocument> F2FileListViewController::getDocumentForRow(std::size_t row) const {
    if (m_documents) return row < m_documents->size() ? (*m_documents)[row] : nullptr;
    const auto file = m_folderAdapter ? m_folderAdapter->fileAtIndex(row) : nullptr;
    if (!file) return nullptr;
    // An existing document is preferred, because it carries the download state; a fresh one would
    // look as if it had never been queued.
    if (auto found = m_fileManager->findDocumentForID(file->documentId())) return found;
    return m_fileManager->createDocumentForFileDocumentId(file->documentId(), file->descriptor().value_or(""), file->displayName());
}

// Starts a download where one is needed: a failed document is retried and one without a queue time
// is queued. One that has been queued and has not failed is left alone, so repeated taps do not
// queue it twice.
void F2FileListViewController::queueOrRetry(const std::shared_ptr<KXAResearchDocument>& document) const {
    if (!document) return;
    if (document->failed) m_fileManager->retryFailedDocument(document);
    else if (!document->queueTime) m_fileManager->queueDocument(document);
}

void F2FileListViewController::pushDocumentViewControllerWithDocument(const std::shared_ptr<KXAResearchDocument>& document) {
    const auto self = sharedAs<F2FileListViewController>();
    // This screen is passed as observer of the document and also as the place to push from if
    // there is no app stack. keepsAppStack keeps its default of false, as deletions from the
    // uploads list do not concern this viewer.
    F2FileDocumentViewerSupport::pushDocumentViewer(userContext(), document, std::static_pointer_cast<KXAResearchDocumentObserver>(self),
                                                    F2ViewControllerAppStack::appStack(std::static_pointer_cast<ui::ViewController>(self)),
                                                    std::static_pointer_cast<ui::ViewController>(self));
}

std::size_t F2FileListViewController::numberOfSections(ui::TableView&) { return 2; }

std::size_t F2FileListViewController::numberOfRows(ui::TableView&, std::size_t section) {
    // Before the first listing, and in documents mode, the folder section is empty but still
    // exists, so section 1 means files in both modes.
    if (section == 0) return documentsMode() || !m_folderAdapter ? 0 : m_folderAdapter->folderCount();
    if (section == 1) return fileCount();
    return 0;
}

// Fills a reused or new cell for its row. Whatever depends on the row is set on each call, because
// a reused cell still holds the values of another row; what stays the same, such as the arrow or
// the file manager, is set only on creation.
std::shared_ptr<ui::TableViewCell> F2FileListViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        auto cell = std::dynamic_pointer_cast<F2FileFolderCell>(tableView.dequeueReusableCell(kFolderCell));
        if (!cell) {
            cell = F2FileFolderCell::create(kFolderCell);
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        cell->setAdapter(m_folderAdapter ? m_folderAdapter->folderAtIndex(indexPath.row()) : nullptr);
        if (!m_readOnlyFileManager) setSwipeItemsForCell(*cell, indexPath);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(tableView.dequeueReusableCell(kFileCell));
    if (!cell) {
        cell = F2FileManagerCell::create(kFileCell);
        cell->setFileManager(m_fileManager);
    }
    cell->setIsNew(true);
    if (m_documents) {
        // The bounds check covers a table that asks for a row just after the list became shorter;
        // the cell is then left without a document.
        cell->setDocument(indexPath.row() < m_documents->size() ? std::make_shared<F2FileDocumentAdapter>((*m_documents)[indexPath.row()])
                                                                : nullptr);
        cell->setCustomEditing(m_customEditing, true);
        if (m_customEditing && indexPath.row() < m_documents->size())
            cell->setEditChecked(std::find(m_selectedItems.begin(), m_selectedItems.end(), (*m_documents)[indexPath.row()]) != m_selectedItems.end());
    } else {
        cell->setDocument(m_folderAdapter ? m_folderAdapter->fileAtIndex(indexPath.row()) : nullptr);
    }
    cell->setClickDelegate(std::static_pointer_cast<F2FileManagerClickDelegate>(sharedAs<F2FileListViewController>()));
    // Needs the cell's row and the current adapter, and so comes after the content has been set.
    if (!m_readOnlyFileManager) setSwipeItemsForCell(*cell, indexPath);
    return cell;
}

std::optional<std::string> F2FileListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    // A section without rows gets no title, so an empty folder does not show headers behind its
    // message.
    if (section == 0 && !documentsMode() && m_folderAdapter && m_folderAdapter->folderCount() > 0) return std::string("Folders");
    if (section == 1 && fileCount() > 0) return std::string("Files");
    return std::nullopt;
}

std::optional<double> F2FileListViewController::heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    return indexPath.section() == 1 ? F2FileManagerCell::kRowHeight : tableView.rowHeight();
}

std::optional<ui::IndexPath> F2FileListViewController::willSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // If this tap closed an open swipe, it is used up by that and does not open the row as well.
    if (F2TableViewCell::closeSwipeActions(tableView)) return std::nullopt;
    return indexPath;
}

// Handles a tap in one of four ways: a folder opens a new list, a file in edit mode is checked or
// unchecked, a file in a read-only list is reported to the delegate, and any other file is opened
// in the viewer. Afterwards the highlight is removed and the list refreshed.
void F2FileListViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        const auto folder = m_folderAdapter ? m_folderAdapter->folderAtIndex(indexPath.row()) : nullptr;
        if (folder) {
            // The new list inherits the delegate and the read-only setting, so choosing a file or
            // cancelling reaches the same receiver at any depth. Missing names, ids and types
            // become empty strings.
            auto list = createWithFolder(userContext(), m_delegate, folder->name().value_or(""), folder->folderId().value_or(""),
                                         folder->type().value_or(""), m_readOnlyFileManager);
            if (const auto navigation = navigationController()) navigation->pushViewController(list, true);
        }
    } else if (indexPath.section() == 1 && m_customEditing) {
        const auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(tableView.cellForRow(indexPath));
        const auto document = getDocumentForRow(indexPath.row());
        if (cell && document) {
            // The cell flips first and m_selectedItems then follows its new state. Both branches
            // check whether the document is already in the list, so it cannot be entered twice or
            // removed when absent.
            cell->toggleEditChecked();
            const auto found = std::find(m_selectedItems.begin(), m_selectedItems.end(), document);
            if (cell->editChecked() && found == m_selectedItems.end()) m_selectedItems.push_back(document);
            else if (!cell->editChecked() && found != m_selectedItems.end()) m_selectedItems.erase(found);
            configureDeleteButtonForCount(static_cast<long>(m_selectedItems.size()));
        }
    } else if (indexPath.section() == 1) {
        if (const auto document = getDocumentForRow(indexPath.row())) {
            // The download starts before the file is reported or opened, so that the receiver gets
            // a document already on its way.
            queueOrRetry(document);
            if (m_readOnlyFileManager) {
                if (auto delegate = m_delegate.lock())
                    delegate->fileListViewControllerDidSelectDocuments(*this, {std::make_shared<F2FileDocumentAdapter>(document)});
            } else {
                pushDocumentViewControllerWithDocument(document);
            }
        }
    }
    tableView.deselectRow(indexPath, true);
    // In documents mode this reloads the rows, which then take their check marks from
    // m_selectedItems; in folder mode it sends a new request.
    refresh(false);
}

// Cancels the row's download. The document is only looked up and not created, because one the file
// manager does not know has nothing queued.
void F2FileListViewController::downloadCellButtonPressed(F2FileManagerCell& cell) {
    if (cell.document())
        if (const auto document = m_fileManager->findDocumentForID(cell.document()->documentId())) m_fileManager->dequeueDocument(document);
    refresh(false);
}

void F2FileListViewController::downloadCellIconPressed(F2FileManagerCell& cell) {
    // The row is taken from the cell's present position in the table, since cells are reused and
    // keep no row of their own. A cell that has scrolled away gives no position, and nothing is
    // queued.
    if (const auto path = m_tableView ? m_tableView->indexPathForCell(cell) : std::nullopt) queueOrRetry(getDocumentForRow(path->row()));
    refresh(false);
}
