#include "src/uihelpers/AutoComplete/AutoCompleteView.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/text/Regex.h"
#include "platform/text/Strings.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/uihelpers/AutoComplete/AutoCompleteCallback.h"
#include "src/uihelpers/AutoComplete/AutoCompleteRowCell.h"
#include "src/uihelpers/core/SecurityArea/SecurityArea.h"
#include "src/uihelpers/core/Utility/NSStringF2ComponentsSeparatedByRegex.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

std::string localized(const std::string& english) { return KXCustomLocalizedStringWithTable(english); }

// The words of a text for matching: upper case, trimmed, split at white space, line breaks and
// punctuation; empty words left out.
std::vector<std::string> wordsOf(const std::string& text) {
    static const auto separators = platform::text::Regex::create("[\\s\\p{Z}\\p{P}]");
    std::vector<std::string> words;
    for (auto& word : NSStringF2ComponentsSeparatedByRegex::f2ComponentsSeparatedByRegex(
             platform::text::trim(platform::text::toUpper(text)), *separators)) {
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

bool rowMatches(const AutoCompleteRow& row, const std::vector<std::string>& entryWords) {
    const auto rowWords = wordsOf(row.keyword + " " + row.description);
    return std::all_of(entryWords.begin(), entryWords.end(), [&](const std::string& entryWord) {
        return std::any_of(rowWords.begin(), rowWords.end(),
                           [&](const std::string& rowWord) { return platform::text::hasPrefix(rowWord, entryWord); });
    });
}

std::shared_ptr<Security> securityOf(const AutoCompleteRow& row) {
    auto security = Security::create(row.keyword, row.description, row.country, Security::Other, row.industry);
    if (row.type == AutoCompleteView::kKestrolanType) security->setIsKestrolanTicker(true);
    return security;
}

}  // namespace

std::shared_ptr<AutoCompleteView> AutoCompleteView::create(const ui::Rect& frame,
                                                           const std::shared_ptr<AutoCompleteCallback>& callback,
                                                           bool showDisclosure, std::shared_ptr<SecurityArea> securityArea) {
    auto view = std::make_shared<AutoCompleteView>(frame, showDisclosure);
    view->m_callback = callback;
    view->m_securityArea = std::move(securityArea);
    view->m_transCallback = CocoaTransactionCallback::create(view, &AutoCompleteView::onTransResponse, true);

    auto table = ui::TableView::create(view->bounds(), ui::TableViewStyle::Plain);
    table->setDelegate(view);
    table->setDataSource(view);
    table->setRowHeight(kRowHeight);
    table->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(UIColorKestrolan::kxDarkGrayColor());
    table->setBackgroundColor(ui::Color::clear());
    table->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
    table->setOpaque(false);
    view->m_tableView = table;
    view->addSubview(table);
    return view;
}

AutoCompleteView::AutoCompleteView(const ui::Rect& frame, bool showDisclosure)
    : ui::View(frame), m_showDisclosure(showDisclosure) {
    setAutoresizesSubviews(true);
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    setOpaque(false);
    setBackgroundColor(ui::Color::black());
    setAlpha(0.93);
    m_unselectedImage = ui::Image::named("disclosure_grey.png");
    m_selectedImage = ui::Image::named("disclosure_white.png");
}

AutoCompleteView::~AutoCompleteView() {
    // Replies that arrive later find no target.
    if (m_transCallback) m_transCallback->deRegisterTarget();
}

// --- Searching.

void AutoCompleteView::doAutoComplete(const std::optional<std::string>& text) { doAutoComplete(text, std::string()); }

void AutoCompleteView::doAutoComplete(const std::optional<std::string>& text, const std::string&) {
    if (m_lastEntry && text && *m_lastEntry == *text) return;
    m_lastEntry = text.value_or(std::string());

    if (!m_lastEntry->empty()) {
        m_dataIsLoaded = false;
        filterRows(m_autoCompleteRows, *m_lastEntry);
        m_request = AutoCompleteRequest::createAutoCompleteRequest(platform::text::toUpper(*m_lastEntry), nullptr, nullptr);
        try {
            TransactionManager::getInstance()->startTransaction(m_request, m_transCallback, true, false, true, true,
                                                                kTimeoutMilliseconds);
        } catch (const KXException& e) {
            // No transaction layer (signed out): no reply will come, so the list must not wait
            // for one; the host hears why.
            KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "AutoCompleteView: cannot start the autocomplete request: %s",
                        e.reason());
            m_request.reset();
            m_dataIsLoaded = true;
            if (auto callback = m_callback.lock()) callback->autoCompleteError(std::string(e.reason()));
        }
        m_tableView->reloadData();
    } else {
        m_recentAutoCompleteRows.clear();
        m_request.reset();
        auto area = m_securityArea ? m_securityArea : SecurityArea::getInstance();
        area->getRecentSecurities(*this);
        m_autoCompleteRows = m_recentAutoCompleteRows;
        m_dataIsLoaded = true;
        m_tableView->scrollRectToVisible(ui::Rect(0, 0, 10, 10), false);
    }
    updateView();
}

