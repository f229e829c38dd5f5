/*
 * Shows one market alert as a short table: the alert itself, a live quote line for its security,
 * and a button that opens the quote. The factory stores the alert in a wrapper, parses its
 * metadata and works out the button's command; viewDidLoad then makes the quote model, the child
 * controller with the quote line, and the table. Data is requested through refresh, on appearing,
 * on reconnecting and on model changes, and comes back through the load-completed callbacks, which
 * fill the line and reload the table. The model is observed only between appearing and
 * disappearing.
 */
#include "src/alerts/ui/ViewControllers/F2ALRTDetailViewController.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/Cells/F2AlertCell.h"
#include "src/alerts/ui/Cells/F2AlertCellFactory.h"
#include "src/alerts/ui/Cells/F2ButtonCell.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2ACDetailViewDatasource.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Wrappers/F2ALRTAlertWrapper.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"

using namespace platform::ui;

namespace {

// Splits at any whitespace and joins with single spaces, so " ibm   us " becomes "IBM US" and two
// texts can be compared regardless of case and spacing.
std::string upperWords(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word) {
        if (!out.empty()) out += ' ';
        // The cast to unsigned char is needed: toupper is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out += word;
    }
    return out;
}

}  // namespace

// Gives the command only when the parsed ticker, written out again, has the same words as the
// input. If display() gives "IBM US", the input "ibm  us" passes, while "IBM US news" is refused
// for its extra word. The result is the display form, not the text passed in.
std::optional<std::string> F2ALRTDetailViewController::quoteCommandForTicker(const std::optional<std::string>& parseKeyTicker) {
    if (!parseKeyTicker) return std::nullopt;
    const auto ticker = SecurityTicker::parseTicker(*parseKeyTicker);
    if (!ticker.isValid()) return std::nullopt;
    // The whole text must be that one security: nothing before, between or after its words.
    const std::string shown = ticker.display();
    if (upperWords(shown) != upperWords(*parseKeyTicker)) return std::nullopt;
    // A symbol or exchange code that starts with a slash or holds a colon gives no command, even
    // if the words matched. The empty test comes first because front() on an empty string is
    // undefined.
    for (const std::string& word : {ticker.symbol(), ticker.exchangeCode()}) {
        if (!word.empty() && (word.front() == '/' || word.find(':') != std::string::npos)) return std::nullopt;
    }
    // A command that holds only a security opens its quote: the ticker itself (a mnemonic written
    // before it would be read as the security's first word).
    return shown;
}

// Returns null when there is no alert to show, so callers must check. The steps depend on each
// other: the alert is stored before its metadata is parsed, and updateFields runs before the quote
// command is derived from parseKeyTicker.
std::shared_ptr<F2ALRTDetailViewController> F2ALRTDetailViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACDetailViewDatasource>& datasource) {
    if (!hasAlertToShow(datasource)) return nullptr;
    auto screen = std::make_shared<F2ALRTDetailViewController>(userContext);
    screen->setDatasource(datasource);
    screen->m_alertWrapper = F2ALRTAlertWrapper::create();
    screen->m_alertWrapper->storeAlert(*datasource->alert());
    ACALRTMeta::AlrtMetadata metadata;
    screen->m_alertWrapper->alert()->ParseMetadata(metadata);
    screen->m_alertWrapper->updateFields(screen->m_alertWrapper->alert(), &metadata);
    screen->m_quoteCommand = quoteCommandForTicker(screen->m_alertWrapper->parseKeyTicker);
    if (const auto& status = userContext ? userContext->transportStatus() : nullptr) {
        // The screen keeps the observation, so the callback holds it weakly; a strong capture
        // would stop the screen from ever being freed. Only a change to Connected asks for fresh
        // data.
        std::weak_ptr<F2ALRTDetailViewController> weak = screen;
        std::weak_ptr<F2TransportConnectionStatus> weakStatus = status;
        screen->m_connectionObservation = status->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionStatusKey, [weak, weakStatus] {
            auto self = weak.lock();
            auto current = weakStatus.lock();
            if (self && current && current->connectionStatus() == F2TransportConnectionStatus::Connected) self->refresh(true);
        });
    }
    return screen;
}

F2ALRTDetailViewController::F2ALRTDetailViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2AlertDetailViewController(userContext) {}

