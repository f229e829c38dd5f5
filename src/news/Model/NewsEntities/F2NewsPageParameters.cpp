/*
 * Hashes the two fields that equality compares, so equal parameters hash alike; without an id the
 * result is 0 or 1.
 */
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"

#include <functional>

std::uint32_t F2NewsPageParameters::hash() const {
    const std::uint32_t idHash = ticl ? static_cast<std::uint32_t>(std::hash<std::string>{}(*ticl)) : 0u;
    return 31u * idHash + (isCustomPage ? 1u : 0u);
}
