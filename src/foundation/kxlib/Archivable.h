#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// An object that can be written into a keyed archive and read back (see F2Utils::encodedDataFromObject).
// A class lists the keys it declares itself; `encodeWithCoder` and `initWithCoder` default to all of
// them, read and written through `valueForKey` / `setValueForKey`. A subclass that adds keys answers
// for its own class name and calls the base for the others, so `allKeysForClass` of each class in the
// chain names that class's keys only.
class Archivable {
public:
    // The coder is the dictionary of one archived object, key by key.
    using Coder = platform::Value::Dictionary;

    virtual ~Archivable() = default;

    // The class name written with the object, checked when reading it back.
    virtual std::string archiveClassName() const = 0;
    // The names of the keys that `className` itself declares (not its base classes), in order;
    // empty for a class name that is not in this object's chain.
    virtual std::vector<std::string> allKeysForClass(const std::string& className) const = 0;
    std::vector<std::string> allKeys() const { return allKeysForClass(archiveClassName()); }

    virtual platform::Value valueForKey(const std::string& key) const = 0;
    virtual void setValueForKey(const std::string& key, const platform::Value& value) = 0;

    // Write / read this object's keys; by default the keys of its own class.
    virtual void encodeWithCoder(Coder& coder) const;
    virtual void initWithCoder(const Coder& coder);

    // Each key of `className` under its own name; a null value is left out (decodes as null).
    void encodeAllKeysToCoder(Coder& coder, const std::string& className) const;
    // Each key of `className` set from the value under its name (null when absent).
    void decodeAllKeysFromDecoder(const Coder& decoder, const std::string& className);

    // The object as an archived value: its coder with its class name under "$class". Archived values
    // may be nested in arrays and dictionaries of an archive's root.
    platform::Value archivedValue() const;
    // Reads an archived value written by an object of the same class; false (and nothing changed)
    // when the value is no archived object of this class.
    bool initWithArchivedValue(const platform::Value& value);

    static constexpr const char* kClassKey = "$class";
};