void AutoCompleteView::addRecentSecurity(const std::shared_ptr<Security>& security) {
    auto row = std::make_shared<AutoCompleteRow>();
    row->keyword = security->parsekeyable();
    row->description = security->name().value_or("");
    row->country = security->country().value_or("");
    row->type = security->isKestrolanTicker() ? kKestrolanType : "";
    row->industry = security->industry().value_or("");
    m_recentAutoCompleteRows.push_back(std::move(row));
}

void AutoCompleteView::filterRows(std::vector<std::shared_ptr<AutoCompleteRow>>& rows, const std::string& entry) {
    const auto entryWords = wordsOf(entry);
    if (entryWords.empty()) return;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const auto& row) { return !row || !rowMatches(*row, entryWords); }),
               rows.end());
}

void AutoCompleteView::onTransResponse(const std::shared_ptr<CocoaTransactionResult>& wrapped) {
    if (!m_request) return;
    const auto result = wrapped ? wrapped->getTransactionResult() : nullptr;
    if (!result) return;
    const bool current = result->getRequest() == m_request;
    if (result->getErrorCode() == 0) {
        m_response = std::dynamic_pointer_cast<AutoCompleteResponse>(result->getResponse());
        if (m_response) {
            // The reply may sit in the cache, read by other threads: work on copies.
            std::vector<std::shared_ptr<AutoCompleteRow>> fresh;
            for (const auto& row : m_response->getAutoCompleteRows()) {
                if (row) fresh.push_back(std::make_shared<AutoCompleteRow>(*row));
            }
            if (!current) filterRows(fresh, m_request->getEntry());
            for (auto& row : fresh) {
                const auto same = std::find_if(m_autoCompleteRows.begin(), m_autoCompleteRows.end(),
                                               [&](const auto& shown) { return shown->keyword == row->keyword; });
                if (same != m_autoCompleteRows.end()) m_autoCompleteRows.erase(same);
                m_autoCompleteRows.push_back(std::move(row));
            }
        }
        if (auto callback = m_callback.lock()) callback->autoCompleteError(std::nullopt);
    } else if (current) {
        if (auto callback = m_callback.lock()) callback->autoCompleteError(result->getErrorMessage());
    }
    m_dataIsLoaded = true;
    updateView();
}

void AutoCompleteView::clear() {
    m_lastEntry.reset();
    m_request.reset();
    m_response.reset();
    m_autoCompleteRows.clear();
    m_dataIsLoaded = true;
    updateView();
}

