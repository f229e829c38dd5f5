/*
 * Fetches an index's map and shows it in one place as either a sorted grid or a heat map. Replies
 * to the transaction started by refresh reach onTransResponse, which builds a fresh node tree,
 * sends one level through reloadDataWithNode and reloadGridWithTable to the grid, and gives the
 * root's model to the heat map. The grid's data source methods take rows and widths from m_table,
 * so a table gets its widths before the grid reloads. Whether m_table has rows and whether
 * m_request is set decide between content, spinner and error text. The segues at the end put the
 * screen on an app stack.
 */
#include "src/markets/ui/IMAP/F2IMAP2ViewController.h"

#include <cmath>
#include <cstdio>

#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transition.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/IMAP/IMAPRequest.h"
#include "src/markets/IMAP/IMAPResponse.h"
#include "src/markets/ui/IMAP/F2IMAPNode.h"
#include "src/markets/ui/IMAP/F2TableGridIMAPRow.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPad.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPhone.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

using platform::ui::IndexPath;

namespace {

// The order must match the kF2IMAPColIndex constants, because a title's position here becomes its
// column index in the table.
const char* const kIMAPColumnTitles[] = {"NAME", "LAST", "CHG(%)"};

// "#.00": two decimals, no mandatory integer digit, no grouping.
std::string imapTwoDecimals(double magnitude) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", magnitude);
    std::string out = text;
    // Takes a magnitude, since only a leading "0." is matched: 0.5 prints as "0.50" and becomes
    // ".50", 10.5 stays "10.50", and a signed "-0.50" would keep its zero.
    if (out.starts_with("0.")) out.erase(0, 1);
    return out;
}

}  // namespace

std::string F2IMAP2ViewController::lastText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    // The sign is put in front after the zero has been dropped, so -0.5 gives "-.50". Positive
    // values and zero carry no sign.
    return (value < 0 ? "-" : "") + imapTwoDecimals(std::abs(value));
}

std::string F2IMAP2ViewController::changeText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\xE2\x88\x9E" : "+\xE2\x88\x9E";
    // Negative zero has its sign bit set but equals 0, so both zeros read "+.00".
    return (std::signbit(value) && value != 0 ? "-" : "+") + imapTwoDecimals(std::abs(value));
}

F2IMAP2ViewController::F2IMAP2ViewController(const std::shared_ptr<QuoteSecurityModel>& model,
                                             const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_securityModel(model) {
    // A null model is allowed and leaves the title empty.
    setTitle(model ? model->securityTickerString() : std::string());
    setNeedsLiveData();
}

// The callback is created by the first refresh that gets as far as asking, so it may still be null
// here.
F2IMAP2ViewController::~F2IMAP2ViewController() {
    // A result arriving later reaches nobody.
    if (m_transactionCallback) m_transactionCallback->deRegisterTarget();
}

bool F2IMAP2ViewController::isPad() const { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The widest the name column may be measured, its padding included; setColumnWidths applies it
// before the columns are padded to the grid.
double F2IMAP2ViewController::nameCap() const { return isPad() ? kNameCapPad : kNameCapPhone; }

// Starts a transaction unless one younger than kRequestTimeout is pending: a request begun at
// second 1000 still blocks a refresh at 1059 and is replaced by one at 1060.
void F2IMAP2ViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    // Comes before the pending check, so a forced refresh marks the need for live data even when
    // it then returns without asking.
    if (force) setNeedsLiveData();
    const double now = platform::Date::now().secondsSince1970;
    if (m_request && now - m_requestStarted < kRequestTimeout) return;  // one request at a time
    // Only the pointer is dropped. A late reply to the old request no longer matches m_request,
    // and onTransResponse ignores it.
    m_request.reset();
    auto request = IMAPRequest::createRequest(m_securityModel ? m_securityModel->security().get() : nullptr);
    auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME);
    if (!request || !manager) {
        // Nothing that could be asked (no security, or a ticker that would corrupt the request).
        refreshFailed();
        // With m_request empty this shows the error text, unless rows from an earlier reply are in
        // the table; those stay on screen.
        showHideIndicators();
        return;
    }
    // One callback serves all requests of this screen; onTransResponse tells them apart by the
    // request each result carries.
    if (!m_transactionCallback)
        m_transactionCallback = CocoaTransactionCallback::create(sharedAs<F2IMAP2ViewController>(),
                                                                 &F2IMAP2ViewController::onTransResponse, true);
    // Set before the transaction starts, because onTransResponse drops results while m_request is
    // empty, and a result delivered from within startTransaction would be lost.
    m_request = request;
    m_requestStarted = now;
    try {
        // Only the third argument depends on the caller: an ordinary refresh passes true, a forced
        // one false.
        manager->startTransaction(m_request, m_transactionCallback, !force, true, false, true, 3000);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::IMAP, "IMAP request did not start: %s", e.what());
        // Without this the request that never started would count as pending and hold up new ones
        // for the full timeout.
        m_request.reset();
        refreshFailed();
    }
    showHideIndicators();
}