F2ALRTDetailViewController::~F2ALRTDetailViewController() {
    // Removed by raw pointer, because shared_from_this() throws once destruction has begun. This
    // covers a screen destroyed without viewDidDisappear having run.
    if (m_model && m_observingModel) m_model->removeObserver(this);
    if (m_tableView) {
        // The table may outlive the screen if something else holds it, so it is detached from its
        // source and delegate.
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<F2AlertWrapper> F2ALRTDetailViewController::alertView() const { return m_alertWrapper; }

// An absent and an empty brief ticker count the same. The answer decides both the market data use
// and whether the table has more than the alert's section.
bool F2ALRTDetailViewController::hasBriefTicker() const { return m_alertWrapper && m_alertWrapper->briefTicker && !m_alertWrapper->briefTicker->empty(); }

bool F2ALRTDetailViewController::usesMarketData() const { return hasBriefTicker(); }

void F2ALRTDetailViewController::viewDidLoad() {
    F2AlertDetailViewController::viewDidLoad();
    setTitle("Market Alert");
    // After this return the model, the quote line controller and the table stay null, which is why
    // the other methods test them before use.
    if (!m_alertWrapper->parseKeyTicker) return;
    const auto context = userContext();
    QuoteSecurityModel::Services services;
    if (context) services = QuoteSecurityModel::servicesFor(context->transport(), context->tarvoManager());
    m_model = QuoteSecurityModel::create(*m_alertWrapper->parseKeyTicker, std::move(services));
    m_quoteLineViewController = F2QuoteLineViewController::create(context);
    addChildViewController(m_quoteLineViewController);
    m_quoteLineViewController->didMoveToParentViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
    // Data the model already has is shown at once, without waiting for a load to complete.
    if (m_model->isQuoteLineDataAvailable()) m_quoteLineViewController->loadDataModel(m_model->quoteLineDataModel());
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setBackgroundColor(F2GlobalUIColor::gray1());
    auto self = std::static_pointer_cast<F2ALRTDetailViewController>(shared_from_this());
    m_tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    m_tableView->setScrollEnabled(false);
    // The cell class must be registered before the first reload below asks for cells.
    F2AlertCellFactory::registerCellClass(*m_tableView, "F2ALRTCell");
    if (F2ACUI::isPad()) m_tableView->setIndependantHighlightColorEnabled(true);
    view()->addSubview(m_tableView);
    m_tableView->reloadData();
    F2ACUI::logEvent(context, F2AlertsMetrics::metricsALRTDetail());
}

void F2ALRTDetailViewController::viewWillAppear(bool animated) {
    F2AlertDetailViewController::viewWillAppear(animated);
    // The flag pairs adding with removing, so appearing twice in a row still leaves a single
    // registration.
    if (m_model && !m_observingModel) {
        m_model->addObserver(shared_from_this());
        m_observingModel = true;
    }
    refresh(true);
}

void F2ALRTDetailViewController::viewDidDisappear(bool animated) {
    F2AlertDetailViewController::viewDidDisappear(animated);
    if (m_model && m_observingModel) {
        m_model->removeObserver(shared_from_this());
        m_observingModel = false;
    }
    // The child is told it is leaving, its view is taken out, and then the parent link is cut. The
    // parent test makes a second disappearance skip all this.
    if (m_quoteLineViewController && m_quoteLineViewController->parentViewController()) {
        m_quoteLineViewController->willMoveToParentViewController(nullptr);
        m_quoteLineViewController->view()->removeFromSuperview();
        m_quoteLineViewController->removeFromParentViewController();
    }
}

// Only starts the request; the quote line is updated later by the load-completed callbacks.
// Without a model just the inherited refresh runs.
void F2ALRTDetailViewController::refresh(bool byUser) {
    F2AlertDetailViewController::refresh(byUser);
    if (m_model) m_model->requestQuoteLineData();
}

// Status 2 requests the quote line again and status 1 shows the denied view; other values do
// nothing.
void F2ALRTDetailViewController::marketDataLockStatusWasChanged(int status) {
    if (status == 2 && m_model) m_model->requestQuoteLineData();
    if (status == 1) showDeniedFunctionView(true);
}

void F2ALRTDetailViewController::observedObjectDidChange(QuoteSecurityModel&) { refresh(true); }

// Without available data the line keeps what it last showed.
void F2ALRTDetailViewController::loadQuoteLine() {
    if (m_model && m_quoteLineViewController && m_model->isQuoteLineDataAvailable()) m_quoteLineViewController->loadDataModel(m_model->quoteLineDataModel());
}

void F2ALRTDetailViewController::modelDataLoadCompleted(bool, double timestamp) {
    refreshCompleted(platform::Date{timestamp});
    loadQuoteLine();
}

void F2ALRTDetailViewController::quoteLineDataLoadCompleted(bool, double timestamp) {
    refreshCompleted(platform::Date{timestamp});
    if (m_model && m_model->isQuoteLineDataAvailable()) {
        // The line is loaded before the table reloads, because heightForRow reads the height of
        // the line's view.
        loadQuoteLine();
        // The quote line's height follows its content: the row takes it anew.
        if (m_tableView) m_tableView->reloadData();
    }
}

// Section 0 is the alert, 1 the quote line and 2 the quote button. Without a brief ticker only the
// alert is shown, even if a quote command exists; with a ticker but no command there are two
// sections.
std::size_t F2ALRTDetailViewController::numberOfSections(TableView&) {
    if (!hasBriefTicker()) return 1;
    return m_quoteCommand ? 3 : 2;
}

std::size_t F2ALRTDetailViewController::numberOfRows(TableView&, std::size_t) { return 1; }

std::shared_ptr<TableViewCell> F2ALRTDetailViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto background = tableView.backgroundColor();
    if (indexPath.section() == 0) {
        auto cell = F2AlertCellFactory::cellWithAlert(m_alertWrapper->alert(), tableView, indexPath);
        cell->contentView()->setBackgroundColor(background);
        cell->setBackgroundView(nullptr);
        if (const auto& header = cell->headerView()) {
            header->setBackgroundColor(background);
            header->setInDetailView(true);
        }
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        // The alert is only displayed here, so its cell takes neither selection nor touches.
        cell->setUserInteractionEnabled(false);
        return cell;
    }
    if (indexPath.section() == 1) {
        std::shared_ptr<F2TableViewCell> cell;
        if (m_model && m_model->isQuoteLineDataAvailable()) {
            // A new cell is made each time, but there is only one quote line view: addSubview
            // below moves it here from the cell that held it before.
            cell = F2TableViewCell::cellWithTitle("");
            // The quote line spans the table's width (the pad's sheet is far wider than the line's
            // own first frame) and follows it.
            const double width = tableView.bounds().size.width;
            Rect frame = cell->frame();
            frame.size.width = width;
            cell->setFrame(frame);
            const auto& line = m_quoteLineViewController->view();
            Rect lineFrame = line->frame();
            lineFrame.origin.x = 0;
            // Read from the content view after the cell itself was given the table's width; taken
            // earlier, it would reflect the cell's initial frame.
            lineFrame.size.width = cell->contentView()->bounds().size.width;
            line->setFrame(lineFrame);
            line->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
            line->setHidden(false);
            cell->contentView()->addSubview(line);
        } else {
            cell = F2TableViewCell::cellWithTitle("Loading...");
            cell->textLabel()->setTextAlignment(TextAlignment::Center);
            // Hidden while the placeholder stands in; the branch above shows it again once data is
            // available.
            if (m_quoteLineViewController) m_quoteLineViewController->view()->setHidden(true);
        }
        cell->contentView()->setBackgroundColor(background);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setUserInteractionEnabled(false);
        return cell;
    }
    // Section 2 exists only while m_quoteCommand is set, so the empty fallback is merely a guard,
    // and didSelect ignores an empty command.
    return F2ButtonCell::cellWithTitle(kQuoteButtonTitle, m_quoteCommand.value_or(""));
}

// The quote line's section is headed by the ticker; the other sections have no header.
std::optional<std::string> F2ALRTDetailViewController::titleForHeader(TableView&, std::size_t section) {
    if (section != 1) return std::nullopt;
    return m_alertWrapper->parseKeyTicker;
}

// The cast leaves out the quote line and button cells, which carry no star. The mark is only ever
// set here, not cleared.
void F2ALRTDetailViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    auto* alertCell = dynamic_cast<F2AlertCell*>(&cell);
    if (alertCell && m_alertWrapper->alert() && m_alertWrapper->alert()->IsStarred()) alertCell->setStarred(true);
}

// The quote row takes the current height of the line's view, so the table must be reloaded when
// that height changes. 44 points serve the button, and the quote row when there is no line
// controller.
std::optional<double> F2ALRTDetailViewController::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() == 0) return F2AlertCellFactory::heightForAlert(m_alertWrapper->alert(), tableView);
    if (indexPath.section() == 1) return m_quoteLineViewController ? m_quoteLineViewController->view()->frame().size.height : 44.0;
    return 44.0;
}

// Only the button's section reacts. The command is read from the tapped cell, and if no segue can
// be made for it nothing opens.
void F2ALRTDetailViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section() != 2) return;
    auto cell = std::dynamic_pointer_cast<F2ButtonCell>(tableView.cellForRow(indexPath));
    const auto me = std::static_pointer_cast<ViewController>(shared_from_this());
    if (cell && !cell->command().empty()) {
        if (auto segue = F2ViewControllerSegue::segueForCommand(me, cell->command())) F2ViewControllerSegue::performSegue(me, segue, true);
    }
    // Reached whether or not a segue was performed, so the button does not stay highlighted.
    tableView.deselectRow(indexPath, true);
}
