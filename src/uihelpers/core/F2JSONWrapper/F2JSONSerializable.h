#pragma once

#include <json/value.h>

// An object with a JSON form: the JSON object that states it, as a value of the caller's own
// (changing it changes nothing of the object). The typed wrappers give the object they wrap, the
// upload documents and their links their saved forms. The wrappers' live node stays `json()`.
class F2JSONSerializable {
public:
    virtual ~F2JSONSerializable() = default;
    virtual Json::Value jsonObject() const = 0;
};
