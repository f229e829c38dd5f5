#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AutoCompleteRequest;
struct AutoCompleteRow;
class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2AutoCompleteModelDelegate;
class F2AutoCompleteRow;

// Turns the text typed into a search field into grouped result rows: normalises the text (trimmed,
// upper-cased), sends the autocomplete transaction, drops rows the caller cannot run, groups the
// rest by heading (sections in the order their heading first occurs, rows in reply order) and
// tells its delegate when they are ready. One request is out at a time; a new text cancels the
// old request and supersedes the model's requests still waiting in the transaction queue.
//
// Idle or pending: a new non-empty text makes it pending; a processed reply, a failed reply to the
// current request, a cancel or an empty text make it idle. A failure keeps the rows and forgets the
// text, so asking again with the same text sends it again. Replies to older texts are dropped.
//
// Lives on the main thread: results are handed over there by the transaction callback.
class F2AutoCompleteModel : public std::enable_shared_from_this<F2AutoCompleteModel> {
public:
    // init
    static std::shared_ptr<F2AutoCompleteModel> create();
    ~F2AutoCompleteModel();
    F2AutoCompleteModel(const F2AutoCompleteModel&) = delete;
    F2AutoCompleteModel& operator=(const F2AutoCompleteModel&) = delete;

    // The same text as the last one (after normalising) re-reports the held rows when idle and
    // waits for the pending reply otherwise; an empty text cancels and reports at once (the rows
    // stay); any other text is sent.
    void requestAutoCompleteForText(const std::string& text);
    void cancelPendingRequest();
    // Remove every section (reset calls clearCache).
    void reset();
    void clearCache();

    bool responseIsReady() const { return !pendingRequest_.load(); }
    std::size_t numberOfSections() const { return sortedSectionKeys_.size(); }
    // 0 past the last section.
    std::size_t numberOfRowsInSection(std::size_t section) const;
    // The heading; the index must be below numberOfSections() (else empty).
    std::string titleForSection(std::size_t section) const;
    // Null past the last section or row.
    std::shared_ptr<F2AutoCompleteRow> rowAtPath(std::size_t section, std::size_t row) const;
    // The row's userDescription; none when there is no such row.
    std::optional<std::string> titleForRowAtPath(std::size_t section, std::size_t row) const;
    // None past the last section.
    std::optional<std::vector<std::shared_ptr<F2AutoCompleteRow>>> rowsForSectionIndex(std::size_t section) const;
    // Appends the row to the section of its heading.
    void addRow(const std::shared_ptr<F2AutoCompleteRow>& row);
    // The section's rows, made (and appended to the section order) for a new heading.
    std::vector<std::shared_ptr<F2AutoCompleteRow>>& ensureSectionExists(const std::string& heading);
    // The parse check (parsingCheckEnabled, the delegate's judgement, assumeAllSecuritiesAreParseable).
    bool rowCanBeParsed(const AutoCompleteRow& row);
    // The reply handler (on the main thread).
    void transResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void informResponseIsReady();

    std::shared_ptr<F2AutoCompleteModelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<F2AutoCompleteModelDelegate>& delegate) { delegate_ = delegate; }
    bool pendingRequest() const { return pendingRequest_.load(); }
    void setPendingRequest(bool pending) { pendingRequest_.store(pending); }
    const std::string& searchForText() const { return searchForText_; }
    void setSearchForText(std::string text) { searchForText_ = std::move(text); }
    bool parsingCheckEnabled() const { return parsingCheckEnabled_; }
    void setParsingCheckEnabled(bool enabled) { parsingCheckEnabled_ = enabled; }
    bool assumeAllSecuritiesAreParseable() const { return assumeAllSecuritiesAreParseable_; }
    void setAssumeAllSecuritiesAreParseable(bool assume) { assumeAllSecuritiesAreParseable_ = assume; }
    bool ignoreFunctions() const { return ignoreFunctions_; }
    void setIgnoreFunctions(bool ignore) { ignoreFunctions_ = ignore; }
    // The search context sent as the FN value ("NSE" for news search, ...); none by default.
    const std::optional<std::string>& searchContext() const { return searchContext_; }
    void setSearchContext(std::optional<std::string> context) { searchContext_ = std::move(context); }
    const std::vector<std::string>& sortedSectionKeys() const { return sortedSectionKeys_; }
    void setSortedSectionKeys(std::vector<std::string> keys) { sortedSectionKeys_ = std::move(keys); }

    // The request of the last text sent (kept after its reply); null when none.
    const std::shared_ptr<AutoCompleteRequest>& request() const { return request_; }

    struct Passkey;
    explicit F2AutoCompleteModel(const Passkey&);

private:
    std::shared_ptr<AutoCompleteRequest> request_;
    std::shared_ptr<CocoaTransactionCallback> callback_;
    std::map<std::string, std::vector<std::shared_ptr<F2AutoCompleteRow>>> sections_;
    std::vector<std::string> sortedSectionKeys_;
    std::atomic<bool> pendingRequest_{false};
    bool parsingCheckEnabled_ = true;
    bool assumeAllSecuritiesAreParseable_ = true;
    bool ignoreFunctions_ = false;
    std::weak_ptr<F2AutoCompleteModelDelegate> delegate_;
    std::string searchForText_;
    std::optional<std::string> searchContext_;
};

struct F2AutoCompleteModel::Passkey {
private:
    Passkey() = default;
    friend class F2AutoCompleteModel;
};
