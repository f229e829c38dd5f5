#include "platform/foundation/Error.h"

namespace platform {

std::string Error::localizedDescription() const {
    if (const Value* text = userInfo.find(kLocalizedDescriptionKey); text && text->isString()) {
        return *text->string();
    }
    return "The operation couldn\u2019t be completed. (" + domain + " error " + std::to_string(code) + ".)";
}

std::string Error::description() const {
    std::string out = "Error Domain=" + domain + " Code=" + std::to_string(code) + " \"" + localizedDescription() + "\"";
    if (userInfo.isDictionary() && userInfo.size() > 0) {
        out += " UserInfo={";
        bool first = true;
        for (const auto& [key, value] : *userInfo.dictionaryPtr()) {
            if (!first) out += ", ";
            first = false;
            out += key;
            out += '=';
            out += value.description();
        }
        out += '}';
    }
    return out;
}

}  // namespace platform
