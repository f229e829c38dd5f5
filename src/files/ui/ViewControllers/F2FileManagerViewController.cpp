/*
 * Shows the file manager screen as one or two lists, cloud and device, with only the current
 * mode's handler driven by the screen's appear, disappear and refresh events. create() builds the
 * handlers and the upload picker, viewDidLoad() gives each handler its table, and setCurrentMode()
 * then makes one list current and swaps them later. Documents from the picker and files given by
 * URL both end in startUploadDocument(), whose uploader reports back to this screen, which passes
 * the news to the current handler. The handlers in turn use the screen as their delegate for
 * indicators, user context and navigation.
 */
#include "src/files/ui/ViewControllers/F2FileManagerViewController.h"

#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/files/F2FileManager.h"
#include "src/files/ui/Utils/F2FileUploader.h"
#include "src/files/ui/ViewControllers/F2FileUploadPicker.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/upload/F2FileUploadServiceSettings.h"
#include "src/files/ui/ViewControllers/F2FileManagerCloudTableHandler.h"
#include "src/files/ui/ViewControllers/F2FileManagerOfflineTableHandler.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadService.h"

namespace ui = platform::ui;

namespace {

constexpr double kModeControlHeight = 30;

// Rounds to the nearest device pixel so that centred views stay sharp. At scale 2, 10.3 becomes
// 20.6, then 21, then 10.5. A scale of zero or less falls back to whole points.
double roundToPixel(double value) {
    const double scale = ui::Screen::main().scale();
    return scale > 0 ? std::round(value * scale) / scale : std::round(value);
}

}  // namespace

// Use this rather than the constructor: the handlers need a weak pointer to the screen and the
// picker needs a shared one, and neither exists until a shared_ptr owns the object.
std::shared_ptr<F2FileManagerViewController> F2FileManagerViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 bool cloudViewEnabled) {
    auto screen = std::make_shared<F2FileManagerViewController>(userContext, cloudViewEnabled);
    const std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate = screen;
    // Without the cloud view this handler stays null, and later code takes that as the sign that
    // there is no cloud list.
    if (cloudViewEnabled) screen->m_cloudTableHandler = F2FileManagerCloudTableHandler::create(delegate, screen->m_fileManager);
    screen->m_offlineTableHandler = F2FileManagerOfflineTableHandler::create(delegate, screen->m_fileManager);
    // Upload changes reach the cloud handler directly from the service as well as through this
    // screen. The destructor removes this observer.
    if (const auto service = screen->uploadService(); service && screen->m_cloudTableHandler)
        service->observers()->addObserver(screen->m_cloudTableHandler);
    screen->makeUploadPicker();
    return screen;
}

F2FileManagerViewController::F2FileManagerViewController(const std::shared_ptr<F2UserContext>& userContext, bool cloudViewEnabled)
    : F2ViewController(userContext), mCloudViewEnabled(cloudViewEnabled) {
    setTitle("File");
    const std::weak_ptr<F2UserContext> weakContext = userContext;
    // The file manager is given a way to look up the research manager, not the manager itself. The
    // context is captured weakly, so the file manager doesn't keep it alive, and the lookup gives
    // null once it has gone.
    m_fileManager = std::make_shared<F2FileManager>([weakContext] {
        const auto context = weakContext.lock();
        return context ? context->researchManager() : nullptr;
    });
}

F2FileManagerViewController::~F2FileManagerViewController() {
    // Undoes the registration made in create(). If the user context no longer gives a service,
    // there is nothing to remove from.
    if (const auto service = uploadService(); service && m_cloudTableHandler) service->observers()->removeObserver(m_cloudTableHandler.get());
    for (const auto& table : {m_cloudTableView, m_offlineTableView}) {
        // Both tables are null if the view never loaded, and the cloud one is also null when the
        // cloud view is off.
        if (!table) continue;
        // A table may be kept alive elsewhere for longer than the screen, so its links to the
        // handlers are cut here.
        table->setDelegate({});
        table->setDataSource({});
    }
}

std::shared_ptr<F2FileUploadService> F2FileManagerViewController::uploadService() const {
    const auto context = userContext();
    return context ? context->fileUploadService() : nullptr;
}

std::shared_ptr<F2AppStackController> F2FileManagerViewController::delegateAppStack() const {
    // This method is const but the stack lookup is given a mutable view controller, hence the
    // cast.
    auto self = std::const_pointer_cast<F2FileManagerViewController>(sharedAs<F2FileManagerViewController>());
    return F2ViewControllerAppStack::appStack(std::static_pointer_cast<ui::ViewController>(self));
}

