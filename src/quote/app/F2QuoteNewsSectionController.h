#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

class F2TableView;
class F2ViewController;
class QuoteSecurityModel;

// One feature's preview in the phone quote's sections (news, events, filings, management,
// recommendations): it loads its few rows for the security, gives their cells and heights, and
// opens a row or the full feature from the quote screen. The features fill the makers below.
class F2QuoteSectionPreview {
public:
    virtual ~F2QuoteSectionPreview() = default;
    // Asks again for the rows; `changed` (main thread) when they arrived or changed. The company id
    // is the quote line's "kxidCompany", empty while unknown.
    virtual void load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) = 0;
    virtual std::size_t rowCount() const = 0;
    virtual std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) = 0;
    virtual double heightForRow(platform::ui::TableView& table, std::size_t row) = 0;
    virtual void selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) = 0;
    virtual void seeMore(const std::shared_ptr<F2ViewController>& owner) = 0;
    // The quote line came (or came again) after the last load: by default asked again as by load.
    virtual void quoteLineDataLoadCompleted(const QuoteSecurityModel& model, const std::string& companyId,
                                            std::function<void()> changed) {
        load(model, companyId, std::move(changed));
    }
};

struct F2QuoteSectionSlots {
    using Maker = std::function<std::shared_ptr<F2QuoteSectionPreview>(const std::shared_ptr<F2ViewController>& owner)>;
    Maker news;             // company news, at most three headlines
    Maker events;           // equities: the three events nearest now (see nearestEvents)
    Maker filings;          // equities: the three latest filings
    Maker management;       // equities with a company id
    Maker recommendations;  // equities the recommendations are available for
    // "see more" on Sectors: the index market map (the market views).
    std::function<void(const std::shared_ptr<F2ViewController>& owner, const std::shared_ptr<QuoteSecurityModel>&)> marketMap;
};

// The sections under the phone quote's summary and chart: previews of the security's news,
// events, filings and management, for an index its sectors and movers, the analyst
// recommendations and the security details, each under a header with "see more". Every setModel
// rebuilds the list and asks the previews again. Main thread only.
class F2QuoteNewsSectionController : public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public F2SeeMoreTableSectionHeaderDelegate,
                                     public std::enable_shared_from_this<F2QuoteNewsSectionController> {
public:
    enum Section : std::int32_t {
        News = 0,
        Events = 1,
        Filings = 2,
        Management = 3,
        Sectors = 4,
        Movers = 5,
        Recommendations = 6,
        Details = 7,
    };
    static constexpr double kHeadlineHeight = 77;
    static constexpr double kFilingHeight = 55;
    static constexpr double kExecutiveHeight = 60;
    static constexpr double kRecommendationsHeight = 240;
    static constexpr std::size_t kPreviewRows = 3;

    static void setSlots(F2QuoteSectionSlots slots);
    static const F2QuoteSectionSlots& slots();
    // The indices of the events nearest `now`, at most three, latest first: the closest is taken
    // first (an earlier one on a tie); one in the future goes in front, one now or past at the end.
    static std::vector<std::size_t> nearestEvents(const std::vector<platform::Date>& dates, platform::Date now);

    static std::shared_ptr<F2QuoteNewsSectionController> create(const std::shared_ptr<F2ViewController>& owner,
                                                                const std::shared_ptr<F2TableView>& tableView);
    F2QuoteNewsSectionController() = default;

    void setModel(const std::shared_ptr<QuoteSecurityModel>& model);
    // The quote line's company id came (or changed).
    void quoteLineDataLoadCompleted(const std::string& companyId);
    const std::shared_ptr<QuoteSecurityModel>& model() const { return model_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    std::shared_ptr<F2ViewController> owner() const { return owner_.lock(); }
    // The sections in table order.
    std::vector<Section> sections() const;
    bool isSectionHeaderShown(Section section) const;
    std::size_t rowsInSection(Section section) const;

    // See more of a section.
    void seeMore(Section section);
    // Told after the table took the height of its content (the screen places what follows).
    void setHeightChanged(std::function<void()> handler) { heightChanged_ = std::move(handler); }

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) override;

private:
    std::shared_ptr<F2QuoteSectionPreview> previewFor(Section section) const;
    void reload();

    std::weak_ptr<F2ViewController> owner_;
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<QuoteSecurityModel> model_;
    std::vector<std::shared_ptr<F2SeeMoreTableSectionHeader>> m_sectionTitleViews;
    std::shared_ptr<F2QuoteSectionPreview> news_, events_, filings_, management_, recommendations_;
    std::string companyId_;
    bool equity_ = false;
    std::function<void()> heightChanged_;
};
