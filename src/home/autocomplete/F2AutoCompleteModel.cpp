/*
 * Runs one autocomplete search at a time and holds its rows for a sectioned list.
 * requestAutoCompleteForText normalises the text, cancels what is pending and starts a
 * transaction; transResponse later receives the reply, rebuilds the rows and tells the delegate.
 * request_ ties the two together: a reply counts when it belongs to that very object. Rows live in
 * sections_ by heading, while sortedSectionKeys_ turns a section index into a heading, so the two
 * are filled and cleared together.
 */
#include "src/home/autocomplete/F2AutoCompleteModel.h"

#include <utility>

#include "platform/foundation/ThreadChecker.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

namespace {
constexpr auto kCategory = KXConsoleCategory::FRAMEWORK;
}  // namespace

F2AutoCompleteModel::F2AutoCompleteModel(const Passkey&) {}

// Built in two steps because the callback needs a shared_ptr to the model, which does not exist
// yet inside the constructor. Until the second step callback_ is null, which is why the destructor
// tests it.
std::shared_ptr<F2AutoCompleteModel> F2AutoCompleteModel::create() {
    auto model = std::make_shared<F2AutoCompleteModel>(Passkey());
    model->callback_ = CocoaTransactionCallback::create(model, &F2AutoCompleteModel::transResponse, true);
    return model;
}

F2AutoCompleteModel::~F2AutoCompleteModel() {
    clearCache();
    // Also cancels the pending request: the callback's waiting transactions go in every manager.
    if (callback_) callback_->deRegisterTarget();
    request_.reset();
}

void F2AutoCompleteModel::requestAutoCompleteForText(const std::string& text) {
    platform::assertMainThread("F2AutoCompleteModel::requestAutoCompleteForText");
    // The normalised form is both what is sent and what is compared, so "abc" followed by " ABC"
    // counts as the same text and starts no second transaction.
    const std::string normalised = platform::text::toUpper(platform::text::trim(text));
    if (normalised == searchForText_) {
        // The reply still due will inform the delegate.
        if (!pendingRequest_.load()) informResponseIsReady();
        return;
    }
    // Must come before the new state is set: cancelling drops request_ and clears the pending
    // flag, which would otherwise wipe out the request made below.
    cancelPendingRequest();
    searchForText_ = normalised;
    if (searchForText_.empty()) {
        informResponseIsReady();
        return;
    }
    // Set before the transaction starts, so that a reply or an exception clears the flag
    // afterwards and is not overwritten by it.
    pendingRequest_.store(true);
    // Three cases: null when functions are ignored, an empty string when the context is absent or
    // shorter than two UTF-16 units, else the context itself. "N" is thus sent as an empty string
    // and "NSE" as "NSE".
    std::shared_ptr<const std::string> fn;
    if (!ignoreFunctions_) {
        fn = std::make_shared<const std::string>(
            searchContext_ && platform::text::utf16Length(*searchContext_) >= 2 ? *searchContext_ : std::string());
    }
    request_ = AutoCompleteRequest::createAutoCompleteRequest(searchForText_, nullptr, std::move(fn));
    try {
        TransactionManager::getInstance()->startTransaction(request_, callback_, true, false, true, true, 3000);
    } catch (const KXException& e) {
        // No transaction manager (signed out): the request cannot go, so the model is not left
        // waiting for a reply that never comes, and the same text may be asked again.
        KXLOG_ERROR(kCategory, "F2AutoCompleteModel: cannot start the autocomplete request: %s", e.reason());
        // The rows already held stay, and the delegate is not called on this path.
        request_.reset();
        pendingRequest_.store(false);
        searchForText_.clear();
    }
}

void F2AutoCompleteModel::cancelPendingRequest() {
    // When idle, request_ is left alone, so the request of an answered text stays readable through
    // request().
    if (!pendingRequest_.load()) return;
    try {
        TransactionManager::getInstance()->cancelTransactions(callback_);
    } catch (const KXException&) {
        // No transaction manager: nothing waits.
    }
    // With request_ null, transResponse drops a reply that was already on its way when the cancel
    // ran.
    request_.reset();
    pendingRequest_.store(false);
}

void F2AutoCompleteModel::reset() { clearCache(); }

void F2AutoCompleteModel::clearCache() {
    sections_.clear();
    sortedSectionKeys_.clear();
}

std::size_t F2AutoCompleteModel::numberOfRowsInSection(std::size_t section) const {
    if (section >= sortedSectionKeys_.size()) return 0;
    // sections_ is ordered by heading and not by arrival, so an index has to go through the key
    // list. A key without a section is possible, since setSortedSectionKeys replaces the list
    // alone; it counts as having no rows.
    const auto found = sections_.find(sortedSectionKeys_[section]);
    return found == sections_.end() ? 0 : found->second.size();
}