// Made on first use and then kept, so the picker and uploads by URL share one destination. The
// reference points at the member and is valid only as long as the screen.
const std::shared_ptr<const F2FileUploadDestination>& F2FileManagerViewController::uploadDestination() {
    if (!m_uploadDestination) m_uploadDestination = F2FileUploadDestination::destinationWithFolderId({});
    return m_uploadDestination;
}

std::shared_ptr<F2TableView> F2FileManagerViewController::makeTable(const std::shared_ptr<ui::TableViewDataSource>& handler) {
    const auto bounds = view()->bounds();
    // The table fills what the mode control leaves. With bounds at 0, a height of 600 and the
    // control 30 high, it starts at 30 and is 570 high; with no control it starts at 0 and takes
    // all 600. The control must therefore exist before this is called.
    const double top = m_modeControl ? m_modeControl->frame().origin.y + m_modeControl->frame().size.height : 0;
    const double controlHeight = m_modeControl ? m_modeControl->frame().size.height : 0;
    auto table = F2TableView::create(ui::Rect{{bounds.origin.x, top}, {bounds.size.width, bounds.size.height - controlHeight}},
                                     ui::TableViewStyle::Plain);
    table->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    // Tables start hidden, and setCurrentMode() reveals the one in use.
    table->setHidden(true);
    table->setDataSource(handler);
    // The same handler must also be a TableViewDelegate. If it isn't, the cast gives null and the
    // table gets no delegate, with no error raised.
    table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(handler));
    view()->addSubview(table);
    return table;
}

void F2FileManagerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    if (mCloudViewEnabled) {
        m_modeControl = F2SegmentedControl::create(ui::Rect{{bounds.origin.x, bounds.origin.y}, {bounds.size.width, kModeControlHeight}});
        m_modeControl->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleWidth |
                                           ui::AutoresizingMask::FlexibleRightMargin);
        m_modeControl->setStyle(1);
        // The order of the segments is a contract: fileModeChanged() uses the selected index
        // directly as the mode, so each position must equal its F2FileManagerMode value.
        m_modeControl->setItems({std::string("File Manager"), std::string("Device")});
        // The screen owns the control and the control holds this action, so a strong capture would
        // be a cycle and the screen would never be destroyed.
        const std::weak_ptr<F2FileManagerViewController> weak = sharedAs<F2FileManagerViewController>();
        m_modeControl->addAction(ui::ControlEvents::TouchDown, [weak](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) self->fileModeChanged();
        });
        m_modeControl->setSelectedSegment(0);
        view()->addSubview(m_modeControl);
        m_cloudTableView = makeTable(m_cloudTableHandler);
        // The handler is non-null because create() builds it under the same flag that guards this
        // block.
        m_cloudTableHandler->setTable(m_cloudTableView);
    }
    m_offlineTableView = makeTable(m_offlineTableHandler);
    m_offlineTableHandler->setTable(m_offlineTableView);

    // The spinner and the error label are added after the tables so that they are drawn over them.
    m_statusActivityIndicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    const auto size = m_statusActivityIndicator->frame().size;
    m_statusActivityIndicator->setFrame({{roundToPixel((bounds.size.width - size.width) / 2), roundToPixel(bounds.size.height / 2)}, size});
    m_statusActivityIndicator->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                                                   ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    m_statusActivityIndicator->setHidesWhenStopped(true);
    view()->addSubview(m_statusActivityIndicator);

    m_cloudLoadErrorLabel = ui::Label::create(bounds);
    m_cloudLoadErrorLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_cloudLoadErrorLabel->setBackgroundColor(ui::Color::clear());
    m_cloudLoadErrorLabel->setTextAlignment(ui::TextAlignment::Center);
    // When the theme has no such font, the label keeps its default one.
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) m_cloudLoadErrorLabel->setFont(*font);
    m_cloudLoadErrorLabel->setTextColor(UIColorF2Theme::F2amber());
    m_cloudLoadErrorLabel->setNumberOfLines(0);
    m_cloudLoadErrorLabel->setHidden(true);
    m_cloudLoadErrorLabel->setText("Unable to load from File Manager");
    view()->addSubview(m_cloudLoadErrorLabel);

    // Must come last. It starts the handler of the first list, which may call the indicator
    // methods, and those do nothing while the spinner and label are still null.
    setCurrentMode(mCloudViewEnabled ? F2FileManagerModeCloud : F2FileManagerModeOffline, false);
}

void F2FileManagerViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    updateToolbar();
    if (const auto handler = currentTableHandler()) handler->tableWillAppear();
}

void F2FileManagerViewController::viewDidDisappear(bool animated) {
    // Only the current handler needs telling: setCurrentMode() tells the other one when it
    // switches away from it.
    if (const auto handler = currentTableHandler()) handler->tableDidDisappear();
    F2ViewController::viewDidDisappear(animated);
}

