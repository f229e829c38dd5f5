#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class DuvoAddNoteRequest;
class DuvoView;
class F2DuvoViewController;
class F2ThemeTextView;
class TransactionManager;
class TransactionResult;
namespace platform::ui {
class BarButtonItem;
}

// A note's text as the ticket takes it: trimmed, runs of line feeds made one, wrapped at
// kMaxCharsPerLine, cut into lines at every line break. Empty: nothing is left; too long: more
// than kMaxLines lines.
struct DuvoNoteText {
    static constexpr int kMaxCharsPerLine = 80;
    static constexpr std::size_t kMaxLines = 9;
    enum class Outcome { Lines, Empty, TooLong };
    Outcome outcome = Outcome::Empty;
    std::vector<std::string> lines;
    static DuvoNoteText prepare(const std::string& text);
    // Whether the text holds anything but white space and line breaks.
    static bool hasContent(const std::string& text);
};

class DuvoAddNoteViewDelegate {
public:
    virtual ~DuvoAddNoteViewDelegate() = default;
    virtual void addNoteDidComplete() = 0;
    virtual void addNoteDidCancel() = 0;
    // The "Add" button is enabled exactly when the text holds something.
    virtual void addNoteTextChanged(bool hasContent) = 0;
};

// The note being written: sent once per "Add" with the nonce the ticket screen made (the same
// nonce again after a failure); on success the ticket screen reloads and the screen closes.
// Main thread only.
class DuvoAddNoteView : public platform::ui::View, public platform::ui::TextViewDelegate {
public:
    static std::shared_ptr<DuvoAddNoteView> create(std::int32_t number, std::weak_ptr<DuvoView> parent, std::string nonce,
                                                   std::weak_ptr<DuvoAddNoteViewDelegate> delegate, TransactionManager* manager);
    DuvoAddNoteView(std::int32_t number, std::weak_ptr<DuvoView> parent, std::string nonce, std::weak_ptr<DuvoAddNoteViewDelegate> delegate,
                    TransactionManager* manager);
    ~DuvoAddNoteView() override;

    void addNote();
    void cancel();
    bool becomeFirstResponder() override;
    void keyboardWillChange(const platform::Notification& notification, bool shown);
    // The reply (also the tests' way in).
    void handleAddResult(const std::shared_ptr<TransactionResult>& result);

    void didChange(platform::ui::TextView& textView) override;

    const std::shared_ptr<F2ThemeTextView>& textView() const { return m_textView; }
    const std::shared_ptr<DuvoAddNoteRequest>& request() const { return m_request; }
    const std::string& nonce() const { return m_nonce; }

private:
    void init();
    void onAddResponse(const std::shared_ptr<CocoaTransactionResult>& result);

    std::shared_ptr<F2ThemeTextView> m_textView;
    std::shared_ptr<DuvoAddNoteRequest> m_request;
    std::shared_ptr<CocoaTransactionCallback> m_callback;
    std::int32_t m_number;
    std::weak_ptr<DuvoAddNoteViewDelegate> m_delegate;
    std::string m_nonce;
    std::weak_ptr<DuvoView> m_parent;
    TransactionManager* m_manager;
};

// The modal "Add Note" screen of a ticket.
class F2DuvoAddNoteController : public F2ViewController, public DuvoAddNoteViewDelegate {
public:
    F2DuvoAddNoteController(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2DuvoViewController> parent,
                            std::string nonce);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void addNoteDidComplete() override;
    void addNoteDidCancel() override;
    void addNoteTextChanged(bool hasContent) override;

    const std::shared_ptr<platform::ui::BarButtonItem>& addItem() const { return m_addItem; }
    const std::string& nonce() const { return m_nonce; }
    std::shared_ptr<DuvoAddNoteView> addNoteView() const;

private:
    std::int32_t mDuvoNumber;
    std::string m_nonce;
    std::shared_ptr<platform::ui::BarButtonItem> m_addItem;
    std::weak_ptr<F2DuvoViewController> _parent;
    platform::ObserverToken m_keyboardWillShow;
    platform::ObserverToken m_keyboardWillHide;
};
