#pragma once

#include <optional>
#include <string>

// What names a request's stored reply in the offline cache: the same key finds the reply again.
// None when the request cannot be made (and so has nothing to store).
class F2QJOfflineDataKeyProtocol {
public:
    virtual ~F2QJOfflineDataKeyProtocol() = default;
    virtual std::optional<std::string> offlineDataKey() const = 0;
};
