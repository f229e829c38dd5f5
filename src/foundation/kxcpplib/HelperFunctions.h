#pragma once

#include <cstddef>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Small byte-wise helpers on UTF-8 or ASCII strings; none knows about multi-byte characters.
namespace helpers {

// Appends to `pieces` (not cleared) the parts of `text` between any of the `delimiters`
// characters. Without `keepEmpty`, empty parts that end at a delimiter are dropped; the part after
// the last delimiter is always appended, so an empty text gives one empty piece.
void tokenize(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters,
              bool keepEmpty);

// True when `text` begins with `prefix` byte for byte; an empty prefix always matches.
bool starts_with(const std::string& text, const std::string& prefix);

// Remove blanks and tabs (not line breaks) at the end, the start, or both; in place, returning the argument.
std::string& trim_right(std::string& text);
std::string& trim_left(std::string& text);
std::string& trim(std::string& text);

// Map every byte through the C library's case mapping (ASCII letters in the POSIX locale), in place.
std::string& toUpper(std::string& text);
std::string& toLower(std::string& text);

bool isEqualCaseInsensitive(const std::string& a, const std::string& b);

// Whether `part` occurs in `text` ignoring case; with `atStart`, whether its first occurrence is
// at position 0. An empty part is found at position 0.
bool caseInsensitiveFind(const std::string& text, const std::string& part, bool atStart);

// The value as a standard output stream writes it by default.
template <typename T>
std::string toString(const T& value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Maps names[i] to the enumerator i for i from 0 to `last`, for reading enumerations from text.
// `names` must hold last + 1 entries. A name that occurs twice maps to its later index.
template <typename NameT, typename EnumT>
class EnumMapper {
public:
    EnumMapper(NameT* names, EnumT last) {
        for (std::size_t i = 0; i <= static_cast<std::size_t>(last); ++i) {
            map_.insert_or_assign(std::string(names[i]), static_cast<EnumT>(i));
        }
    }

    std::optional<EnumT> find(const std::string& name) const {
        auto it = map_.find(name);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    bool contains(const std::string& name) const { return map_.count(name) != 0; }
    EnumT get(const std::string& name, EnumT fallback) const { return find(name).value_or(fallback); }

private:
    std::map<std::string, EnumT, std::less<>> map_;
};

}  // namespace helpers
