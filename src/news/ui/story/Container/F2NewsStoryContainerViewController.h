#pragma once

#include <memory>
#include <string>

#include "src/news/ui/story/ExternalWeb/F2NewsExternalWebStoryViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2AsyncTask;
class F2ModalLoadingView;
class F2NewsStory;
class F2NewsStoryContainerLoader;
class F2NewsStoryViewControllerFactory;
class F2ViewControllerPropertiesMirror;

// One story loaded by its id and shown in the viewer that fits it, as a child: a spinner with
// "Loading..." while it loads, an error text when it fails, the story marked read once loaded.
// A load that has not answered after kLoadTimeout seconds (platform clock) is cancelled and
// reported as failed, so a silent server cannot block every later refresh. A failed container
// loads again when the gateway connection comes back.
class F2NewsStoryContainerViewController : public F2ViewController, public F2NewsExternalWebStoryViewControllerDelegate {
public:
    static constexpr double kLoadTimeout = 60;
    static constexpr const char* kConnectivityText = "The article could not be downloaded due to network connectivity problems";
    static constexpr const char* kFailedText = "Failed to load the article";
    static constexpr const char* kPermissionText = "You do not have the required permissions to view this article";

    static std::shared_ptr<F2NewsStoryContainerViewController> create(const std::string& suid,
                                                                      std::shared_ptr<F2NewsStoryViewControllerFactory> factory,
                                                                      std::shared_ptr<F2NewsStoryContainerLoader> loader,
                                                                      const std::shared_ptr<F2UserContext>& userContext);
    F2NewsStoryContainerViewController(const std::string& suid, std::shared_ptr<F2NewsStoryViewControllerFactory> factory,
                                       std::shared_ptr<F2NewsStoryContainerLoader> loader, const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsStoryContainerViewController() override;

    const std::string& suid() const { return suid_; }
    const std::shared_ptr<F2NewsStory>& newsStory() const { return newsStory_; }
    const std::shared_ptr<F2ViewController>& childViewController() const { return childViewController_; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return loadingView_; }
    // The text shown over an empty container after a failure; empty otherwise.
    const std::string& errorText() const { return errorText_; }
    // The message for a failed load.
    static std::string messageForError(const platform::Error& error);

    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void markAsRead(const std::string& suid);
    void showAppropriateViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story);
    // The industry-research chapter viewer; whether there is one to show.
    bool showQJChapterViewControllerForStoryWithSuid(const std::shared_ptr<F2NewsStory>& story);
    void showFormattedOrPlainStoryViewerForNewsStory(const std::shared_ptr<F2NewsStory>& story);
    void showNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story);
    void showPlainTextNewsStoryViewControllerForNewsStory(const std::shared_ptr<F2NewsStory>& story);
    void displayChildViewController(const std::shared_ptr<F2ViewController>& child);
    void observePropertiesOfViewController(const std::shared_ptr<F2ViewController>& child);
    void stopObservingPropertiesOfViewController(const std::shared_ptr<F2ViewController>& child);
    // The story from its web address (never chosen by itself).
    void showExternalWebNewsStory(const std::shared_ptr<F2NewsStory>& story, const platform::Url& url);
    void externalWebStoryViewControllerDidFailToLoadStory(F2NewsExternalWebStoryViewController& screen,
                                                          const std::shared_ptr<F2NewsStory>& story) override;
    // The chapter viewer could not get the chapters of `storyId`: the loaded story's HTML or plain
    // text instead; a report for another story is ignored.
    void qjChapterViewControllerDidFailToRetrieveChapters(const std::string& storyId);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void transportRunningStateDidStart() override;

private:
    void loadFailed(const platform::Error& error);
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation);

    std::string suid_;
    std::shared_ptr<F2NewsStoryViewControllerFactory> factory_;
    std::shared_ptr<F2NewsStoryContainerLoader> loader_;
    std::shared_ptr<F2ViewControllerPropertiesMirror> mirror_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2ModalLoadingView> loadingView_;
    std::shared_ptr<F2NewsStory> newsStory_;
    std::shared_ptr<F2ViewController> childViewController_;
    std::string errorText_;
    std::uint64_t loadGeneration_ = 0;
    bool loading_ = false;
};