// Can run more than once for a request: an incomplete result fills the screen but leaves m_request
// set, so that the complete one following it is still accepted.
void F2IMAP2ViewController::onTransResponse(const std::shared_ptr<CocoaTransactionResult>& wrapped) {
    auto result = wrapped ? wrapped->getTransactionResult() : nullptr;
    // Results are matched by identity, both pointers compared as Request. This drops replies to a
    // request that was replaced on timeout and anything arriving after the complete result.
    if (!result || !m_request || result->getRequest().get() != static_cast<Request*>(m_request.get())) return;
    const bool complete = result->getComplete();
    auto response = std::dynamic_pointer_cast<IMAPResponse>(result->getResponse());
    // A response missing or of another type leaves the cast null and takes the same path as an
    // error code.
    if (result->getErrorCode() != 0 || !response) {
        // Code -5 fails like the others, but its message is not kept for the error label.
        if (result->getErrorCode() != -5) {
            const std::string message = result->getErrorMessage();
            if (!message.empty()) m_lastError = message;
        }
        // Must come before showHideIndicators, which would otherwise take the request for pending
        // and show the spinner.
        m_request.reset();
        refreshFailed();
        showHideIndicators();
        return;
    }
    const std::string rootId = m_securityModel ? m_securityModel->securityTickerString() : std::string();
    // The root is replaced before the grid is reloaded because titeForRow recognises the totals
    // row by comparing nodes with m_rootNode. Against the old root, the new one would show its own
    // title.
    m_rootNode = F2IMAPNode::treeFromEntries(rootId, response->getEntries());
    // While levelInNewTree runs, m_currentNode still points into the previous tree, so an override
    // can use it to find the matching level in the new one.
    reloadDataWithNode(levelInNewTree(m_rootNode), true);
    const platform::Date stamp{static_cast<double>(response->getUpdateTime())};
    platform::Value::Array rows;
    // The heat map gets the root's model whatever level the grid is showing.
    for (auto& row : m_rootNode->pieModel()) rows.push_back(std::move(row));
    setPieData(platform::Value::dictionary({{"values", platform::Value(std::move(rows))}}));
    if (complete) {
        refreshCompleted(stamp);
        m_request.reset();
    } else {
        // The request stays pending here, so refresh starts no second one until the complete
        // result arrives or the timeout passes.
        refreshedFromCache(stamp);
    }
    showHideIndicators();
}

