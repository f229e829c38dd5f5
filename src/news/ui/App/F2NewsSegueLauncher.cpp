/*
 * Launches stories directly by segue, and topics and sources as command text such as "NI OIL",
 * which the command manager turns into a segue.
 */
#include "src/news/ui/App/F2NewsSegueLauncher.h"

#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2SeguePerformer.h"

void F2NewsSegueLauncher::launchNewsStory(const std::string& storyId) {
    const auto performer = seguePerformer();
    if (!performer) return;
    performer->dismissAnyVisibleModalScreensAnimated(true, {});
    performer->performSegue(F2NewsStorySegue::segueWithSuid(storyId, true), true);
}

void F2NewsSegueLauncher::launchCommand(const std::string& text) {
    const auto performer = seguePerformer();
    if (!performer) return;
    // Modal screens close before the text is parsed, so a command that gives no segue still closes
    // them.
    performer->dismissAnyVisibleModalScreensAnimated(true, {});
    const auto manager = commandManager();
    const auto command = manager ? manager->commandWithString(text) : nullptr;
    if (auto segue = command ? manager->segueForCommand(command) : nullptr) performer->performSegue(segue, true);
}

void F2NewsSegueLauncher::launchNewsTopic(const std::string& topic) {
    // The helper takes a string it can change, so it works on a copy and the caller's topic stays
    // as it was.
    std::string upper = topic;
    launchCommand("NI " + helpers::toUpper(upper));
}

void F2NewsSegueLauncher::launchNewsSource(const std::string& source) { launchCommand("NH " + source); }
