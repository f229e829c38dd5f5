#pragma once

#include <optional>
#include <string>

// Pages and names the Info screens read from the application bundle.
namespace F2InfoTextResources {
// The text of the bundle resource name.type when it reads as well-formed UTF-8; none otherwise.
std::optional<std::string> utf8Resource(const std::string& name, const std::string& type);
// The application's display name (its bundle's display name, else its name).
std::string applicationName();
}  // namespace F2InfoTextResources