// Builds the grid and the heat map over the same bounds, with the spinner and the error label
// above them. No data is needed yet: the grid reads zero rows while m_table is null.
void F2IMAP2ViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    const auto bounds = root->bounds();
    const auto background = isPad() ? UIColorF2Theme::gridBackgroundColor().value_or(platform::ui::Color::black())
                                    : platform::ui::Color::black();
    root->setBackgroundColor(background);
    using platform::ui::AutoresizingMask;
    const auto fill = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

    m_pieView = F2OvenPieView::create(bounds);
    m_pieView->setAutoresizingMask(fill);
    m_pieView->setDelegate(sharedAs<F2IMAP2ViewController>());
    // The grid is shown first. toggleContent relies on exactly one of the two being hidden, so
    // they must start out in opposite states.
    m_pieView->setHidden(true);

    m_gridView = F2GridView::create(bounds);
    m_gridView->setAutoresizingMask(fill);
    m_gridView->setSelectionType(F2GridSelectionTypeRow);
    m_gridView->setBackgroundColor(background);
    m_gridView->setStickyColumn(true);
    m_gridView->setStickyHeader(true);
    m_gridView->setRowSeparator(nullptr);
    m_gridView->setDataSource(sharedAs<F2IMAP2ViewController>());
    m_gridView->setDelegate(sharedAs<F2IMAP2ViewController>());
    const auto mode = F2GridUI::currentMode();
    m_gridHeader = F2TableGridHeaderView::create({{0, 0}, {320, F2GridUI::heightForGeneralRowForMode(mode)}});
    m_gridView->setGridHeaderView(m_gridHeader);

    m_spinner = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    const double scale = platform::ui::Screen::main().scale();
    auto spinnerFrame = m_spinner->frame();
    // Centres the spinner on a whole device pixel. In bounds 375 wide, a spinner of 20 starts at
    // 177.5, which is kept at scale 2 and becomes 178 at scale 1.
    spinnerFrame.origin = {std::round((bounds.size.width - spinnerFrame.size.width) * 0.5 * scale) / scale,
                           std::round((bounds.size.height - spinnerFrame.size.height) * 0.5 * scale) / scale};
    m_spinner->setFrame(spinnerFrame);
    m_spinner->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                   AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    // Lets showHideIndicators merely start and stop the spinner, without hiding it separately.
    m_spinner->setHidesWhenStopped(true);

    m_errorLabel = platform::ui::Label::create(bounds.insetBy(5, 5));
    m_errorLabel->setAutoresizingMask(fill);
    m_errorLabel->setBackgroundColor(platform::ui::Color::clear());
    m_errorLabel->setTextColor(platform::ui::Color::white(0.6));
    // The font may be unavailable, in which case the label keeps its default one.
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) m_errorLabel->setFont(*font);
    m_errorLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    // Zero means no limit on lines, so a long message from the server can wrap.
    m_errorLabel->setNumberOfLines(0);
    m_errorLabel->setText(kErrorText);
    m_errorLabel->setHidden(true);

    // Later subviews lie in front, which keeps the spinner and the error label visible over the
    // content.
    root->addSubview(m_pieView);
    root->addSubview(m_gridView);
    root->addSubview(m_spinner);
    root->addSubview(m_errorLabel);
}

void F2IMAP2ViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // The screen may be gone when the delayed block runs, so the block holds it weakly and keeps
    // nothing alive.
    std::weak_ptr<F2IMAP2ViewController> weak = sharedAs<F2IMAP2ViewController>();
    platform::RunLoop::main().performAfter(0.1, [weak] {
        auto self = weak.lock();
        if (!self || !self->m_selectedPath || !self->m_gridView) return;
        self->m_gridView->setSelected(false, *self->m_selectedPath, true);
        // Clearing the path also stops the next full reload in reloadGridWithTable from selecting
        // the row again.
        self->m_selectedPath.reset();
    });
}

// The tolerance is half a point: a table laid out for 320 is kept at 320.3 and rebuilt at 480.
// Rebuilding goes through setColumnWidths, which records the new width, so a second pass at 480
// does nothing.
void F2IMAP2ViewController::viewWillLayoutSubviews() {
    // The columns are padded to fill the grid's width: a pass at another width (wider or narrower)
    // lays the table out again, or a narrowed grid would scroll sideways over the old padding. A
    // pass at the width already laid out would only rebuild the same table.
    if (m_rootNode && m_table && m_gridView &&
        std::abs(m_gridView->bounds().size.width - m_columnsLaidOutForWidth) > 0.5)
        reloadDataWithNode(m_currentNode ? m_currentNode : m_rootNode, false);
    F2ViewController::viewWillLayoutSubviews();
}

// The node must not be null. Children are appended in the order the node holds them, so they have
// to be sorted beforehand, as reloadDataWithNode does.
void F2IMAP2ViewController::addRowsForNode(const std::shared_ptr<F2IMAPNode>& node, F2TableGridSection& section) {
    section.appendRow(F2TableGridIMAPRow::rowWithNode(node));
    for (const auto& child : node->childNodes()) section.appendRow(F2TableGridIMAPRow::rowWithNode(child));
}