void F2FileManagerViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    if (const auto handler = currentTableHandler()) handler->refresh(byUser);
    // Runs as soon as the handler's refresh returns, and also when there is no handler.
    refreshCompleted();
}

std::shared_ptr<F2TableView> F2FileManagerViewController::currentTable() const {
    if (mCurrentMode == F2FileManagerModeOffline) return m_offlineTableView;
    if (mCurrentMode == F2FileManagerModeCloud) return m_cloudTableView;
    // Null for an unknown mode; setCurrentMode() relies on this to stop early.
    return nullptr;
}

std::shared_ptr<F2FileManagerTableHandlerProtocol> F2FileManagerViewController::tableHandlerForTable(
    const std::shared_ptr<F2TableView>& table) const {
    // The null test matters: with the cloud view off m_cloudTableView is null, and a null table
    // would otherwise match it.
    if (table && table == m_cloudTableView) return m_cloudTableHandler;
    if (table && table == m_offlineTableView) return m_offlineTableHandler;
    return nullptr;
}

std::shared_ptr<F2FileManagerTableHandlerProtocol> F2FileManagerViewController::currentTableHandler() const {
    return tableHandlerForTable(currentTable());
}

void F2FileManagerViewController::fileModeChanged() {
    // The action fires on touch down, so it also comes when the current segment is touched again.
    // Returning here avoids fading the list in anew.
    if (!m_modeControl || m_modeControl->selectedSegment() == mCurrentMode) return;
    setCurrentMode(m_modeControl->selectedSegment(), true);
}

void F2FileManagerViewController::updateToolbar() {
    // There is no item to fill while the screen isn't on a stack; viewWillAppear() calls this
    // again.
    const auto item = stackItem();
    if (!item) return;
    if (mCurrentMode == F2FileManagerModeOffline) item->setToolbarItems(F2AppStackItem::BarItems{});
    if (mCurrentMode == F2FileManagerModeCloud)
        item->setToolbarItems(m_uploadItem ? F2AppStackItem::BarItems{m_uploadItem} : F2AppStackItem::BarItems{});
}

void F2FileManagerViewController::makeUploadPicker() {
    const auto service = uploadService();
    // With no service or no cloud view, m_uploadItem stays null and updateToolbar() shows an empty
    // toolbar.
    if (!service || !mCloudViewEnabled) return;
    m_uploadPicker = F2FileUploadPicker::uploadPickerWithUserContext(userContext());
    m_uploadPicker->setTitle("Upload to File Manager");
    // Passes 0 when the service has no settings.
    m_uploadPicker->setMaxSize(service->settings() ? service->settings()->maxSize() : 0);
    auto self = sharedAs<F2FileManagerViewController>();
    m_uploadPicker->setDelegate(std::static_pointer_cast<F2FileUploadPickerDelegate>(self), std::static_pointer_cast<ui::ViewController>(self));
    m_uploadPicker->setLink(uploadDestination());
    // The screen owns the picker; the toolbar action sees it only weakly and does nothing once it
    // has gone.
    std::weak_ptr<F2FileUploadPicker> picker = m_uploadPicker;
    auto action = F2ActionItemF2Toolbar::fileUploadTarget(picker, [picker](ui::Control& sender, const ui::Event*) {
        if (const auto strong = picker.lock()) strong->present(sender.shared_from_this());
    });
    m_uploadItem = ui::BarButtonItem::createWithCustomView(action);
}

void F2FileManagerViewController::fileUploadPickerDidPickDocuments(const std::vector<F2FileUploadPickerDelegate::Picked>& documents) {
    for (const auto& picked : documents)
        if (picked.upload) startUploadDocument(picked.upload);
}

