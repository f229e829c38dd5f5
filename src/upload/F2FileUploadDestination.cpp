/*
 * Makes, saves, restores and compares folder links. An empty folder id leaves its key out when
 * saved and comes back as empty text when read, so a round trip gives an equal destination.
 */
#include "src/upload/F2FileUploadDestination.h"

std::shared_ptr<const F2FileUploadDestination> F2FileUploadDestination::destinationWithFolderId(const std::string& folderId) {
    return std::make_shared<const F2FileUploadDestination>(folderId);
}

std::shared_ptr<const F2FileUploadDestination> F2FileUploadDestination::fromJSONObject(const Json::Value& json) {
    if (!json.isObject() || !json["app"].isString() || json["app"].asString() != kApp) return nullptr;
    const Json::Value& folder = json["folderId"];
    return destinationWithFolderId(folder.isString() ? folder.asString() : std::string());
}

Json::Value F2FileUploadDestination::jsonObject() const {
    Json::Value json(Json::objectValue);
    json["app"] = kApp;
    if (!folderId_.empty()) json["folderId"] = folderId_;
    return json;
}

bool F2FileUploadDestination::isEqual(const F2FileUploadDocumentLink& other) const {
    if (this == &other) return true;
    // A link of another class is unequal, whatever its JSON holds.
    const auto* destination = dynamic_cast<const F2FileUploadDestination*>(&other);
    return destination && destination->folderId_ == folderId_;
}
