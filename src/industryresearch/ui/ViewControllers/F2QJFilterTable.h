#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/tables/F2Table/F2Table.h"

namespace platform::ui {
class ViewController;
}
class F2QJGrowth;
class F2QJPeriod;
class F2QJView;
class F2TableRow;

// The "Filter" of a grid: the period with its number of periods, the peer group, the growth and
// the currency of one view, each a row opening its list of options. Works on copies; the grid
// reads them back on "Apply". Every choice rebuilds the sections, so the peer groups follow the
// period and the periods the peer group. Growth options come in the service's order.
class F2QJFilterTable : public F2Table {
public:
    static constexpr const char* kTitle = "Filter";
    static constexpr const char* kSubFilterCellIdentifier = "F2QJSubFilterCell";
    static constexpr const char* kNumberOfPeriodsTitle = "Number of Periods";
    static const std::vector<std::string>& currencies();

    // "title" shown, "id" handed to the list's action.
    using Item = std::map<std::string, std::string>;
    using Items = std::vector<Item>;
    using SelectBlock = std::function<void(const std::string& id)>;
    using PeerGroup = std::optional<std::string>;

    static std::shared_ptr<F2QJFilterTable> initWithView(std::shared_ptr<F2QJView> view, const std::shared_ptr<F2QJPeriod>& period,
                                                         PeerGroup peerGroup, const std::shared_ptr<F2QJGrowth>& growth,
                                                         std::optional<std::string> currency, bool currencyIsEditable);
    F2QJFilterTable();
    ~F2QJFilterTable() override;

    const std::shared_ptr<F2QJPeriod>& period() const { return m_period; }
    void setPeriod(const std::shared_ptr<F2QJPeriod>& period);
    const PeerGroup& peerGroup() const { return m_peerGroup; }
    void setPeerGroup(PeerGroup peerGroup) { m_peerGroup = std::move(peerGroup); }
    const std::shared_ptr<F2QJGrowth>& growth() const { return m_growth; }
    void setGrowth(const std::shared_ptr<F2QJGrowth>& growth);
    const std::string& currency() const { return m_currency; }
    void setCurrency(std::string currency) { m_currency = std::move(currency); }
    bool currencyIsEditable() const { return m_currencyIsEditable; }

    void setupFilterOptions();
    // Takes the number typed into "Number of Periods": 1 up to the period's maximum (any number
    // above 0 when the period gives none); false, leaving the count, for anything else.
    bool acceptPeriodCount(const std::string& text);

    std::shared_ptr<F2TableRow> rowForFilterItems(const Items& items, const std::string& title, std::size_t currentValue,
                                                  SelectBlock selectBlock);
    std::shared_ptr<platform::ui::ViewController> viewControllerForFilterItems(const Items& items, const std::string& title,
                                                                               std::size_t currentValue, SelectBlock selectBlock);

private:
    void addPeriods(const std::vector<std::shared_ptr<F2QJPeriod>>& periods);
    void addStringArray(const std::vector<std::string>& values, const std::string& currentValue, const std::string& title,
                        std::function<void(const std::string&)> update);
    void addItems(const std::vector<std::pair<std::string, std::string>>& items, const std::string& currentKey, const std::string& title);
    std::vector<std::pair<std::string, std::string>> growthOptions() const;

    std::shared_ptr<F2QJView> m_view;
    std::shared_ptr<F2QJPeriod> m_period;
    PeerGroup m_peerGroup;
    std::shared_ptr<F2QJGrowth> m_growth;
    std::string m_currency;
    bool m_currencyIsEditable = false;
};
