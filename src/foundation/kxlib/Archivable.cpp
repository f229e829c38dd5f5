#include "src/foundation/kxlib/Archivable.h"

void Archivable::encodeWithCoder(Coder& coder) const { encodeAllKeysToCoder(coder, archiveClassName()); }

void Archivable::initWithCoder(const Coder& coder) { decodeAllKeysFromDecoder(coder, archiveClassName()); }

void Archivable::encodeAllKeysToCoder(Coder& coder, const std::string& className) const {
    for (const std::string& key : allKeysForClass(className)) {
        platform::Value value = valueForKey(key);
        if (!value.isNull()) coder[key] = std::move(value);
    }
}

void Archivable::decodeAllKeysFromDecoder(const Coder& decoder, const std::string& className) {
    for (const std::string& key : allKeysForClass(className)) {
        auto it = decoder.find(key);
        setValueForKey(key, it == decoder.end() ? platform::Value() : it->second);
    }
}

platform::Value Archivable::archivedValue() const {
    Coder coder;
    encodeWithCoder(coder);
    coder[kClassKey] = archiveClassName();
    return platform::Value(std::move(coder));
}

bool Archivable::initWithArchivedValue(const platform::Value& value) {
    const Coder* coder = value.dictionaryPtr();
    if (coder == nullptr) return false;
    auto it = coder->find(kClassKey);
    if (it == coder->end() || it->second.stringValue() != archiveClassName()) return false;
    initWithCoder(*coder);
    return true;
}