void AutoCompleteView::clearSelection(bool animated) {
    if (auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
}

void AutoCompleteView::flashScrollIndicators() { m_tableView->flashScrollIndicators(); }

void AutoCompleteView::updateView() {
    m_tableView->setFrame(ui::Rect(0, 0, bounds().size.width, bounds().size.height));
    if (!m_dataIsLoaded) return;
    m_tableView->reloadData();
    bringSubviewToFront(m_tableView.get());
}

// --- The table.

std::size_t AutoCompleteView::numberOfSections(ui::TableView&) { return 1; }

std::size_t AutoCompleteView::numberOfRows(ui::TableView&, std::size_t) {
    const std::size_t rows = m_autoCompleteRows.size();
    return rows + (showsRecents() && m_showDisclosure && rows > 0 ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> AutoCompleteView::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const ui::Rect frame(0, 0, ui::Screen::main().bounds().size.width, kCellHeight);
    if (indexPath.row() < m_autoCompleteRows.size()) {
        auto cell = std::dynamic_pointer_cast<AutoCompleteRowCell>(
            tableView.dequeueReusableCell(AutoCompleteRowCell::kSummaryCellIdentifier));
        if (!cell) {
            cell = AutoCompleteRowCell::create(frame, AutoCompleteRowCell::kSummaryCellIdentifier, std::nullopt,
                                               ui::ImageView::create(m_unselectedImage),
                                               ui::ImageView::create(m_selectedImage));
        }
        cell->setSecurity(securityOf(*m_autoCompleteRows[indexPath.row()]));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<AutoCompleteRowCell>(
        tableView.dequeueReusableCell(AutoCompleteRowCell::kClearCellIdentifier));
    if (!cell) {
        cell = AutoCompleteRowCell::create(frame, AutoCompleteRowCell::kClearCellIdentifier,
                                           UIColorKestrolan::kxMediumLightGrayColor(), nullptr, nullptr);
    }
    cell->setSecurity(nullptr);
    cell->setAltText(localized("Clear History"));
    return cell;
}

void AutoCompleteView::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    // The security the row's cell shows; the clear-history row (or a row without a parse key)
    // offers to clear the history instead.
    if (indexPath.row() < m_autoCompleteRows.size() && !m_autoCompleteRows[indexPath.row()]->keyword.empty()) {
        if (auto callback = m_callback.lock()) callback->autoCompleteFinished(securityOf(*m_autoCompleteRows[indexPath.row()]));
        return;
    }
    offerToClearHistory();
}

void AutoCompleteView::offerToClearHistory() {
    std::weak_ptr<AutoCompleteView> weak = std::static_pointer_cast<AutoCompleteView>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto alert = ui::AlertView::create(localized("Clear Stock History"), "", {}, localized("Cancel"),
                                           {localized("Clear")});
        alert->setCompletion([weak](ui::AlertView&, long index) {
            auto self = weak.lock();
            if (!self) return;
            self->clearSelection(true);
            if (index == 1) self->clearHistoryAndShowRecents();
        });
        alert->show();
        return;
    }
    auto sheet = ui::ActionSheet::create({}, {}, localized("Cancel"), {},
                                         {localized("Clear Stock History"), localized("Delete Cached Data")});
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    sheet->setCompletion([weak](ui::ActionSheet& shown, long index) {
        auto self = weak.lock();
        if (!self) return;
        if (index != shown.cancelButtonIndex() && (index == 0 || index == 1)) {
            if (index == 0) {
                auto area = self->m_securityArea ? self->m_securityArea : SecurityArea::getInstance();
                area->clearRecentSecurities();
            } else {
                TransactionManagerFactory::getFactory()->deleteAllCache();
            }
            self->doAutoComplete(std::nullopt);
        }
        self->clearSelection(true);
    });
    if (auto shownIn = window()) {
        sheet->showInView(shownIn);
    } else {
        sheet->showInView(std::static_pointer_cast<ui::View>(shared_from_this()));
    }
}

void AutoCompleteView::clearHistoryAndShowRecents() {
    auto area = m_securityArea ? m_securityArea : SecurityArea::getInstance();
    area->clearRecentSecurities();
    doAutoComplete(std::nullopt);
}