// Rebuilds the table from one node, after a reply, a new sort or a change of width. A null node
// leaves the current level and table as they are.
void F2IMAP2ViewController::reloadDataWithNode(const std::shared_ptr<F2IMAPNode>& node, bool flash) {
    if (!node) return;
    m_currentNode = node;
    // Sorts the children inside the node itself, which is why it precedes addRowsForNode.
    node->sortChildrenUsingOptions(m_sortOptions);
    auto table = F2TableGrid::create();
    for (const char* title : kIMAPColumnTitles) table->appendColumn(F2TableGridColumn::columnWithTitle(title));
    auto section = table->appendSection(F2TableGridSection::create());
    addRowsForNode(node, *section);
    reloadGridWithTable(table, flash);
}

// Gives each column the width of its widest cell text plus padding on both sides, then widens the
// columns to fill the grid. With padding 5 and texts 40 and 62 wide, a value column measures 72
// before that widening.
void F2IMAP2ViewController::setColumnWidths(F2TableGrid& table) {
    const auto mode = F2GridUI::currentMode();
    const double padding = F2GridUI::widthColumnPaddingForMode(mode);
    const auto firstFont = F2GridUI::fontFirstColumnCellForMode(mode);
    const auto cellFont = F2GridUI::fontGeneralCellForMode(mode);
    const auto& columns = table.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        double width = 0;
        for (const auto& section : table.visibleSections()) {
            for (const auto& row : section->visibleRows()) {
                const auto* imapRow = dynamic_cast<const F2TableGridIMAPRow*>(row.get());
                if (!imapRow) continue;
                // Measures the very string cellForRow will show, so a change to the texts carries
                // over to the widths.
                const std::string text = titeForRow(*imapRow, c);
                double candidate;
                if (c == kF2IMAPColIndexName) {
                    candidate = 2 * padding + (text.empty() ? 0 : F2GridUI::sizeWithFont(firstFont, text).width);
                    // On the phone, a name 200 wide with padding 10 would need 220 and is held to
                    // 160; cellForRow makes name cells multiline there.
                    if (candidate >= nameCap()) candidate = nameCap();
                } else {
                    candidate = 2 * padding + F2GridUI::sizeWithFont(cellFont, text).width;
                }
                width = std::max(width, candidate);
            }
        }
        columns[c]->setWidth(static_cast<float>(width));
    }
    // Before the view is loaded there is no width to fill. m_columnsLaidOutForWidth then keeps its
    // initial -1, so the first layout pass with a grid lays the table out again.
    if (m_gridView) {
        m_columnsLaidOutForWidth = m_gridView->bounds().size.width;
        table.padColumnsToMinWidth(static_cast<float>(m_columnsLaidOutForWidth));
    }
}

void F2IMAP2ViewController::reloadGridWithTable(const std::shared_ptr<F2TableGrid>& table, bool flash) {
    // Has to be worked out while m_table is still the old table. Without flash the answer is false
    // and the grid reloads in full.
    const bool similar = flash && m_table && table->isSimilarToTable(*m_table);
    // The widths must be set before the grid is told to reload, since widthForColumn reads them
    // from the table.
    setColumnWidths(*table);
    m_table = table;
    // The table is kept even when there is no grid yet, so the grid finds it once it is created.
    if (!m_gridView) return;
    if (similar) {
        // For a table similar to the last one, only the visible value cells are refreshed and the
        // names stay as drawn. Rows off screen need nothing, because cellForRow reads the new
        // m_table when they scroll in.
        std::vector<IndexPath> paths;
        for (const auto& path : m_gridView->indexPathsForVisibleCells())
            if (IndexPathF2GridView::gridColumn(path) != kF2IMAPColIndexName) paths.push_back(path);
        m_gridView->reloadDataForCells(paths);
    } else {
        m_gridView->reloadData();
        // Puts the selection back after the full reload, without animation because the user did
        // not just make it.
        if (m_selectedPath) m_gridView->setSelected(true, *m_selectedPath, false);
    }
}

