#pragma once

#include <cstddef>
#include <string>

// Base64 text of raw bytes, for callers that hold a pointer and a count.
class Base64Wrapper {
public:
    static std::string stringByEncodingBytes(const void* bytes, std::size_t length);
};
