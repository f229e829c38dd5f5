/*
 * Rebuilds a link from JSON by its "app" string. One kind is handled directly; the others go
 * through makers kept in a process-wide map under a mutex. A maker must be registered before links
 * of its name are read back, or the result is null.
 */
#include "src/upload/F2FileUploadDocumentLink.h"

#include <map>
#include <mutex>

#include "src/upload/F2FileUploadDestination.h"

namespace {

struct LinkMakers {
    std::mutex mutex;  // guards makers
    std::map<std::string, F2FileUploadDocumentLinkFactory::Maker> makers;
};

// Built on first use and never destroyed, so a worker may rebuild links while the process exits.
LinkMakers& linkMakers() {
    static auto* makers = new LinkMakers;
    return *makers;
}

}  // namespace

std::shared_ptr<const F2FileUploadDocumentLink> F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(
    const Json::Value& json) {
    if (!json.isObject() || !json["app"].isString()) return nullptr;
    const std::string app = json["app"].asString();
    // Tested before the map, so a maker registered under this same name is never consulted.
    if (app == F2FileUploadDestination::kApp) return F2FileUploadDestination::fromJSONObject(json);
    Maker maker;
    {
        auto& registry = linkMakers();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.makers.find(app);
        if (it == registry.makers.end()) return nullptr;
        // Copied out so that it runs unlocked: a maker that itself called registerLinkClass would
        // otherwise deadlock on this non-recursive mutex.
        maker = it->second;
    }
    return maker ? maker(json) : nullptr;
}

void F2FileUploadDocumentLinkFactory::registerLinkClass(const std::string& app, Maker maker) {
    auto& registry = linkMakers();
    std::lock_guard lock(registry.mutex);
    registry.makers[app] = std::move(maker);
}
