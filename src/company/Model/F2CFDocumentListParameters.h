#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/company/Model/F2CFFilters.h"

namespace platform {
class Value;
}

// The criteria of one filings search: the securities (parse keys), the words typed, the form
// types kept, the period and the page wanted. A plain value: copying copies every field.
struct F2CFDocumentListParameters {
    std::vector<std::string> parseKeys;
    std::optional<std::vector<std::string>> keywords;
    std::optional<std::vector<F2CFFormFilter>> formFilters;
    std::optional<F2CFDateFilter> dateFilter;
    std::uint32_t pageOffset = 0;
    std::uint32_t pageSize = 0;

    // The stored form kept in the filings widget's data: {"parsekeys": [...]}.
    platform::Value paramtersDictionary() const;
    // Parameters holding only the parse keys of a stored form (non-text entries are skipped).
    static F2CFDocumentListParameters parametersFromDictionary(const platform::Value& dictionary);
};
