#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Appender/F2WidgetAddViewController.h"
#include "src/home/ui/Appender/F2WidgetAddViewControllerDelegate.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform::ui {
class TapGestureRecognizer;
}
class F2NewsSearchNameInputView;

// "Add News Search to Home": the home screen's add buttons with a name entry for the search and
// notes under them. It makes no widget data: the delegate builds and adds the widget, named by
// `searchName`. Once a button was used the name can no longer change. While the name is being
// edited a tap outside the entry only ends the editing (the buttons take no touches then).
class F2NewsSearchWidgetAddViewController : public F2WidgetAddViewController,
                                            public F2WidgetAddViewControllerDelegate,
                                            public KXKeyboardEventCallbacks,
                                            public platform::ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<F2NewsSearchWidgetAddViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    using F2WidgetAddViewController::F2WidgetAddViewController;

    // The taps go to this delegate (the screen stands between to lock the name afterwards).
    std::shared_ptr<F2WidgetAddViewControllerDelegate> searchDelegate() const { return searchDelegate_.lock(); }
    void setSearchDelegate(const std::shared_ptr<F2WidgetAddViewControllerDelegate>& delegate);

    bool allowSearchNameEntry() const { return allowSearchNameEntry_; }
    void setAllowSearchNameEntry(bool allow) { allowSearchNameEntry_ = allow; }
    // The typed name when there is one, else the proposed name.
    std::string searchName() const;
    void setSearchName(std::string name) { searchName_ = std::move(name); }
    const std::string& searchFooterText() const { return searchFooterText_; }
    void setSearchFooterText(std::string text) { searchFooterText_ = std::move(text); }
    const std::string& footerText() const { return footerText_; }
    void setFooterText(std::string text) { footerText_ = std::move(text); }
    const std::shared_ptr<F2NewsSearchNameInputView>& searchNameInputView() const { return searchNameInputView_; }

    static std::shared_ptr<platform::ui::View> createLabelWithText(const std::string& text, double width);
    ~F2NewsSearchWidgetAddViewController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    void dismissKeyboard();
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& keyboardDismissTapGestureRecognizer() const {
        return keyboardDismissTapGestureRecognizer_;
    }

    bool respondsToDidTapAddToBanner() const override;
    void widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController& screen) override;
    bool respondsToDidTapAddToWidgets() const override;
    void widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) override;

private:
    void lockName();
    void addGestureRecogniserToView(const std::shared_ptr<platform::ui::View>& view);

    std::weak_ptr<F2WidgetAddViewControllerDelegate> searchDelegate_;
    bool allowSearchNameEntry_ = false;
    std::string searchName_;
    std::string searchFooterText_;
    std::string footerText_;
    std::shared_ptr<F2NewsSearchNameInputView> searchNameInputView_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> keyboardDismissTapGestureRecognizer_;
};
