#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2NewsSavedSearch;
class F2ResearchHeadlineListFetcher;
class F2ResearchProvider;
class F2NewsResearchFetcherOffer;
class F2ResearchSearchWidgetBuilder;

// The research app of the tablet ("Research"): registers the "RSE", "RES" and "KQC" parser,
// builds the research search chain over the news app's story state (so a report read or
// downloaded anywhere shows so everywhere) and hands its fetcher to the news offline downloader.
// The app stack is the split form; the list screen goes in the detail column. Its state is the
// news store's and its files the document downloader's: no per-user service of its own.
class F2ResearchApp : public F2App {
public:
    static constexpr const char* kClassName = "F2ResearchApp";
    static constexpr const char* kUserDescription = "Research";
    static constexpr const char* kMenuIconName = "research";
    static constexpr int kNumberOfRowsInGridWidget = 6;
    static constexpr const char* kLastViewedFallbackTitle = "Last Viewed Security";
    static constexpr const char* kRecentContextName = "QuoteSearch";
    static constexpr const char* kRecentEquitiesTitle = "Recent Equities";

    using F2App::F2App;
    ~F2ResearchApp() override;

    // A tablet app: not offered on the phone.
    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }

    std::string name() const override { return kF2AppNameResearch; }
    std::string userDescription() const override { return kUserDescription; }
    std::string menuIconName() const override { return kMenuIconName; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
    void tearDown() override;
    // Research widgets: the last viewed security's and those of saved research searches.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    // "Last Viewed Security", then "Recent Equities" from the securities the user looked up.
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;

    // Data of a research widget kept under the news application by older installations.
    static bool isLegacyNewsLabeledResearchWidget(const std::shared_ptr<F2WidgetData>& data);
    // The same data under "Research", made into its widget by this app.
    static std::shared_ptr<platform::Object> widgetControllerUsingLegacyNewsLabeledResearchWidget(
        const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext);
    // The research search of one equity (named with the ticker); none for any other security.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchForEquity(const std::string& security, const std::string& name);

    // An equity ticker ("ABC US Equity"); no for empty text and other yellow keys.
    static bool isSecuritySupported(const std::string& security);
    static int numberOfRowsInGridWidget() { return kNumberOfRowsInGridWidget; }

    const std::shared_ptr<F2ResearchHeadlineListFetcher>& researchFetcher() const { return researchFetcher_; }
    const std::shared_ptr<F2ResearchProvider>& provider() const { return provider_; }

private:
    std::shared_ptr<F2ResearchHeadlineListFetcher> researchFetcher_;
    std::shared_ptr<F2ResearchProvider> provider_;
    std::shared_ptr<F2ResearchSearchWidgetBuilder> searchWidgetBuilder_;
    std::shared_ptr<F2NewsResearchFetcherOffer> researchFetcherOffer_;
};
