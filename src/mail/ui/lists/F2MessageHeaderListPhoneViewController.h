#pragma once

#include <memory>

#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"

class F2ActionItem;

// The phone form: "Compose" in the toolbar and, for an inbox list, the filter toggle that shows or
// hides the filter bar heading the table (kept in the "pref.msg.ui.showFilterBar" preference);
// hiding it drops the quick filter.
class F2MessageHeaderListPhoneViewController : public F2MessageHeaderListViewController {
public:
    using F2MessageHeaderListViewController::F2MessageHeaderListViewController;
    bool showsFilterBar() const { return showsFilterBar_; }
    const std::shared_ptr<F2ActionItem>& filterItem() const { return m_filterItem; }
    void filterAction();
    void composePressed();

    // Back from the reader: the row last read lights up and fades, and the link to the reader ends.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void initialiseSearchAndFilterViews() override;
    void configureSearchAndFilterViewsAnimated(bool animated) override;

private:
    void configureSearchAndFilterViews(bool animated = true);

    std::shared_ptr<F2ActionItem> m_composeItem, m_filterItem;
    bool showsFilterBar_ = false;
};
