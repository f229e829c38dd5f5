#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2NewsInterface.h"
#include "src/shell/User/F2UserContextObserver.h"

class F2Command;
class F2DataRequester;
class F2KeyValueDatabase;
class F2NewsAutoDownloadConfiguration;
class F2NewsAutoDownloader;
class F2NewsBookmarkedFlagSetter;
class F2NewsCache;
class F2NewsConfiguration;
class F2NewsDownloadedFlagSetter;
class F2NewsLocalModelFacade;
class F2NewsMarketDataLockListener;
class F2NewsModel;
class F2NewsMyMobileNewsNotifier;
class F2NewsMyMobileNewsStore;
class F2NewsMyNewsModel;
class F2NewsNode;
class F2NewsProvider;
class F2NewsReadFlagSetter;
class F2NewsSavedSearchManager;
class F2NewsStoryStateNotifier;
class F2NewsStoryStateStore;
class F2NewsTickerListModel;
class F2NewsTopicsNode;
class F2NewsURLRequester;
class F2NewsWidgetsAutoDownloadObserver;

// The News app: every news screen, command, URL and segue reaches the signed-in user's news
// graph through it. The graph itself is the user's news model (the per-user service "news
// model", made once at sign-in); the app binds it to the user context (metrics, market-data lock),
// registers the two news command parsers, the story pictures' URL protocol, the news slots of the
// screens and the News interface, and answers the shell's app hooks. Found by other features with
// `appWithName("News")`. Main thread only.
class F2NewsApp : public F2App, public F2UserContextObserver {
public:
    static constexpr const char* kTiclSortKey = "F2NewsSearchTiclSort";
    static constexpr const char* kDefaultTiclSort = "SRC";

    explicit F2NewsApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsApp() override;

    // The News app of a user, or none.
    static std::shared_ptr<F2NewsApp> newsAppOfUserContext(const std::shared_ptr<F2UserContext>& userContext);

    std::string name() const override { return kF2AppNameNews; }
    std::string userDescription() const override { return "News"; }
    std::string menuIconName() const override { return "news"; }
    std::string settingsInvokersPListFileName() const override { return "F2NewsSettingsInvokers"; }
    std::string settingsDescriptionPListFileName() const override { return "F2NewsSettingsDescription"; }
    void setup() override;
    void tearDown() override;

    // The user's news model (none when the session has none: every accessor then gives none).
    const std::shared_ptr<F2NewsModel>& model() const { return model_; }
    void setModel(std::shared_ptr<F2NewsModel> model) { model_ = std::move(model); }

    // --- The graph (the model's members).
    std::shared_ptr<F2NewsConfiguration> configuration() const;
    std::shared_ptr<F2NewsCache> cache() const;
    std::shared_ptr<F2NewsLocalModelFacade> localModelFacade() const;
    std::shared_ptr<F2DataRequester> dataRequester() const;
    std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifer() const;
    std::shared_ptr<F2KeyValueDatabase> newsKeyValueDatabase() const;
    std::shared_ptr<F2NewsStoryStateStore> storyStateStore() const;
    std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter() const;
    std::shared_ptr<F2NewsURLRequester> urlRequester() const;
    std::shared_ptr<F2NewsReadFlagSetter> readFlagSetter() const;
    std::shared_ptr<F2NewsBookmarkedFlagSetter> bookmarkedFlagSetter() const;
    std::shared_ptr<F2NewsMyMobileNewsStore> myMobileNewsStore() const;
    std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloaderConfiguration() const;
    std::shared_ptr<F2NewsMyMobileNewsNotifier> myMobileNewsNotifier() const;
    std::shared_ptr<F2NewsProvider> provider() const;
    std::shared_ptr<F2NewsAutoDownloader> autoDownloader() const;
    std::shared_ptr<F2NewsNode> nseNode() const;
    std::shared_ptr<F2NewsNode> wwNode() const;
    std::shared_ptr<F2NewsNode> mostReadNode() const;
    std::shared_ptr<F2NewsTopicsNode> topicsNode() const;
    std::shared_ptr<F2NewsTickerListModel> tickerListModel() const;
    std::shared_ptr<F2NewsMyNewsModel> myNewsModel() const;
    std::shared_ptr<F2NewsNode> taxonomy() const;
    const std::shared_ptr<F2NewsSavedSearchManager>& savedSearchManager() const { return savedSearchManager_; }

