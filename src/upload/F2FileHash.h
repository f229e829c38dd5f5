#pragma once

#include <string>

// The hash of an upload's bytes: the value as lower-case hexadecimal and the function's name.
class F2FileHash {
public:
    F2FileHash(std::string hashValue, std::string hashFunction)
        : hashValue_(std::move(hashValue)), hashFunction_(std::move(hashFunction)) {}
    const std::string& hashValue() const { return hashValue_; }
    const std::string& hashFunction() const { return hashFunction_; }
    bool operator==(const F2FileHash&) const = default;

private:
    std::string hashValue_;
    std::string hashFunction_;
};