// The single source of cell text: drawing, width measuring and the spoken name all use it. A row
// without a node, or an unknown column, yields an empty string.
std::string F2IMAP2ViewController::titeForRow(const F2TableGridIMAPRow& row, std::size_t column) const {
    const auto& node = row.node();
    if (!node) return {};
    switch (column) {
        // The test is for the same node object, so only the root of the current tree reads as
        // totals. One level down, the first row shows that node's own title in capitals.
        case kF2IMAPColIndexName: return node == m_rootNode ? std::string(kTotalsText) : platform::text::toUpper(row.title().value_or(""));
        case kF2IMAPColIndexLast: {
            // A node with no last total gets an empty cell, while doubleForRow reports NaN for it.
            const auto last = node->childLastTotal();
            return last ? lastText(*last) : std::string();
        }
        case kF2IMAPColIndexChangePc: return changeText(node->childChangePc());
        default: return {};
    }
}

// The number behind a cell's text, handed to showText and used to choose the colour. NaN stands
// for no number: the name column, a missing last total or a row without a node.
double F2IMAP2ViewController::doubleForRow(const F2TableGridIMAPRow& row, std::size_t column) const {
    const auto& node = row.node();
    if (!node) return std::nan("");
    switch (column) {
        case kF2IMAPColIndexLast: return node->childLastTotal().value_or(std::nan(""));
        case kF2IMAPColIndexChangePc: return node->childChangePc();
        default: return std::nan("");
    }
}

void F2IMAP2ViewController::setPieData(const platform::Value& data) {
    // Equal data stops here, so a refresh that changes nothing does not make the heat map load it
    // again.
    if (data == m_pieData) return;
    m_pieData = data;
    // Until the heat map has loaded, the data is only stored; ovenViewLoaded hands it over later.
    if (m_pieView && m_pieView->state() == F2OvenView::Loaded) m_pieView->setData(m_pieData);
}

void F2IMAP2ViewController::toggleContent() {
    if (!m_pieView || !m_gridView) return;
    m_pieView->setHidden(!m_pieView->isHidden());
    // Reads the state just changed on the heat map, so exactly one of the two is visible
    // afterwards.
    m_gridView->setHidden(!m_pieView->isHidden());
    // The heat map's hidden flag is already the new one: showing the heat map flips from the
    // right, going back to the grid flips from the left.
    playTransition("flip", m_pieView->isHidden() ? platform::ui::Transition::kFromLeft : platform::ui::Transition::kFromRight, 0.5);
}

void F2IMAP2ViewController::playTransition(const char* type, const char* subtype, double duration) {
    if (!isViewLoaded()) return;
    auto transition = platform::ui::Transition::create(type, subtype);
    transition->setDuration(duration);
    transition->setTimingFunction(platform::ui::TimingFunction::easeInEaseOut());
    view()->layer()->addAnimation(transition, "transition");
}

// Rows win over everything: once a table has some, a pending or failed refresh leaves them on
// screen with no spinner or error. Without rows, a pending request shows the spinner, and no
// request shows the error. Call it after any change to m_request or m_table.
void F2IMAP2ViewController::showHideIndicators() {
    if (!m_spinner || !m_errorLabel) return;
    bool hasRows = false;
    if (m_table)
        for (const auto& section : m_table->visibleSections()) hasRows = hasRows || !section->visibleRows().empty();
    if (hasRows) {
        m_spinner->stopAnimating();
        m_errorLabel->setHidden(true);
    } else if (m_request) {
        m_spinner->startAnimating();
        m_errorLabel->setHidden(true);
    } else {
        m_spinner->stopAnimating();
        std::string text = kErrorText;
        if (m_lastError) {
            // A kept message "No access" gives "Error Loading Data: No access".
            text += ": " + *m_lastError;
            m_lastError.reset();  // shown once
        }
        m_errorLabel->setText(text);
        m_errorLabel->setHidden(false);
    }
}

// Does nothing in this class. didSelectHeaderCell calls it, so a subclass that offers sorting
// overrides it.
void F2IMAP2ViewController::showSortOptions(GridSortOptions, F2TableGridHeaderCell&, bool) {}

bool F2IMAP2ViewController::openMember(const std::string& nodeId, bool animated) {
    return F2ViewControllerSegue::performCommand(sharedAs<platform::ui::ViewController>(), nodeId, animated);
}

// --- The grid's data.

std::size_t F2IMAP2ViewController::numberOfSectionsInGridView(F2GridView&) { return 1; }

