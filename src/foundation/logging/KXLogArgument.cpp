#include "src/foundation/logging/KXLogArgument.h"

#include <cstdio>

#include "platform/foundation/Value.h"

std::string KXLogArgument::objectText() const {
    switch (kind_) {
        case Kind::Missing: return "(null)";
        case Kind::Signed: return std::to_string(value_.signedValue);
        case Kind::Unsigned: return std::to_string(value_.unsignedValue);
        case Kind::Real: return platform::Value(value_.realValue).description();
        case Kind::Text: return textIsNull_ ? std::string("(null)") : std::string(textData_, textSize_);
        case Kind::Pointer: {
            if (value_.pointer == nullptr) return "(null)";
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%p", value_.pointer);
            return buffer;
        }
        case Kind::Described:
            return describe_ != nullptr && value_.pointer != nullptr ? describe_(value_.pointer) : "(null)";
    }
    return {};
}
