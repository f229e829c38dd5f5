#pragma once

#include <cstdint>
#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class DuvoSubscriberView;
class F2ContactSelectionViewController;
class F2DuvoSubscriberContactDelegate;

// "Subscribers" of one ticket, with an add button that pushes the contact picker ("Add
// Subscriber"). 320 by 650 points in a popover. Main thread only.
class F2DuvoSubscriberViewController : public F2ViewController {
public:
    static std::shared_ptr<F2DuvoSubscriberViewController> initWithDuvoNumber(std::int32_t number,
                                                                              const std::shared_ptr<F2UserContext>& userContext);
    F2DuvoSubscriberViewController(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext);

    // The picker over the user's address book and the user directory; a choice goes to `delegate`
    // with the picker. Both held weakly by the picker's callbacks.
    static std::shared_ptr<F2ContactSelectionViewController> contactSelectionViewControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2DuvoSubscriberContactDelegate>& delegate);

    void loadView() override;
    void viewDidLoad() override;
    void onAdd();

    std::int32_t duvoNumber() const { return mDuvoNumber; }
    std::shared_ptr<DuvoSubscriberView> subscriberView() const;
    const std::shared_ptr<platform::ui::BarButtonItem>& addItem() const { return m_addItem; }

private:
    std::int32_t mDuvoNumber;
    std::shared_ptr<platform::ui::BarButtonItem> m_addItem;
};
