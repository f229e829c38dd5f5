#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/home/ui/Widgets/F2TableWidgetController.h"
#include "src/markets/IBCM/F2IBCMDevelopmentsPanel.h"

class F2IBCMEventModel;
class F2ModalLoadingView;
namespace platform::ui {
class Label;
}

// "DEVELOPMENTS (1 Month)": a covered company's developments on the pad quote, in reply order,
// "No Developments Found" over an empty list. Its host asks its own coverage core for them at
// each refresh and loads them here (the spinner shows while the list is empty). Made with
// `create`. Main thread.
class F2IBCMDevelopmentWidget : public F2TableWidgetController, public F2IBCMDevelopmentsPanel {
public:
    static constexpr double kF2IBCMTunableDevelopmentsTableWidgetHeight = 160;
    static constexpr double kRowHeight = 191;
    static constexpr const char* kNoResultsText = "No Developments Found";

    static std::shared_ptr<F2WidgetData> widgetDataWithTicker(const std::string& ticker);
    static std::shared_ptr<F2IBCMDevelopmentWidget> create(const std::string& ticker, const std::string& uniqueId,
                                                           const std::shared_ptr<F2UserContext>& userContext);
    F2IBCMDevelopmentWidget(const std::string& ticker, std::string uniqueId, const std::shared_ptr<F2UserContext>& userContext);

    void loadData(std::vector<std::shared_ptr<const F2IBCMEventModel>> developments, bool reloadView) override;
    void showSpinnerIfNeeded() override;
    void hideSpinner() override;

    void widgetViewWasAdded() override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    const std::vector<std::shared_ptr<const F2IBCMEventModel>>& developments() const { return m_developments; }
    const std::shared_ptr<platform::ui::Label>& noResultsLabel() const { return m_noResultsLabel; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }

private:
    void setupNoResultsLabel();
    void toggleNoResultsLabel(bool show);

    std::string m_uniqueId;
    std::vector<std::shared_ptr<const F2IBCMEventModel>> m_developments;
    std::shared_ptr<platform::ui::Label> m_noResultsLabel;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
};