std::size_t F2IMAP2ViewController::numberOfRowsForGridView(F2GridView&, std::size_t section) {
    // The grid can ask before the first reply, when there is no table; it then has its one section
    // with no rows.
    if (!m_table) return 0;
    const auto& sections = m_table->visibleSections();
    return section < sections.size() ? sections[section]->visibleRows().size() : 0;
}

std::size_t F2IMAP2ViewController::numberOfColumnsForGridView(F2GridView&, std::size_t) {
    return m_table ? m_table->columns().size() : 0;
}

namespace {

// Returns null for a missing table, an index past the end or a row of another kind. The table owns
// the row, so the pointer must not be kept beyond the current call: reloadGridWithTable may
// release that table.
const F2TableGridIMAPRow* imapRowAt(F2TableGrid* table, std::size_t section, std::size_t row) {
    if (!table) return nullptr;
    const auto& sections = table->visibleSections();
    if (section >= sections.size()) return nullptr;
    const auto& rows = sections[section]->visibleRows();
    return row < rows.size() ? dynamic_cast<const F2TableGridIMAPRow*>(rows[row].get()) : nullptr;
}

}  // namespace

std::shared_ptr<F2GridViewCell> F2IMAP2ViewController::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                  std::size_t section) {
    // The cell may have served another column before, so each property that differs by column is
    // set again below. Otherwise a former name cell could keep its left alignment in a value
    // column.
    auto cell = F2GridViewCell::createOrDequeueFromGridView<F2MarketDataGridCell>(grid);
    const auto mode = F2GridUI::currentMode();
    const double padding = F2GridUI::widthColumnPaddingForMode(mode);
    cell->setPaddingHorizontalLeft(padding);
    cell->setPaddingHorizontalRight(padding);
    cell->setBackgroundColor(UIColorF2Theme::gridBackgroundColor().value_or(platform::ui::Color::black()));
    cell->setCellHighlightedTextColor(platform::ui::Color::black());
    const bool name = column == kF2IMAPColIndexName;
    cell->setIsMultiline(name && !isPad());
    cell->setFont(name ? F2GridUI::fontFirstColumnCellForMode(mode) : F2GridUI::fontGeneralCellForMode(mode));
    cell->setContentAlignment(name ? platform::ui::TextAlignment::Left : platform::ui::TextAlignment::Right);
    const auto* imapRow = imapRowAt(m_table.get(), section, row);
    if (!imapRow) return cell;
    // Columns beyond the titles get an empty header instead of a read past the array.
    const std::string header = column < std::size(kIMAPColumnTitles) ? kIMAPColumnTitles[column] : "";
    using namespace platform::ui::accessibility_trait;
    if (name)
        // The name read aloud (and found by a person's "tap ENERGY") is the row's own text.
        F2AccessibilityUtil::applyTo(*cell, titeForRow(*imapRow, column), header, kLink);
    else
        F2AccessibilityUtil::applyTo(*cell, header, header, kLink | kUpdatesFrequently);
    const double value = doubleForRow(*imapRow, column);
    platform::ui::Color colour = UIColorF2Theme::F2amber();
    if (name) colour = platform::ui::Color::whiteColor();
    else if (column == kF2IMAPColIndexChangePc && !std::isnan(value))
        colour = value < 0 ? UIColorF2Theme::F2red() : UIColorF2Theme::F2green();
    cell->showText(titeForRow(*imapRow, column), colour, value, false);
    return cell;
}

// Redraws an existing cell in place. Fonts, padding and alignment are left alone because the cell
// stays in its column. The colour rule must be kept the same as in cellForRow, or a cell would
// change colour on its first update.
void F2IMAP2ViewController::updateCell(F2GridView&, F2GridViewCell& cell, const IndexPath& path) {
    auto* market = dynamic_cast<F2MarketDataGridCell*>(&cell);
    const auto column = IndexPathF2GridView::gridColumn(path);
    const auto* imapRow = imapRowAt(m_table.get(), IndexPathF2GridView::gridSection(path), IndexPathF2GridView::gridRow(path));
    if (!market || !imapRow) return;
    const double value = doubleForRow(*imapRow, column);
    platform::ui::Color colour = UIColorF2Theme::F2amber();
    if (column == kF2IMAPColIndexName) colour = platform::ui::Color::whiteColor();
    else if (column == kF2IMAPColIndexChangePc && !std::isnan(value))
        colour = value < 0 ? UIColorF2Theme::F2red() : UIColorF2Theme::F2green();
    market->showText(titeForRow(*imapRow, column), colour, value, true);
}

