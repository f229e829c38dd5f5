#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tickets/ui/DuvoView.h"

class F2ActionItem;
class F2Segue;

// The screen of one help-desk ticket: the ticket page, a refresh button, and the toolbar's
// "History" (to the newest note), "Add Note", "Subscribe" and "View Subscribers". Links in the
// notes run their commands. Main thread only.
class F2DuvoViewController : public F2ViewController, public DuvoViewDelegate {
public:
    static std::shared_ptr<F2DuvoViewController> initWithDuvoNumber(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext);
    F2DuvoViewController(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext);

    // Into the home app: pushes the screen of `number` on the segue's navigation controller, for
    // users of the help-desk firm only.
    static std::shared_ptr<F2Segue> segueWithDuvoNumber(std::int32_t number);

    void loadView() override;
    void viewDidLoad() override;

    void refresh();
    // The user's number and the time in whole seconds, one after the other.
    std::string addNoteNonce() const;
    // The add-note screen, modal in a page sheet.
    void onAddNote();
    // "View Subscribers": the ticket's subscribers, in a popover from the sender on the pad, else
    // pushed in the detail place of the stack.
    void onSubscriberList(const std::shared_ptr<platform::ui::View>& sender);

    void onLinkSelected(const platform::Url& url) override;
    std::string parseKXLinks(const std::string& text) override;
    void onDuvoErrorDialogDismissed() override;

    std::int32_t duvoNumber() const { return mDuvoNumber; }
    std::shared_ptr<DuvoView> duvoView() const;
    // The command a tap on a link of `url` runs: the host of a "kxacmd" or "mailto" address, else
    // the whole address.
    static std::string commandOfLink(const platform::Url& url);

private:
    void setUpToolbar();

    std::int32_t mDuvoNumber;
    std::shared_ptr<platform::ui::BarButtonItem> m_refreshItem;
};
