#pragma once

#include <optional>
#include <string>

// Tidies a summary text for one-line display: a short run of leading blanks (spaces and tabs, at
// most 19) is removed, and line breaks become single spaces, or disappear where a space already
// stands beside them. Carriage returns are left alone. None gives none.
std::optional<std::string> MediaFixedEpisodeSummary(const std::optional<std::string>& text);
std::string MediaFixedEpisodeSummary(const std::string& text);
