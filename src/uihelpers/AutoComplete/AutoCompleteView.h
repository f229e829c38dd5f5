#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "src/uihelpers/core/SecurityArea/SecurityAreaCallback.h"

namespace platform::ui {
class Image;
class TableView;
}  // namespace platform::ui
class AutoCompleteCallback;
class AutoCompleteRequest;
class AutoCompleteResponse;
struct AutoCompleteRow;
class CocoaTransactionCallback;
class CocoaTransactionResult;
class SecurityArea;

// A self-contained security search list. While its text is empty it lists the user's recent
// securities (with a last row offering to clear the history when made with showDisclosure); while
// text is entered it narrows the rows shown at once and merges in the autocomplete service's rows
// for that text, each keyword once. A tap on a security hands it to the callback. The host gives
// the text (doAutoComplete), the frame and the callback; the view owns no search field. Replies
// for an older text add only their rows that match the current one; replies after the text was
// emptied, or after the view is gone, are dropped. Main thread.
class AutoCompleteView : public platform::ui::View,
                         public platform::ui::TableViewDataSource,
                         public platform::ui::TableViewDelegate,
                         public SecurityAreaCallback {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kCellHeight = 48;
    static constexpr int kTimeoutMilliseconds = 3000;
    // The type of a row whose keyword is in the terminal's own ticker form.
    static constexpr const char* kKestrolanType = "Kestrolan";

    // initWithFrame:callback:showDisclosure:. The store of recent securities is the process's
    // unless one is given (tests).
    static std::shared_ptr<AutoCompleteView> create(const platform::ui::Rect& frame,
                                                    const std::shared_ptr<AutoCompleteCallback>& callback,
                                                    bool showDisclosure,
                                                    std::shared_ptr<SecurityArea> securityArea = nullptr);
    AutoCompleteView(const platform::ui::Rect& frame, bool showDisclosure);
    ~AutoCompleteView() override;

    // Searches for the text (none or empty: the recents); the context is accepted and not used.
    void doAutoComplete(const std::optional<std::string>& text);
    void doAutoComplete(const std::optional<std::string>& text, const std::string& autoCompleteContext);
    // Forgets the text, the request and the reply and empties the list.
    void clear();
    void clearSelection(bool animated);
    // The headless screen draws no scroll indicators; kept for hosts that call it.
    void flashScrollIndicators();
    // Fits the table to the view and, when no reply is awaited, reloads it and brings it to front.
    void updateView();
    // Receives a result of the service request (on the main thread).
    void onTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    // Keeps the rows in which every word of `entry` starts a word of the keyword or description.
    static void filterRows(std::vector<std::shared_ptr<AutoCompleteRow>>& rows, const std::string& entry);

    // SecurityAreaCallback: one recent security, appended as a row.
    void addRecentSecurity(const std::shared_ptr<Security>& security) override;

    const std::optional<std::string>& lastEntry() const { return m_lastEntry; }
    void setLastEntry(std::optional<std::string> entry) { m_lastEntry = std::move(entry); }
    bool dataIsLoaded() const { return m_dataIsLoaded; }
    bool showDisclosure() const { return m_showDisclosure; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<AutoCompleteRow>>& autoCompleteRows() const { return m_autoCompleteRows; }
    const std::shared_ptr<AutoCompleteRequest>& request() const { return m_request; }
    const std::shared_ptr<AutoCompleteResponse>& response() const { return m_response; }

    // platform::ui::TableViewDataSource / TableViewDelegate
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    bool showsRecents() const { return !m_lastEntry || m_lastEntry->empty(); }
    void offerToClearHistory();
    void clearHistoryAndShowRecents();

    std::shared_ptr<platform::ui::TableView> m_tableView;
    bool m_showDisclosure = false;
    bool m_dataIsLoaded = true;
    std::weak_ptr<AutoCompleteCallback> m_callback;
    std::optional<std::string> m_lastEntry;
    std::shared_ptr<AutoCompleteRequest> m_request;
    std::shared_ptr<AutoCompleteResponse> m_response;
    std::vector<std::shared_ptr<AutoCompleteRow>> m_autoCompleteRows;
    std::vector<std::shared_ptr<AutoCompleteRow>> m_recentAutoCompleteRows;
    std::shared_ptr<CocoaTransactionCallback> m_transCallback;
    std::shared_ptr<platform::ui::Image> m_unselectedImage;
    std::shared_ptr<platform::ui::Image> m_selectedImage;
    std::shared_ptr<SecurityArea> m_securityArea;  // null: the process's, fetched when needed
};
