#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

// The file service's JSON reply to a finished upload: "rcode" (0 or absent: accepted), "node"
// (the stored file's node), "fileName" (where it was stored) and "error". Typed reads: a member of
// the wrong type counts as missing. A plain immutable value rather than a JSON wrapper: it is parsed
// on the channel's thread and read from mail's send queue at once, and the wrappers' live nodes and
// caches are for one thread at a time.
class F2FileUploadResponse {
public:
    // None for bytes that are no JSON object.
    static std::shared_ptr<const F2FileUploadResponse> fromData(const std::uint8_t* bytes, std::size_t length);
    static std::shared_ptr<const F2FileUploadResponse> fromJSONObject(const Json::Value& json);

    const Json::Value& json() const { return json_; }
    std::int64_t rcode() const;
    std::optional<std::int64_t> node() const;
    std::optional<std::string> fileName() const;
    std::optional<std::string> error() const;
    bool isAccepted() const { return rcode() == 0; }

    explicit F2FileUploadResponse(Json::Value json) : json_(std::move(json)) {}

private:
    const Json::Value json_;
};