// Every row has the same height, so a name that wraps gets no extra room.
double F2IMAP2ViewController::heightForRow(F2GridView&, std::size_t, std::size_t) {
    return F2GridUI::heightForGeneralRowForMode(F2GridUI::currentMode());
}

double F2IMAP2ViewController::widthForColumn(F2GridView&, std::size_t column) {
    // Widths come from setColumnWidths. A column the table does not have is zero wide.
    return m_table && column < m_table->columns().size() ? m_table->columns()[column]->width() : 0;
}

std::optional<std::size_t> F2IMAP2ViewController::numberOfHeaderColumnsInRow(std::size_t) {
    return m_table ? m_table->columns().size() : 0;
}

std::optional<double> F2IMAP2ViewController::widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t) {
    // Header and body share one width, which keeps each title above its column.
    return widthForColumn(grid, headerColumn);
}

std::shared_ptr<F2TableGridHeaderCell> F2IMAP2ViewController::cellForHeaderColumn(F2GridView&, std::size_t headerColumn,
                                                                                  std::size_t) {
    auto cell = m_gridHeader ? m_gridHeader->dequeHeaderCell() : nullptr;
    const auto mode = F2GridUI::currentMode();
    // Font, colour and padding are the same for each header cell here, so they are set once at
    // creation and a reused cell keeps them. The title depends on the column and is set on each
    // call.
    if (!cell) {
        cell = F2TableGridHeaderCell::create();
        cell->textLabel()->setFont(F2GridUI::fontHeaderForMode(mode));
        cell->textLabel()->setTextColor(UIColorF2Theme::F2gray2());
        const double padding = F2GridUI::widthColumnPaddingForMode(mode);
        cell->setPaddingHorizontalLeft(padding);
        cell->setPaddingHorizontalRight(padding);
    }
    if (m_table && headerColumn < m_table->columns().size()) cell->textLabel()->setText(m_table->columns()[headerColumn]->title());
    // Only the sorted column gets an arrow, and only while a sort option is in force. Relative and
    // absolute ascending share one picture; any other sort type takes the descending one.
    if (m_sortOptions.sortOption != GridSortOptionNone && static_cast<std::int64_t>(headerColumn) == m_sortOptions.sortColumn) {
        const bool ascending = m_sortOptions.sortType == GridSortTypeRelativeAscending ||
                               m_sortOptions.sortType == GridSortTypeAbsoluteAscending;
        auto image = platform::ui::Image::named(ascending ? "sort_arrow_ascending.png" : "sort_arrow_descending.png");
        auto highlighted =
            platform::ui::Image::named(ascending ? "sort_arrow_ascending_selected.png" : "sort_arrow_descending_selected.png");
        if (auto imageView = cell->imageView()) {
            imageView->setImage(image);
            imageView->setHighlightedImage(highlighted);
        }
    }
    return cell;
}

void F2IMAP2ViewController::didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) {
    // A header acts as a button, so its selection is cleared as soon as it is tapped.
    cell.setSelected(false, true);
    const std::size_t column = cell.colNumber();
    // Proposes the tapped column with the present option and type. With column 2 sorted, tapping
    // column 1 offers column 1 in the same manner; m_sortOptions itself changes only when options
    // are applied.
    GridSortOptions options{static_cast<std::int32_t>(column), m_sortOptions.sortOption, m_sortOptions.sortType};
    showSortOptions(options, cell, column != kF2IMAPColIndexName);
}

// --- The heat map.

void F2IMAP2ViewController::ovenViewLoaded(F2OvenView& view) {
    if (&view != m_pieView.get()) return;
    // The parameter hides the view() method, hence the explicit this.
    const auto background = this->view()->backgroundColor().value_or(platform::ui::Color::black());
    // The same colour at both ends makes the gradient a flat fill that matches the screen.
    m_pieView->setBackgroundGradientStart(background, background);
    // Delivers data that arrived before the heat map was ready; null means no reply has come yet.
    if (!m_pieData.isNull()) m_pieView->setData(m_pieData);
}

