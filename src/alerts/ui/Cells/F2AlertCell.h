#pragma once

#include <memory>
#include <string>

#include "src/alerts/ui/Cells/F2ACAlertActionDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace DurirUzidido::DataLayer {
class Alert;
}
namespace platform::ui {
class LayoutFile;
}
class F2AlertCellHeaderView;
class F2AlertWrapper;

// The base of the alert cells: the header band, the star and share actions, the dimming of alerts
// already read, the list's new-alerts divider, and the error row of an alert of an unknown
// application. Cells come from the layout named after their class. Main thread only.
class F2AlertCell : public F2TableViewCell, public F2ACAlertActionDelegate {
public:
    using Alert = DurirUzidido::DataLayer::Alert;
    static constexpr const char* kReuseIdentifier = "F2AlertCell";

    // A plain cell from the layout "F2AlertCell".
    static std::shared_ptr<F2AlertCell> cellFromLayout();
    F2AlertCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~F2AlertCell() override;

    virtual void awakeFromNib();
    void prepareForReuse() override;
    // The error presentation of the base; each kind replaces it.
    virtual void configureWithAlert(const Alert* alert);
    // The size an alert needs at the cell's width; the base: the cell's size.
    virtual platform::ui::Size sizeWithAlert(const Alert* alert);
    void setStarred(bool starred);
    // Labels at 0.6 alpha for an alert already read, else 1.
    void setInteracted(bool interacted);
    bool toggleStar(const std::shared_ptr<platform::Object>& sender) override;
    void share(const std::shared_ptr<platform::Object>& sender) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    virtual void setHighlightedColors(bool highlighted) { (void)highlighted; }

    const std::shared_ptr<F2AlertWrapper>& alert() const { return m_alert; }
    void setAlert(std::shared_ptr<F2AlertWrapper> alert) { m_alert = std::move(alert); }
    const std::shared_ptr<F2AlertCellHeaderView>& headerView() const { return m_headerView; }
    std::shared_ptr<platform::ui::View> content() const { return m_content.lock(); }
    std::shared_ptr<platform::ui::View> dividerView() const { return m_dividerView.lock(); }
    void setDividerView(const std::shared_ptr<platform::ui::View>& divider) { m_dividerView = divider; }
    std::shared_ptr<F2ACAlertActionDelegate> actionDelegate() const { return m_actionDelegate.lock(); }
    void setActionDelegate(std::weak_ptr<F2ACAlertActionDelegate> delegate) { m_actionDelegate = std::move(delegate); }

protected:
    // Loads the layout named `name` whose root is a cell of class T, takes its outlets and wakes it.
    template <class T>
    static std::shared_ptr<T> loadCell(const char* name);
    // The outlets of the kind; the base takes "content".
    virtual void takeOutlets(const platform::ui::LayoutFile& layout);
    // The divider along the cell's bottom edge.
    void placeDivider();

private:
    static void registerLayoutClass(const char* name, std::shared_ptr<F2AlertCell> (*make)());
    static std::shared_ptr<F2AlertCell> loadAny(const char* name);

    std::shared_ptr<F2AlertWrapper> m_alert;
    std::shared_ptr<F2AlertCellHeaderView> m_headerView;
    std::weak_ptr<platform::ui::View> m_content;
    std::weak_ptr<platform::ui::View> m_dividerView;
    std::weak_ptr<F2ACAlertActionDelegate> m_actionDelegate;

};

template <class T>
std::shared_ptr<T> F2AlertCell::loadCell(const char* name) {
    registerLayoutClass(name, +[]() -> std::shared_ptr<F2AlertCell> {
        return make<T>(platform::ui::TableViewCellStyle::Default, T::kReuseIdentifier);
    });
    return std::dynamic_pointer_cast<T>(loadAny(name));
}
