#pragma once

#include <string>

// What one question to a JSON service asks: its request body as text.
class F2TarvoSenderQuery {
public:
    virtual ~F2TarvoSenderQuery() = default;
    virtual std::string requestString() const = 0;
};
