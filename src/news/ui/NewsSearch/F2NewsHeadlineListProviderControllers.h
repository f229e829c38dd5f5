/*
 * Declares the controllers that run a news search and put its results in a table, with the
 * interface through which they report to a screen. Control enters from two sides: the screen calls
 * requestDataCached for a full load, and the table calls back through the delegate methods the
 * controllers inherit when a section needs more. Each controller shares ownership of its provider
 * and table controller but holds its screen weakly, so the screen may disappear while a request is
 * pending. One implementation pages through a single headline list; the other loads companies
 * first and their headlines section by section.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

class F2AsyncTask;
class F2MarketDataLockManager;
class F2NewsCompanyData;
class F2NewsHeadlineListModelProtocol;
class F2NewsProvider;
class F2NewsRefinableHeadlineList;
class F2NewsSearchHeadlineListParameters;
// Declared ahead because the delegate's methods take this type by reference before its definition
// appears below.
class F2NewsHeadlineListProviderControllerProtocol;

// The screen behind a provider controller: told of each request's start and outcome, and the
// performer of the table's segues (a tapped headline opens its story through it).
class F2NewsHeadlineListProviderControllerDelegate : public F2NewsActionItemSeguePerformer {
public:
    virtual void providerControllerRefreshSucceededAtDate(F2NewsHeadlineListProviderControllerProtocol& controller, platform::Date date) = 0;
    virtual void providerControllerFailedWithError(F2NewsHeadlineListProviderControllerProtocol& controller,
                                                   const platform::Error& error) = 0;
    // This method and the next have empty bodies, so a screen overrides them only if it shows
    // progress or follows article changes. The success and failure callbacks are pure virtual and
    // must be implemented.
    virtual void providerControllerBeganRequest(F2NewsHeadlineListProviderControllerProtocol& controller) { (void)controller; }
    virtual void subscribeToArticleChangesInHeadlineListModel(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
        (void)model;
    }
};

// Fetches one search's headlines through the news provider into the table controller it owns,
// one full request and one "more" request at a time (a new one is dropped while the last is
// pending). Main thread.
class F2NewsHeadlineListProviderControllerProtocol : public F2NewsHeadlineListTableControllerDelegate {
public:
    // The one entry point for a full load. Paging is not in this interface; it comes from the
    // table through the inherited delegate methods.
    virtual void requestDataCached(bool cached) = 0;
    virtual bool usesMarketData() const = 0;
    virtual const std::shared_ptr<F2NewsProvider>& newsProvider() const = 0;
    virtual const std::shared_ptr<F2NewsHeadlineListTableControllerProtocol>& tableController() const = 0;
    // Returns a strong pointer taken from a weak one, so test it for null and keep it in a local
    // for the length of the call: the screen could otherwise be destroyed between two uses.
    virtual std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate> delegate() const = 0;
    // Plain setters: a table controller given here is the caller's to wire (its delegate, its
    // segue performer); the next request goes through the provider given here.
    virtual void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) = 0;
    virtual void setTableController(std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> tableController) = 0;
    virtual void setDelegate(const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate) = 0;
};

// A plain paged list of the search's headlines. A page that failed is not asked for again by
// scrolling: only a new full request clears its error.
class F2NewsCommandHeadlineListProviderController : public F2NewsHeadlineListProviderControllerProtocol,
                                                    public std::enable_shared_from_this<F2NewsCommandHeadlineListProviderController> {
public:
    // Objects must be owned by a shared_ptr because the class uses enable_shared_from_this.
    // shared_from_this() does not work inside the constructor, so any wiring that hands out the
    // controller itself has to wait until construction is over.
    static std::shared_ptr<F2NewsCommandHeadlineListProviderController> create(
        std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
        const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate);
    F2NewsCommandHeadlineListProviderController(std::shared_ptr<F2NewsProvider> provider,
                                                std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
                                                const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate);

    void requestDataCached(bool cached) override;
    // Not part of the shared interface, so it is callable only through this concrete type. It has
    // its own task member, which lets a pending page be told apart from a pending full load.
    void requestMoreDataCached(bool cached, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section);
    bool usesMarketData() const override { return false; }
    const std::shared_ptr<F2NewsProvider>& newsProvider() const override { return provider_; }
    const std::shared_ptr<F2NewsHeadlineListTableControllerProtocol>& tableController() const override { return tableController_; }
    std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate> delegate() const override { return delegate_.lock(); }
    // Swaps the pointer and nothing else: a task already held in refreshTask_ or refreshMoreTask_
    // is neither cancelled nor restarted, and the headlines already loaded stay as they are.
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) override { provider_ = std::move(provider); }
    // The new table is not filled from headlineList_ here, so it shows nothing from this
    // controller until a later update reaches it.
    void setTableController(std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> tableController) override {
        tableController_ = std::move(tableController);
    }
    void setDelegate(const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate) override { delegate_ = delegate; }
    // Allow for null here and in the two task getters below: no declaration of these members gives
    // them an initial value.
    const std::shared_ptr<F2NewsRefinableHeadlineList>& headlineList() const { return headlineList_; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }
    const std::shared_ptr<F2AsyncTask>& refreshMoreTask() const { return refreshMoreTask_; }

    void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                           const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                           std::size_t index) override;

private:
    void updateHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list);

    std::shared_ptr<F2NewsProvider> provider_;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters_;
    // Weak so that a screen which owns this controller is not kept alive by it in turn. With
    // strong pointers both ways neither would ever be freed.
    std::weak_ptr<F2NewsHeadlineListProviderControllerDelegate> delegate_;
    std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> tableController_;
    std::shared_ptr<F2NewsRefinableHeadlineList> headlineList_;
    // Full and "more" requests are tracked separately, so a pending request of one kind can be
    // recognised without mistaking it for the other.
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2AsyncTask> refreshMoreTask_;
};

// A search over a ticker list: its companies with their prices (always asked live), then each
// company's few headlines once its section comes into view (with force after a full refresh that
// allowed no cache). A company that failed keeps its error until the company list is reloaded.
class F2NewsPrambleItemHeadlineListProviderController : public F2NewsHeadlineListProviderControllerProtocol,
                                                        public std::enable_shared_from_this<F2NewsPrambleItemHeadlineListProviderController> {
public:
    static std::shared_ptr<F2NewsPrambleItemHeadlineListProviderController> create(
        std::shared_ptr<F2NewsProvider> provider, const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager,
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
        const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate);
    // Unlike the plain list's constructor, this one takes no search parameters; setParameters is
    // the member that accepts them, so they must be supplied before the first request can describe
    // a search.
    F2NewsPrambleItemHeadlineListProviderController(std::shared_ptr<F2NewsProvider> provider,
                                                    const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager,
                                                    const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate);

    void setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    // Exposes the parameters kept for the per-company searches, not the parameters_ member beside
    // them. Code that wants the whole search's parameters must not read them from here.
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& companySearchParameters() const { return companySearchParameters_; }
    void requestDataCached(bool cached) override;
    // True because the company sections carry prices, where the plain headline list answers false.
    // A caller holding just the interface can tell the two kinds apart by this without a cast.
    bool usesMarketData() const override { return true; }
    const std::shared_ptr<F2NewsProvider>& newsProvider() const override { return provider_; }
    const std::shared_ptr<F2NewsHeadlineListTableControllerProtocol>& tableController() const override { return tableController_; }
    std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate> delegate() const override { return delegate_.lock(); }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) override { provider_ = std::move(provider); }
    void setTableController(std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> tableController) override {
        tableController_ = std::move(tableController);
    }
    void setDelegate(const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate) override { delegate_ = delegate; }
    // A reference to the live vector, not a snapshot. Copy it before keeping it across a reload,
    // since replacing the companies invalidates iterators and element references into it.
    const std::vector<std::shared_ptr<F2NewsCompanyData>>& companyData() const { return companyData_; }

    void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                           const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                           std::size_t index) override;
    void tableControllerRefreshSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                       const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                       std::size_t index) override;
    // Takes the company together with its section and index, so the three must describe the same
    // row group. The force flag is passed per call, which lets one section be fetched anew while
    // others are left alone.
    void requestVisibleHeadlinesForSectionModel(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, bool force,
                                                const std::shared_ptr<F2NewsCompanyData>& company, std::size_t index);

private:
    // Receives the whole company list at once, with the flag that decides whether the headlines
    // under it are fetched with force: a load started by requestDataCached(false) is the case that
    // needs it.
    void updateCompanyData(const std::vector<std::shared_ptr<F2NewsCompanyData>>& companies, bool forceRefreshHeadlines);

    std::shared_ptr<F2NewsProvider> provider_;
    std::weak_ptr<F2NewsHeadlineListProviderControllerDelegate> delegate_;
    std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> tableController_;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters_;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> companySearchParameters_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    // Holds the companies of the last accepted load; each one's headlines are requested later and
    // separately, so a company can be present here with no headlines yet.
    std::vector<std::shared_ptr<F2NewsCompanyData>> companyData_;
};
