#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2ACPushNotificationsHeaderView;
class F2ACPushNotificationsViewController;
class F2TableView;

// The push-rules screen's view: its table (plain, filling the view) and the header view, which is
// the table's header and not a subview of its own. Each layout sizes the header to the table's
// width and sets it again, so the table takes the header's new height.
class F2ACPushNotificationsView : public platform::ui::View {
public:
    static std::shared_ptr<F2ACPushNotificationsView> create(const platform::ui::Rect& frame,
                                                             const std::shared_ptr<F2ACPushNotificationsViewController>& viewController);
    using View::View;
    void layoutSubviews() override;

    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ACPushNotificationsHeaderView>& headerView() const { return m_headerView; }

private:
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2ACPushNotificationsHeaderView> m_headerView;
};
