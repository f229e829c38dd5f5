/*
 * Declares the push-rules screen and its two row types, the checkable rule cell and the spinner
 * row. A screen is made through initWithModel(), serves as data source and delegate of its own
 * table, and draws its rows from the definitions and options it caches. Each rule cell carries the
 * definition it shows, which is how a tap on a row finds the rule ids to change.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
class Switch;
}  // namespace platform::ui
class F2ACSettingsModel;
class F2ACSettingsModelAlertDefinition;
class F2ACSettingsModelAppPushOptions;
class F2ACPushNotificationsHeaderView;
class F2ACPushNotificationsView;
class F2TableView;

// One alert rule of the push-rules screen: its header and description, checked when every rule id
// of it raises pushes.
class F2AlertRuleTableViewCellCheckbox : public F2TableViewCellCheckbox {
public:
    // Cells made by cell() carry this identifier and cellForRow() dequeues with it, so both have
    // to use the same one.
    static constexpr const char* kReuseIdentifier = "F2AlertRuleTableViewCellCheckbox";
    static std::shared_ptr<F2AlertRuleTableViewCellCheckbox> cell();
    using F2TableViewCellCheckbox::F2TableViewCellCheckbox;

    // Taps and a dimmed content view (0.5) while push notifications are off.
    void setRuleEnabled(bool enabled);
    // Sets the cell to this width and returns the size it needs. Set both texts first, since an
    // empty one takes no space in the result.
    platform::ui::Size sizeToFitWidth(double width);
    void layoutSubviews() override;

    // The definition shown in this row, set by cellForRow() each time the cell is used. It is null
    // in a new cell and in the layout cell; didSelect() ignores a row without one.
    std::shared_ptr<F2ACSettingsModelAlertDefinition> alertDefinition;
    const std::shared_ptr<platform::ui::Label>& header() const { return m_header; }
    const std::shared_ptr<platform::ui::Label>& ruleDescription() const { return m_description; }

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Label> m_header;
    std::shared_ptr<platform::ui::Label> m_description;
};

// The "Reloading..." row with its spinner.
class F2ReloadingStatus : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ReloadingCell";
    static std::shared_ptr<F2ReloadingStatus> cell();
    using F2TableViewCell::F2TableViewCell;
    void prepareForReuse() override;
    void layoutSubviews() override;
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
};

// The push-rules screen of one alert application (push codes: 0 news, 1 market, 2 economic):
// switches its push notifications on or off and picks the alert definitions whose alerts may raise
// a push. Every change is written at once through the settings model.
class F2ACPushNotificationsViewController : public F2ViewController,
                                             public platform::ui::TableViewDataSource,
                                             public F2TableViewDelegate {
public:
    static constexpr const char* kNoDefinitionsText = "No alert definitions found.";
    static constexpr const char* kFailureTitle = "Failed to update Alert Definitions";

    // None for another code.
    static std::shared_ptr<F2ACPushNotificationsViewController> initWithModel(const std::shared_ptr<F2ACSettingsModel>& model, unsigned pushOptions,
                                                                              const std::shared_ptr<F2UserContext>& userContext);
    // Stores its arguments and nothing more; the screen is usable only after build(). It is public
    // because std::make_shared has to reach it, so create screens through initWithModel().
    F2ACPushNotificationsViewController(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACSettingsModel>& model,
                                        unsigned pushOptions);
    ~F2ACPushNotificationsViewController() override;

    void loadView() override;
    void refreshAlertDefinitions();
    void showReloading();
    void hideReloading();
    void reloadData();
    void setHasAlertDefinitions(bool has);
    void reportError(const std::string& message);
    void commitChanges();
    // Call it once the header's switch already holds its new state, which is read back from the
    // switch itself. The view has to be loaded.
    void onEnableChanged();

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ACPushNotificationsHeaderView>& headerView() const { return m_headerView; }
    const std::shared_ptr<F2ACPushNotificationsView>& pushNotificationsView() const { return m_view; }
    bool reloading() const { return m_reloading; }
    unsigned pushOptions() const { return m_pushOptions; }
    // Null when there is no model or the model returns no options; the header switch and the rules
    // then show as off.
    const std::shared_ptr<F2ACSettingsModelAppPushOptions>& cachedPushOptions() const { return m_cachedAlertDefinitionsPushOptions; }
    // Row n of section 1 shows element n.
    const std::vector<std::shared_ptr<F2ACSettingsModelAlertDefinition>>& cachedAlertDefinitions() const { return m_cachedAlertDefinitions; }

private:
    // The second half of construction, run once by initWithModel() when a shared pointer already
    // owns the screen.
    void build();
    std::shared_ptr<F2ACPushNotificationsViewController> self();
    bool isRuleOn(const F2ACSettingsModelAlertDefinition& definition) const;

    // From 0 to 2 in screens made by initWithModel(). It selects the title and which of the
    // model's three groups of calls is used.
    unsigned m_pushOptions;
    // May be null; the definition list then stays empty and nothing is written.
    std::shared_ptr<F2ACSettingsModel> m_model;
    std::vector<std::shared_ptr<F2ACSettingsModelAlertDefinition>> m_cachedAlertDefinitions;
    // Read from the model once, in build(). Later changes are made in this object and written
    // back, and a refresh of the definitions does not read it again.
    std::shared_ptr<F2ACSettingsModelAppPushOptions> m_cachedAlertDefinitionsPushOptions;
    // Never shown in the table: heightForRow() refills it for each definition, so measuring
    // creates no new cells.
    std::shared_ptr<F2AlertRuleTableViewCellCheckbox> m_layoutCell;
    // True from showReloading() until hideReloading(). It gives section 0 its one row and keeps
    // the empty-list message hidden.
    bool m_reloading = false;
    std::shared_ptr<F2ACPushNotificationsView> m_view;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2ACPushNotificationsHeaderView> m_headerView;
    // Token of the subscription made in build(). Its callback holds the screen weakly and does
    // nothing once the screen is gone.
    platform::ObserverToken m_definitionsObservation;
};