std::string F2AutoCompleteModel::titleForSection(std::size_t section) const {
    return section < sortedSectionKeys_.size() ? sortedSectionKeys_[section] : std::string();
}

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteModel::rowAtPath(std::size_t section, std::size_t row) const {
    if (section >= sortedSectionKeys_.size()) return nullptr;
    const auto found = sections_.find(sortedSectionKeys_[section]);
    if (found == sections_.end() || row >= found->second.size()) return nullptr;
    return found->second[row];
}

std::optional<std::string> F2AutoCompleteModel::titleForRowAtPath(std::size_t section, std::size_t row) const {
    const auto found = rowAtPath(section, row);
    // None means there is no such row; a row without a description gives an empty string instead.
    if (!found) return std::nullopt;
    return found->userDescription();
}

std::optional<std::vector<std::shared_ptr<F2AutoCompleteRow>>> F2AutoCompleteModel::rowsForSectionIndex(
    std::size_t section) const {
    if (section >= sortedSectionKeys_.size()) return std::nullopt;
    const auto found = sections_.find(sortedSectionKeys_[section]);
    if (found == sections_.end()) return std::vector<std::shared_ptr<F2AutoCompleteRow>>();
    // The vector is copied but the rows are shared: the copy outlives clearCache, while a change
    // to a row shows in both.
    return found->second;
}

void F2AutoCompleteModel::addRow(const std::shared_ptr<F2AutoCompleteRow>& row) {
    if (row) ensureSectionExists(row->sectionHeading()).push_back(row);
}

std::vector<std::shared_ptr<F2AutoCompleteRow>>& F2AutoCompleteModel::ensureSectionExists(const std::string& heading) {
    // One lookup both finds and inserts. The key is appended just when the section is new, so a
    // heading is listed once, in order of first arrival. The returned reference survives the
    // adding of other sections, as map nodes do not move, but not clearCache.
    const auto [at, made] = sections_.try_emplace(heading);
    if (made) {
        at->second.reserve(8);
        sortedSectionKeys_.push_back(heading);
    }
    return at->second;
}

bool F2AutoCompleteModel::rowCanBeParsed(const AutoCompleteRow& row) {
    if (!parsingCheckEnabled_) return true;
    const auto judge = delegate_.lock();
    if (!judge) return true;
    // Compares the heading as the reply gives it. The check therefore has to run before
    // F2AutoCompleteRow::create, which turns "Security" into "SECURITIES".
    if (row.heading == "Security" && assumeAllSecuritiesAreParseable_) return true;
    // A delegate that does not judge accepts every row.
    return judge->autoCompleteCommandLineCanBeParsed(*this, row.getRunCmd()).value_or(true);
}

void F2AutoCompleteModel::transResponse(const std::shared_ptr<CocoaTransactionResult>& wrapped) {
    platform::assertMainThread("F2AutoCompleteModel::transResponse");
    const auto result = wrapped ? wrapped->getTransactionResult() : nullptr;
    // Compares request objects, not texts. If "AB" was superseded by "ABC", the late reply to "AB"
    // carries the older request and is dropped here, leaving the model pending for "ABC".
    if (!request_ || !result || result->getRequest() != request_) return;
    if (result->getErrorCode() != 0) {
        // The current request failed: leave the pending state and forget the text, so that the
        // same text can be asked again; the rows of the last reply stay.
        KXLOG_INFO(kCategory, "F2AutoCompleteModel: the autocomplete request failed (%d)", result->getErrorCode());
        request_.reset();
        pendingRequest_.store(false);
        searchForText_.clear();
        return;
    }
    // A successful result whose response is of another type gives null: the old rows are still
    // cleared, and the delegate is told of an empty result.
    const auto response = std::dynamic_pointer_cast<AutoCompleteResponse>(result->getResponse());
    clearCache();
    if (response) {
        for (const auto& shared : response->getAutoCompleteRows()) {
            if (!shared) continue;
            // The response may sit in the cache's memory map, read by other threads: work on a copy.
            AutoCompleteRow row = *shared;
            // Gives the row an explicit command line, so that its runLine is set. The recent
            // searches match rows by runLine, not by keyword.
            if (row.runCmd.empty()) row.runCmd = row.keyword;
            if (rowCanBeParsed(row)) addRow(F2AutoCompleteRow::create(row));
        }
    }
    // Cleared before the delegate is called, so that it sees responseIsReady() as true and can ask
    // for another text from within the call.
    pendingRequest_.store(false);
    informResponseIsReady();
}

void F2AutoCompleteModel::informResponseIsReady() {
    // The locked pointer keeps the delegate alive for the length of the call; if it is already
    // gone, nothing happens.
    if (const auto receiver = delegate_.lock()) receiver->autoCompleteModelResponseReady(*this);
}
