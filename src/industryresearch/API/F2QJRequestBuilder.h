#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Json {
class Value;
}

// Writes one industry-research body: {requestName: {members}}, compact, members sorted by name so
// that equal queries give identical text (the text is also the cache key).
class F2QJRequestBuilder {
public:
    static F2QJRequestBuilder builderForQJRequest(std::string requestName);
    F2QJRequestBuilder(F2QJRequestBuilder&&) noexcept;
    F2QJRequestBuilder& operator=(F2QJRequestBuilder&&) noexcept;
    ~F2QJRequestBuilder();

    // A null value removes the member.
    void setValue(const Json::Value& value, const std::string& key);
    // The removed value (null when there was none).
    Json::Value removeValueForKey(const std::string& key);
    std::string requestString() const;
    std::string requestData() const { return requestString(); }

private:
    explicit F2QJRequestBuilder(std::string requestName);
    std::string requestName_;
    std::unique_ptr<Json::Value> members_;
};
