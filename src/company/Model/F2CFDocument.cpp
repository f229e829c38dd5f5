/*
 * Hashes by docId alone, so equal documents hash alike; an absent docId hashes as an empty one.
 */
#include "src/company/Model/F2CFDocument.h"

#include <functional>

std::size_t F2CFDocument::hash() const { return std::hash<std::string>{}(docId.value_or("")); }
