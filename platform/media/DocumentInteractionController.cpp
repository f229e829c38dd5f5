/*
 * Keeps a process-wide table from file extension to application names and decides from it whether
 * a controller's menu appears. Presenting looks the file up afresh, so a change to the table also
 * affects controllers that already exist. The table is behind a mutex, while menu state belongs to
 * each controller and is not locked.
 */
#include "platform/media/DocumentInteractionController.h"

#include "platform/media/MediaTypes.h"

#include <map>
#include <mutex>

namespace platform::media {

namespace {

std::mutex applicationsMutex;
// Does not lock by itself: callers hold applicationsMutex for as long as they use the reference.
std::map<std::string, std::vector<std::string>>& applicationsByType() {
    static std::map<std::string, std::vector<std::string>> applications;
    return applications;
}

}  // namespace

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::create(std::filesystem::path file) {
    return std::make_shared<DocumentInteractionController>(std::move(file));
}

DocumentInteractionController::DocumentInteractionController(std::filesystem::path file)
    : file_(std::move(file)), name_(file_.filename().string()) {}

void DocumentInteractionController::setApplicationsForType(const std::string& extension,
                                                           std::vector<std::string> applications) {
    std::lock_guard lock(applicationsMutex);
    applicationsByType()[extension] = std::move(applications);
}

std::vector<std::string> DocumentInteractionController::applicationsForFile(const std::filesystem::path& file) {
    std::lock_guard lock(applicationsMutex);
    std::vector<std::string> result;
    // Applications for every type come first, then those for the extension. With A under the empty
    // key and B, A under the file's own, the result is A, B, A, as duplicates are kept.
    for (const auto& key : {std::string(), MediaTypes::lowerExtension(file)}) {
        auto found = applicationsByType().find(key);
        if (found != applicationsByType().end())
            result.insert(result.end(), found->second.begin(), found->second.end());
    }
    return result;
}

void DocumentInteractionController::resetForTesting() {
    std::lock_guard lock(applicationsMutex);
    applicationsByType().clear();
}

bool DocumentInteractionController::presentOptionsMenuFromBarButtonItem(
    const std::shared_ptr<platform::ui::BarButtonItem>&, bool) {
    // With no taker, the visible flag and the count stay unchanged.
    if (applicationsForFile(file_).empty()) return false;
    menuVisible_ = true;
    ++presentedMenus_;
    return true;
}

void DocumentInteractionController::dismissMenuAnimated(bool) { menuVisible_ = false; }

}  // namespace platform::media
