#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2PopoverController;
class F2SdskAddNoteViewController;
class F2SdskAddRepViewController;
class F2SdskSubscribeViewController;
class F2SdskTicketContentScrollView;
namespace platform::ui {
class BarButtonItem;
class View;
}  // namespace platform::ui

// The base of the ticket and approval screens: the ticket number, the "Error" alert and the way
// back. Main thread only.
class F2SdskViewController : public F2ViewController {
public:
    F2SdskViewController(std::int32_t sdskNumber, const std::shared_ptr<F2UserContext>& userContext)
        : F2ViewController(userContext), sdskNumber_(sdskNumber) {}

    std::int32_t sdskNumber() const { return sdskNumber_; }
    void setSdskNumber(std::int32_t number) { sdskNumber_ = number; }

    // "Error" with the message, the ticket number in place of a "%d" in it (nothing else of the
    // text is interpreted), and "Close", which leaves the screen when `shouldPop`.
    void showErrorAlert(const std::string& message, bool shouldPop);
    static std::string errorText(const std::string& message, std::int32_t sdskNumber);
    // Clears the toolbar, then pops the screen from its navigation controller, else its app stack.
    void pop();

private:
    std::int32_t sdskNumber_;
};

// One ticket as the server draws it, with its actions: refresh, add a note, attach to mail, add a
// representative, subscribe a contact, dispute, and the approval screen ("APPR", root only).
class F2SdskTicketViewController : public F2SdskViewController {
public:
    static std::shared_ptr<F2SdskTicketViewController> initWithSdskNumber(std::int32_t sdskNumber, bool isRoot,
                                                                          const std::shared_ptr<F2UserContext>& userContext);
    F2SdskTicketViewController(std::int32_t sdskNumber, bool isRoot, const std::shared_ptr<F2UserContext>& userContext)
        : F2SdskViewController(sdskNumber, userContext), isRoot_(isRoot) {}

    bool isRoot() const { return isRoot_; }
    const std::shared_ptr<F2SdskTicketContentScrollView>& content() const { return content_; }
    const std::shared_ptr<F2SdskAddNoteViewController>& addNoteViewController() const { return addNote_; }
    const std::shared_ptr<F2SdskAddRepViewController>& addRepViewController() const { return addRep_; }
    const std::shared_ptr<F2SdskSubscribeViewController>& subscribeViewController() const { return subscribe_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& doneItem() const { return doneItem_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    // `fresh`: after an action, not from the response cache.
    void onRefresh(bool fresh = false);
    void onShowAppr();
    void onAddNote(const std::shared_ptr<platform::ui::View>& sender);
    void onAddRep(const std::shared_ptr<platform::ui::View>& sender);
    void onSubscribeUser(const std::shared_ptr<platform::ui::View>& sender);
    void doneAddNote();
    void doneAddRep();
    void doneSubscribe();
    void cancelForm();
    void onSendAsAttachment();
    void onDispute();
    void onMore(const std::shared_ptr<platform::ui::View>& sender);

    // The reply of a view: the "screen" array becomes the content's elements (an empty page when
    // there is none) and the content is drawn again.
    void showScreenDescription(const std::string& json);

private:
    void setUpToolbar();
    void presentForm(const std::shared_ptr<F2ViewController>& form, const std::shared_ptr<platform::ui::View>& sender,
                     void (F2SdskTicketViewController::*done)());
    void closeForm();

    bool isRoot_;
    std::shared_ptr<F2SdskTicketContentScrollView> content_;
    std::shared_ptr<F2SdskAddNoteViewController> addNote_;
    std::shared_ptr<F2SdskAddRepViewController> addRep_;
    std::shared_ptr<F2SdskSubscribeViewController> subscribe_;
    std::shared_ptr<F2PopoverController> popover_;
    std::shared_ptr<platform::ui::BarButtonItem> doneItem_;
};
