#pragma once

#include <cstddef>
#include <functional>
#include <string>

// A carrier found in a search; equal to another of the same code.
class F2Airline {
public:
    F2Airline(std::string name, std::string code) : m_name(std::move(name)), m_code(std::move(code)) {}
    const std::string& name() const { return m_name; }
    const std::string& code() const { return m_code; }
    bool isEqual(const F2Airline& other) const { return m_code == other.m_code; }
    std::size_t hash() const { return std::hash<std::string>()(m_code); }
    // "<F2Airline <name> - <code> >".
    std::string description() const { return "<F2Airline " + m_name + " - " + m_code + " >"; }

private:
    std::string m_name;
    std::string m_code;
};

inline bool operator==(const F2Airline& a, const F2Airline& b) { return a.isEqual(b); }
