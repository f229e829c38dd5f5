#pragma once

#include <memory>
#include <string>

#include "src/news/App/URL/F2NewsLauncher.h"

class F2CommandManager;
class F2SeguePerformer;

// What news URLs and opened news files launch: a story with a hard landing, or the "NI <TOPIC>" /
// "NH <source>" command through the user's command manager, each after any modal screen is
// closed, performed by the root user view. Holds both weakly: without them a launch shows
// nothing. Main thread.
class F2NewsSegueLauncher : public F2NewsLauncher {
public:
    void launchNewsStory(const std::string& storyId) override;
    void launchNewsTopic(const std::string& topic) override;
    void launchNewsSource(const std::string& source) override;

    std::shared_ptr<F2SeguePerformer> seguePerformer() const { return seguePerformer_.lock(); }
    void setSeguePerformer(const std::shared_ptr<F2SeguePerformer>& performer) { seguePerformer_ = performer; }
    std::shared_ptr<F2CommandManager> commandManager() const { return commandManager_.lock(); }
    void setCommandManager(const std::shared_ptr<F2CommandManager>& manager) { commandManager_ = manager; }

private:
    void launchCommand(const std::string& text);

    std::weak_ptr<F2SeguePerformer> seguePerformer_;
    std::weak_ptr<F2CommandManager> commandManager_;
};