    // A saved-search manager of the user (its key-value store, transport and data requester) whose
    // lists feed the model's two browse groups, when a model is given.
    static std::shared_ptr<F2NewsSavedSearchManager> savedSearchManagerWithUserContext(F2UserContext& userContext,
                                                                                      const std::shared_ptr<F2NewsModel>& model);
    // What the migration of older installations asks: the saved search of a headline-search
    // command named with the title (its dictionary form; none when the command names no search),
    // and the collected ones added by a manager of its own.
    static std::optional<platform::Value> savedSearchFromCommand(const std::shared_ptr<F2Command>& command, const std::string& title);
    static void addSavedSearches(F2UserContext& userContext, const std::vector<platform::Value>& savedSearches);
    // Binds the news command grammar and the page symbols behind the article list ids. The
    // module does it when the process starts, since the upgrade of older home screens and news
    // favourites reads commands before any app is set up; setup binds them again for an app
    // made without the module (stateless objects, so a second binding changes nothing).
    static void installArticleListGrammar();

    // The ticker-list sort of news search: the stored code, else "SRC".
    std::string defaultTiclSort() const;
    void setDefaultTiclSort(const std::string& sort);

    // The De Ruzaru Ruzi migration of the app's model. The model runs it itself when it is made at
    // sign-in, before the selection is filled and the downloader starts, which come before this
    // app's setup.
    void migrateMyMobileNews();

    void userContextDidSetWidgetConfiguration(F2UserContext& userContext,
                                              const std::shared_ptr<F2WidgetConfiguration>& configuration) override;

    // --- Settings (F2NewsSettingsFactory): the entry "News" of the settings app.
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;

    // --- Home widgets (F2NewsWidgetFactory).
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    std::shared_ptr<platform::Object> createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                   const std::shared_ptr<F2UserContext>& userContext) override;
    std::shared_ptr<platform::Object> createWidgetControllerWithStyle(const std::shared_ptr<F2WidgetData>& data,
                                                                      const std::shared_ptr<F2UserContext>& userContext,
                                                                      std::uint32_t style);

    // --- Constants of lists and widgets.
    static bool newsURIGenerationEnabled() { return true; }
    static int numberOfRowsInGridWidget() { return 4; }
    static int numberOfRowsInGridWidgetWithTickerList() { return 4; }
    static int numberOfRowsInGridWidgetForMyMobileNew() { return 4; }
    static int numberOfRowsInGridWidgetForNewsPage() { return 4; }
    static int numberOfHeadlinesPerCompany() { return 4; }
    static double delayBetweenDownloadJobs() { return 0.05; }

private:
    void bindModelToUserContext(F2UserContext& context);

    std::shared_ptr<F2NewsModel> model_;
    std::shared_ptr<F2NewsMarketDataLockListener> marketDataLockListener_;
    std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager_;
    std::shared_ptr<F2NewsWidgetsAutoDownloadObserver> widgetsAutoDownloadObserver_;
    bool protocolRegistered_ = false;
    bool observing_ = false;
};

// The app registered under "F2News2App": the News app with its launch segue and, on the pad, the
// split stack (master pinned at 320 points in landscape, concealed in portrait, fixed).
class F2News2App : public F2NewsApp {
public:
    static constexpr const char* kClassName = "F2News2App";
    static constexpr double kMasterWidth = 320;

    using F2NewsApp::F2NewsApp;
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
};

// The News interface the phone's first start asks for: the segue to De Ruzaru Ruzi, and a run of
// the offline download (the developer menu).
class F2NewsInterfaceProvider : public F2NewsInterface {
public:
    explicit F2NewsInterfaceProvider(std::weak_ptr<F2NewsApp> app) : app_(std::move(app)) {}
    std::shared_ptr<F2Segue> myMobileNews() override;
    void forceAutoDownload() override;

private:
    std::weak_ptr<F2NewsApp> app_;
};