void F2IMAP2ViewController::ovenViewDidTapNodeId(F2OvenView&, const std::optional<std::string>& nodeId, bool isLeaf) {
    // Only a member opens a screen. Taps on a sector or group, and taps without an id, are ignored
    // here.
    if (isLeaf && nodeId) openMember(*nodeId, true);
}

// --- Sorting.

void F2IMAP2ViewController::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) {
    // Stored first because reloadDataWithNode sorts by it. It also applies to the trees of later
    // replies, so the order survives a refresh.
    m_sortOptions = options;
    // No flash: the rows may change places, so the grid is reloaded in full.
    if (m_currentNode) reloadDataWithNode(m_currentNode, false);
    if (m_sortViewController) {
        // When the sort screen sits inside a navigation controller, that controller is dismissed
        // as a whole; otherwise the sort screen is dismissed itself.
        if (auto navigation = m_sortViewController->navigationController()) navigation->dismissViewController(true);
        else m_sortViewController->dismissViewController(true);
    }
    m_sortViewController.reset();
}

// Dismisses the sort screen in the same way as applying does, but leaves m_sortOptions and the
// table untouched.
void F2IMAP2ViewController::sortOptionsViewControllerDidCancel(F2GridSortViewController&) {
    if (m_sortViewController) {
        if (auto navigation = m_sortViewController->navigationController()) navigation->dismissViewController(true);
        else m_sortViewController->dismissViewController(true);
    }
    m_sortViewController.reset();
}

// --- Entry points.

namespace {

// The detail stack of an app stack.
constexpr int kIMAPDetailContext = 1;

std::shared_ptr<QuoteSecurityModel> imapModelForTicker(const std::string& ticker, const std::shared_ptr<F2UserContext>& context) {
    QuoteSecurityModel::Services services;
    // Without a user context the model is created with default services.
    if (context) services = QuoteSecurityModel::servicesFor(context->transport(), context->tarvoManager());
    return QuoteSecurityModel::create(ticker, std::move(services));
}

// Both entry points share this. A soft landing needs no default app and adds the map to the stack
// as it stands; the other kind first makes the quote the only detail screen.
std::shared_ptr<F2Segue> imapSegue(const std::string& ticker, bool softLanding) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    segue->setRequiresAppStack(true);
    segue->setRequiresDefaultApp(!softLanding);
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    segue->setSupportedInterfaceOrientations(pad ? 30 : 26);
    // The ticker is captured by value because the block runs after this function has returned. The
    // user context is read from the segue at that time.
    segue->setPerform([ticker, softLanding](F2Segue& performed) {
        auto stack = performed.appStack();
        if (!stack) return;
        const auto context = performed.userContext();
        // This must precede the push below, which would otherwise be wiped out by the replaced
        // stack. It is not animated, so only the map's arrival can be. If no quote screen can be
        // made, the map goes onto the existing stack.
        if (!softLanding) {
            // Going back shows the index's quote.
            if (auto quote = F2QuoteViewController::controllerWithUserContext(context, ticker))
                stack->setViewControllers({quote}, kIMAPDetailContext, false);
        }
        auto screen = F2IMAP2ViewController::controllerWithSecurity(imapModelForTicker(ticker, context), context);
        if (softLanding) {
            // Set before the push, so the stack item already carries both flags when the screen
            // arrives.
            screen->stackItem()->setHidesMasterViewWhenNotRoot(true);
            screen->stackItem()->setHidesMasterView(true);
        }
        stack->pushViewController(screen, kIMAPDetailContext, performed.animated());
    });
    return segue;
}

}  // namespace

std::shared_ptr<F2IMAP2ViewController> F2IMAP2ViewController::controllerWithSecurity(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return F2IMAP2ViewControllerPad::initWithSecurityModel(model, userContext);
    return F2IMAP2ViewControllerPhone::initWithSecurityModel(model, userContext);
}

std::shared_ptr<F2Segue> F2IMAP2ViewController::segueWithTicker(const std::string& ticker) { return imapSegue(ticker, false); }

std::shared_ptr<F2Segue> F2IMAP2ViewController::softLandSegueWithTicker(const std::string& ticker) {
    return imapSegue(ticker, true);
}