void F2FileManagerViewController::setCurrentMode(std::uint32_t mode, bool animated) {
    // Blocks a second switch while the fade runs. Every way out must enable the control again: the
    // early return, the animation's end and the unanimated branch each do so.
    if (m_modeControl) m_modeControl->setUserInteractionEnabled(false);
    // Has to be read before mCurrentMode changes, because currentTable() works from the mode.
    const auto oldTable = currentTable();
    mCurrentMode = mode;
    const auto newTable = currentTable();
    updateToolbar();
    if (!newTable) {
        if (m_modeControl) m_modeControl->setUserInteractionEnabled(true);
        return;
    }
    newTable->setHidden(false);
    // Placing the new table just above the old one, rather than on top of everything, keeps it
    // under the spinner and the error label.
    if (oldTable && oldTable != newTable) view()->insertSubviewAbove(newTable, oldTable.get());
    // The new list starts before the old one is told to stop, so during the fade both handlers
    // follow their data.
    if (const auto handler = tableHandlerForTable(newTable)) handler->tableWillAppear();
    const std::weak_ptr<F2FileManagerViewController> weak = sharedAs<F2FileManagerViewController>();
    if (animated) {
        newTable->setAlpha(0);
        // The tables are captured strongly so they last through the fade; the screen is captured
        // weakly so the animation doesn't prolong its life.
        ui::View::animate(
            0.2, [newTable] { newTable->setAlpha(1); },
            [weak, oldTable, newTable](bool) {
                auto self = weak.lock();
                if (!self) return;
                // When old and new are the same table, it must stay visible and its handler must
                // keep running.
                if (oldTable && oldTable != newTable) {
                    oldTable->setHidden(true);
                    if (const auto handler = self->tableHandlerForTable(oldTable)) handler->tableDidDisappear();
                }
                if (self->m_modeControl) self->m_modeControl->setUserInteractionEnabled(true);
            });
    } else {
        newTable->setAlpha(1);
        if (const auto handler = tableHandlerForTable(oldTable); handler && oldTable != newTable) handler->tableDidDisappear();
        if (m_modeControl) m_modeControl->setUserInteractionEnabled(true);
    }
}

// This and the two methods below keep the spinner and the error text from showing together. The
// null checks let a handler call them before the view has loaded.
void F2FileManagerViewController::showLoadingIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->startAnimating();
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(true);
}

void F2FileManagerViewController::hideLoadingIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->stopAnimating();
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(true);
}

void F2FileManagerViewController::showErrorIndicator() {
    if (m_statusActivityIndicator) m_statusActivityIndicator->stopAnimating();
    if (m_cloudLoadErrorLabel) m_cloudLoadErrorLabel->setHidden(false);
}

void F2FileManagerViewController::promptFileUploadFromURL(const std::string& url, bool suggestCompose) {
    if (url.empty()) return;
    if (!suggestCompose) {
        uploadFileFromURL(url);
        return;
    }
    // The alert's buttons may be pressed after the screen has gone, so they hold it weakly and
    // then do nothing.
    const std::weak_ptr<F2FileManagerViewController> weak = sharedAs<F2FileManagerViewController>();
    auto alert = F2AlertView::create("Upload or Compose?", "");
    alert->addButtonWithTitle("Upload", [weak, url] {
        if (auto self = weak.lock()) self->uploadFileFromURL(url);
    });
    alert->addButtonWithTitle("Compose", [weak, url] {
        auto self = weak.lock();
        // The stack is looked up when the button is pressed, not when the alert opens; without
        // one, composing is dropped.
        const auto stack = self ? self->delegateAppStack() : nullptr;
        if (!stack) return;
        stack->performSegue(F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, std::nullopt, std::nullopt, nullptr, url,
                                                                                          true, std::nullopt, {}),
                            true);
    });
    alert->addButtonWithTitle("Cancel", [] {});
    alert->show();
}

void F2FileManagerViewController::uploadFileFromURL(const std::string& url) {
    const auto service = uploadService();
    if (!service) return;
    // A null document means that nothing could be made from the URL, and no upload starts.
    if (auto document = service->findOrCreateUploadDocumentFromURL(url, uploadDestination())) startUploadDocument(document);
}

// Both upload routes end here. The screen keeps no reference to the uploader and learns the
// outcome only through the three fileUploader callbacks below.
void F2FileManagerViewController::startUploadDocument(const std::shared_ptr<F2FileUploadDocument>& document) {
    if (!document) return;
    F2FileUploader::create(userContext(), document, std::nullopt,
                           std::static_pointer_cast<F2FileUploaderDelegate>(sharedAs<F2FileManagerViewController>()))
        ->start();
}

void F2FileManagerViewController::fileUploaderDidStart(F2FileUploadDocument&) {
    if (const auto handler = currentTableHandler()) handler->uploadsChanged();
}

void F2FileManagerViewController::fileUploaderSuccessForDocument(F2FileUploadDocument&) {
    if (const auto handler = currentTableHandler()) {
        // Success is the one outcome that also refreshes the list, since a new file may now belong
        // in it. The false marks the refresh as not asked for by the user.
        handler->refresh(false);
        handler->uploadsChanged();
    }
}

void F2FileManagerViewController::fileUploaderError(const platform::Error* error, F2FileUploadDocument&) {
    // The error may be null, so a fixed text stands in; a null pointer must not reach %s.
    KXLOG_WARN(KXConsoleCategory::FILE, "File upload request to FILE failed: %s", error ? error->localizedDescription().c_str() : "(null)");
    // A failed upload leaves the stored files as they were, so only the upload rows are brought up
    // to date. The device list's handler ignores this call.
    if (const auto handler = currentTableHandler()) handler->uploadsChanged();
}
