#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/news/ui/Slots/F2NewsAddToMyMobileNewsBehaviour.h"

class F2UserContext;
class F2ViewController;

// What the headline lists' "Add To De Ruzaru Ruzi" does: a section or command list is added (the
// phone asks first in an action sheet, the pad adds at once and says so in a popover with a
// " View" link to the page); a news page offers its sections in the De Ruzaru Ruzi section
// selector. A list already there is never added twice. Other kinds of lists are ignored. Main
// thread.
class F2NewsAddToMyMobileNewsBehaviourBase : public F2NewsAddToMyMobileNewsBehaviour,
                                             public std::enable_shared_from_this<F2NewsAddToMyMobileNewsBehaviourBase> {
public:
    // The section selector of a page (none while the selector is not built).
    using SelectorMaker = std::function<std::shared_ptr<platform::ui::ViewController>(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& ticl, bool isCustomPage,
        const std::shared_ptr<F2NewsProvider>& provider, bool pad)>;
    static void setSelectorMaker(SelectorMaker maker);

    static constexpr const char* kAlreadyAddedPhone = "This page has already been added to De Ruzaru Ruzi";
    static constexpr const char* kAlreadyAddedPad = "This page has already been added to De Ruzaru Ruzi.";
    static constexpr const char* kAddedPad = "This page has been added to De Ruzaru Ruzi.";
    static constexpr const char* kAllSectionsAdded = "All sections have already been added to De Ruzaru Ruzi.";
    static constexpr const char* kSaveTitle = "Save to De Ruzaru Ruzi";
    static constexpr const char* kSavedPhone = "Saved to De Ruzaru Ruzi";
    static constexpr double kSavedMessageDuration = 5;

    // The form of the device.
    static std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> behaviourWithSourceViewController(
        const std::shared_ptr<platform::ui::ViewController>& source, const std::shared_ptr<F2NewsProvider>& provider);

    F2NewsAddToMyMobileNewsBehaviourBase(const std::shared_ptr<platform::ui::ViewController>& source,
                                         std::shared_ptr<F2NewsProvider> provider)
        : viewController_(source), newsProvider_(std::move(provider)) {}

    void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender, const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                     const std::optional<std::string>& parentTitle, const std::string& title) override;

    std::shared_ptr<platform::ui::ViewController> viewController() const { return viewController_.lock(); }
    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }

protected:
    virtual void addHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                   const std::shared_ptr<platform::ui::View>& sender, const std::optional<std::string>& parentTitle,
                                   const std::string& title) = 0;
    virtual void addNewsPageWithTicl(const std::string& ticl, bool isCustomPage, const std::shared_ptr<platform::ui::View>& sender) = 0;
    std::shared_ptr<platform::ui::ViewController> selectorViewControllerForTicl(const std::string& ticl, bool isCustomPage, bool pad) const;
    bool contains(const F2NewsHeadlineListId& headlineListId) const;

public:
    // Adds the list's record to De Ruzaru Ruzi.
    void addRecord(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId, const std::optional<std::string>& parentTitle,
                   const std::string& title) const;

private:
    std::weak_ptr<platform::ui::ViewController> viewController_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
};

class F2NewsAddToMyMobileNewsBehaviourPhone : public F2NewsAddToMyMobileNewsBehaviourBase {
public:
    using F2NewsAddToMyMobileNewsBehaviourBase::F2NewsAddToMyMobileNewsBehaviourBase;
    using F2NewsAddToMyMobileNewsBehaviourBase::addToMyMobileNewsFromSender;
    void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender, const F2NewsPage& newsPage,
                                     const F2NewsPageParameters& pageParameters) override;

protected:
    void addHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId, const std::shared_ptr<platform::ui::View>& sender,
                           const std::optional<std::string>& parentTitle, const std::string& title) override;
    void addNewsPageWithTicl(const std::string& ticl, bool isCustomPage, const std::shared_ptr<platform::ui::View>& sender) override;
};

class F2NewsAddToMyMobileNewsBehaviourPad : public F2NewsAddToMyMobileNewsBehaviourBase {
public:
    static constexpr double kMessageSeconds = 3;

    using F2NewsAddToMyMobileNewsBehaviourBase::F2NewsAddToMyMobileNewsBehaviourBase;
    using F2NewsAddToMyMobileNewsBehaviourBase::addToMyMobileNewsFromSender;
    void addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender, const F2NewsPage& newsPage,
                                     const F2NewsPageParameters& pageParameters) override;
    // Whether every section of the page (and so a page without sections) is in De Ruzaru Ruzi.
    bool allSectionOfNewsPageAddedToMyMobileNews(const F2NewsPage& newsPage) const;

protected:
    void addHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId, const std::shared_ptr<platform::ui::View>& sender,
                           const std::optional<std::string>& parentTitle, const std::string& title) override;
    void addNewsPageWithTicl(const std::string& ticl, bool isCustomPage, const std::shared_ptr<platform::ui::View>& sender) override;

private:
    void showMessage(const std::string& text, const std::shared_ptr<platform::ui::View>& sender);
};
