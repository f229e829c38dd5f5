#pragma once

#include <string>

// A source (label, source code) or a list header (list name, list id). Immutable.
class PramblePair {
public:
    PramblePair(std::string name, std::string code) : m_name(std::move(name)), m_code(std::move(code)) {}
    const std::string& name() const { return m_name; }
    const std::string& code() const { return m_code; }
    bool operator==(const PramblePair&) const = default;

private:
    std::string m_name;
    std::string m_code;
};
