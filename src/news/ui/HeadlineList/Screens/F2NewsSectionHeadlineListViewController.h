#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "src/news/Model/NewsEntities/F2NewsSectionParameters.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"

class F2ActionItem;
class F2AsyncTask;
class F2NewsAddToMyMobileNewsBehaviour;
class F2NewsAppAccess;
class F2NewsProvider;
struct F2NewsSection;

// Every headline of one section of a news page in one flat list (what a see-more header opens),
// with Add, which adds the section to De Ruzaru Ruzi. The title is the node's, else the section's
// given name, and stays. `controllerWith...` makes the form of the device.
class F2NewsSectionHeadlineListViewController : public F2NewsHeadlineListViewControllerBase {
public:
    static std::shared_ptr<F2NewsSectionHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        F2NewsSectionParameters sectionParameters, std::shared_ptr<F2NewsNode> node);
    F2NewsSectionHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                            std::shared_ptr<F2NewsProvider> provider, F2NewsSectionParameters sectionParameters,
                                            std::shared_ptr<F2NewsNode> node);
    ~F2NewsSectionHeadlineListViewController() override;

    const F2NewsSectionParameters& sectionParameters() const { return m_sectionParameters; }
    const std::shared_ptr<const F2NewsSection>& newsSection() const { return m_newsSection; }
    const std::shared_ptr<F2ActionItem>& addToMyMobileNewsBtn() const { return m_addButton; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    // The News app registered in the user context when the screen was made (held weakly through
    // the access); none without one.
    const std::shared_ptr<F2NewsAppAccess>& newsApp() const { return m_newsApp; }
    // The section's list id: a section, or a page (not custom) for a "PAGE::" ticl.
    platform::Value articleListId() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void requestHeadlinesCached(bool cached) override;
    void updateSection(const F2NewsSection& section, platform::Date fetchedDate);
    void addToMyMobileNews(const std::shared_ptr<platform::ui::View>& sender);

protected:
    // The tablet offers the section for the home screen; the phone has no widget data.
    virtual void updateWidgetData() {}

private:
    std::shared_ptr<F2NewsProvider> m_provider;
    F2NewsSectionParameters m_sectionParameters;
    std::shared_ptr<F2NewsAppAccess> m_newsApp;
    std::shared_ptr<const F2NewsSection> m_newsSection;
    std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> m_addBehaviour;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2ActionItem> m_addButton;
};

// The tablet form: the settings button opens the news settings, and the stack item carries the
// section's headline grid widget data (titled as the screen) so that it can be put on the home screen.
class F2NewsSectionHeadlineListViewControllerPad : public F2NewsSectionHeadlineListViewController {
public:
    F2NewsSectionHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                               std::shared_ptr<F2NewsProvider> provider,
                                               F2NewsSectionParameters sectionParameters, std::shared_ptr<F2NewsNode> node);
    void viewDidLoad() override;

protected:
    void updateWidgetData() override;
};
