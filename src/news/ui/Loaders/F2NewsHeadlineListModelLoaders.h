/*
 * Puts the different kinds of headline list behind the one F2NewsHeadlineListModelLoader
 * interface, so that a caller can load a list or register it for auto download without knowing its
 * kind. What identifies the list, where it needs more than the provider, is a constructor argument
 * kept in a member, and a load reports through its Success and Failure callbacks. The search and
 * command loaders also hold a refinable list, which links a first load to the requests for more.
 * Setters defined inline here only assign: they start no load and cancel none that is running.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "src/news/API/F2NewsMostReadRequest.h"
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/NewsEntities/F2NewsSectionParameters.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"

// Forward declarations are enough here because these types are named only through smart pointers.
// The page and section parameters and the time range are held by value, so their headers have to
// be included.
class F2NewsCommandParameters;
class F2NewsProvider;
class F2NewsRefinableHeadlineList;
class F2NewsSearchHeadlineListParameters;

// The loaders of the headline lists that widgets and sidebars show, one kind of list each: made
// for one list identity, they make one provider call per load and wrap the reply in a list model.
// Only the search and command loaders keep anything (the list of their last load, which their
// "more" requests continue). Main thread; they switch threads nowhere.

// A news page; with a maximum, each section is cut to its first `maximum` headlines.
class F2NewsPageHeadlineListModelLoader : public F2NewsHeadlineListModelLoader {
public:
    // An absent maximum and a maximum of 0 are different values: std::nullopt stands for no limit,
    // while 0 is a limit that is present. Test the optional itself, not the number in it.
    F2NewsPageHeadlineListModelLoader(F2NewsPageParameters newsPageParameters, std::shared_ptr<F2NewsProvider> newsProvider,
                                      std::optional<std::uint32_t> numberOfHeadlines)
        : newsPageParameters_(std::move(newsPageParameters)), newsProvider_(std::move(newsProvider)), maximum_(numberOfHeadlines) {}

    // The reference points at the member, so its content changes with the next
    // setNewsPageParameters. Copy it to hold on to the earlier page.
    const F2NewsPageParameters& newsPageParameters() const { return newsPageParameters_; }
    void setNewsPageParameters(F2NewsPageParameters parameters) { newsPageParameters_ = std::move(parameters); }
    // Returns the member without taking a share of ownership. Code that needs the provider beyond
    // a possible setNewsProvider must copy the pointer.
    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) { newsProvider_ = std::move(provider); }

    // The configuration belongs to the caller and is changed in place. No member records whether
    // the list was added, so once setNewsPageParameters has run, the loader no longer knows the
    // page it was added under.
    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    // The callbacks are taken by value, so a load that ends after this call can keep them without
    // relying on the caller's objects.
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;

private:
    F2NewsPageParameters newsPageParameters_;
    // A strong reference: the provider lives at least until this loader is destroyed or given
    // another one.
    std::shared_ptr<F2NewsProvider> newsProvider_;
    // Has no setter, so a list with another limit needs a new loader.
    std::optional<std::uint32_t> maximum_;
};

// Built like the page loader, but takes no maximum, so there is no limit to apply to the section's
// headlines.
class F2NewsSectionHeadlineListLoader : public F2NewsHeadlineListModelLoader {
public:
    F2NewsSectionHeadlineListLoader(F2NewsSectionParameters sectionParameters, std::shared_ptr<F2NewsProvider> newsProvider)
        : sectionParameters_(std::move(sectionParameters)), newsProvider_(std::move(newsProvider)) {}

    const F2NewsSectionParameters& sectionParameters() const { return sectionParameters_; }
    void setSectionParameters(F2NewsSectionParameters parameters) { sectionParameters_ = std::move(parameters); }
    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) { newsProvider_ = std::move(provider); }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;

private:
    F2NewsSectionParameters sectionParameters_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
};

// Inheriting enable_shared_from_this lets a reply callback hold the loader weakly and find out
// whether it still exists. This works only if the loader is owned by a std::shared_ptr: on the
// stack or in a unique_ptr, weak_from_this() gives an empty pointer and shared_from_this() throws.
// The base must stay public, or shared_ptr can't set up the link.
class F2NewsSearchHeadlineListModelLoader : public F2NewsHeadlineListModelLoader,
                                            public std::enable_shared_from_this<F2NewsSearchHeadlineListModelLoader> {
public:
    // Leaves refinableHeadlineList_ null, so code that continues a list has to expect that no load
    // has filled it yet.
    F2NewsSearchHeadlineListModelLoader(std::shared_ptr<F2NewsProvider> newsProvider,
                                        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
        : newsProvider_(std::move(newsProvider)), parameters_(std::move(parameters)) {}

    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) { newsProvider_ = std::move(provider); }
    // The parameters object is shared, not copied: a change made through this pointer is also seen
    // by the loader.
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return parameters_; }
    // Replaces the parameters alone. refinableHeadlineList_ still holds the list of the earlier
    // parameters until it is set again.
    void setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) { parameters_ = std::move(parameters); }
    const std::shared_ptr<F2NewsRefinableHeadlineList>& refinableHeadlineList() const { return refinableHeadlineList_; }
    void setRefinableHeadlineList(std::shared_ptr<F2NewsRefinableHeadlineList> list) { refinableHeadlineList_ = std::move(list); }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;
    // A fixed answer for this kind of list. It is true even before the first load, while
    // refinableHeadlineList_ is null, so it doesn't tell whether there is a list to continue.
    bool canLoadMoreHeadlines() const override { return true; }
    // The section and model arrive as references to the caller's pointers. A callback that runs
    // after this call must capture copies of the pointers, as the references may no longer be
    // valid by then.
    std::shared_ptr<F2AsyncTask> loadMoreHeadlinesForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                             const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool force,
                                                             Success success, Failure fail) override;

private:
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters_;
    std::shared_ptr<F2NewsRefinableHeadlineList> refinableHeadlineList_;
};

// The counterpart of the search loader for command parameters, with the same need for a
// std::shared_ptr owner. It is also a base class, so a change to its virtual methods reaches the
// current company loader too.
class F2NewsCommandHeadlineListLoader : public F2NewsHeadlineListModelLoader,
                                        public std::enable_shared_from_this<F2NewsCommandHeadlineListLoader> {
public:
    F2NewsCommandHeadlineListLoader(std::shared_ptr<F2NewsProvider> newsProvider, std::shared_ptr<F2NewsCommandParameters> parameters)
        : newsProvider_(std::move(newsProvider)), parameters_(std::move(parameters)) {}

    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) { newsProvider_ = std::move(provider); }
    const std::shared_ptr<F2NewsCommandParameters>& parameters() const { return parameters_; }
    // Virtual so that a call through a pointer to this class reaches the current company loader's
    // version, which has more to do than assign. The constructor fills parameters_ directly, so no
    // override runs for the first parameters.
    virtual void setParameters(std::shared_ptr<F2NewsCommandParameters> parameters) { parameters_ = std::move(parameters); }
    const std::shared_ptr<F2NewsRefinableHeadlineList>& refinableHeadlineList() const { return refinableHeadlineList_; }
    void setRefinableHeadlineList(std::shared_ptr<F2NewsRefinableHeadlineList> list) { refinableHeadlineList_ = std::move(list); }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;
    bool canLoadMoreHeadlines() const override { return true; }
    std::shared_ptr<F2AsyncTask> loadMoreHeadlinesForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                             const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool force,
                                                             Success success, Failure fail) override;

private:
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::shared_ptr<F2NewsCommandParameters> parameters_;
    // Private to this class as well as parameters_: a derived loader reaches both through the
    // public getters and setters.
    std::shared_ptr<F2NewsRefinableHeadlineList> refinableHeadlineList_;
};

// The last viewed security's news: new parameters start a new list (no "more" of the previous
// company's). Never part of the offline download.
class F2NewsCurrentCompanyHeadlineListLoader : public F2NewsCommandHeadlineListLoader {
public:
    using F2NewsCommandHeadlineListLoader::F2NewsCommandHeadlineListLoader;
    // Can't assign the base's private members, so it has to go through
    // F2NewsCommandHeadlineListLoader::setParameters and setRefinableHeadlineList. The first call
    // needs the class name in front, or it would call itself without end.
    void setParameters(std::shared_ptr<F2NewsCommandParameters> parameters) override;
    // The empty bodies are needed: without them the command loader's versions would be inherited
    // and run for this list.
    void addListToAutoDownload(F2NewsAutoDownloadConfiguration&) override {}
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration&) override {}
};

// Holds the provider weakly: once it is gone a load starts nothing and returns no task.
class F2NewsMissedHeadlineListLoader : public F2NewsHeadlineListModelLoader {
public:
    explicit F2NewsMissedHeadlineListLoader(const std::shared_ptr<F2NewsProvider>& newsProvider) : newsProvider_(newsProvider) {}
    // Returns a new owning pointer, not a reference as the strong loaders do. It is null once the
    // provider is gone, and two calls can differ, so call it once, check the result and keep it
    // while using the provider.
    std::shared_ptr<F2NewsProvider> newsProvider() const { return newsProvider_.lock(); }
    void setNewsProvider(const std::shared_ptr<F2NewsProvider>& provider) { newsProvider_ = provider; }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;

private:
    std::weak_ptr<F2NewsProvider> newsProvider_;
};

// Holds the provider weakly, as the missed loader does.
class F2NewsMostReadHeadlineListLoader : public F2NewsHeadlineListModelLoader {
public:
    // The time range is part of what the list is and has no setter. Another range needs another
    // loader.
    F2NewsMostReadHeadlineListLoader(const std::shared_ptr<F2NewsProvider>& newsProvider, MostReadNewsTimeRange timeRange)
        : newsProvider_(newsProvider), timeRange_(timeRange) {}
    std::shared_ptr<F2NewsProvider> newsProvider() const { return newsProvider_.lock(); }
    void setNewsProvider(const std::shared_ptr<F2NewsProvider>& provider) { newsProvider_ = provider; }
    MostReadNewsTimeRange timeRange() const { return timeRange_; }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;

private:
    std::weak_ptr<F2NewsProvider> newsProvider_;
    MostReadNewsTimeRange timeRange_;
};

// Needs no parameters, as the provider alone determines the list. Unlike the missed and most read
// loaders it owns its provider strongly, so the provider can't vanish between loads.
class F2NewsRecentlyReadHeadlineListLoader : public F2NewsHeadlineListModelLoader {
public:
    explicit F2NewsRecentlyReadHeadlineListLoader(std::shared_ptr<F2NewsProvider> newsProvider) : newsProvider_(std::move(newsProvider)) {}
    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) { newsProvider_ = std::move(provider); }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;

private:
    std::shared_ptr<F2NewsProvider> newsProvider_;
};

// Bookmarks are never part of the offline download.
class F2NewsBookmarkedHeadlineListLoader : public F2NewsHeadlineListModelLoader {
public:
    explicit F2NewsBookmarkedHeadlineListLoader(std::shared_ptr<F2NewsProvider> newsProvider) : newsProvider_(std::move(newsProvider)) {}
    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    void setNewsProvider(std::shared_ptr<F2NewsProvider> provider) { newsProvider_ = std::move(provider); }

    // The only loader method overridden here. The auto download calls and canLoadMoreHeadlines
    // therefore fall to the base class, and a change to its defaults changes bookmarks too.
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;

private:
    std::shared_ptr<F2NewsProvider> newsProvider_;
};
