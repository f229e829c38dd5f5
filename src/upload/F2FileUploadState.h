#pragma once

#include <optional>
#include <string>

// The text of an upload state ("NotStarted" ... "Rejected"); none for any other value.
std::optional<std::string> stringFromF2FileUploadState(int state);
