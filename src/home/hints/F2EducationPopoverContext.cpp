/*
 * Creates contexts with plain new, because the private constructor is out of std::make_shared's
 * reach.
 */
#include "src/home/hints/F2EducationPopoverContext.h"

std::shared_ptr<F2EducationPopoverContext> F2EducationPopoverContext::create(
    std::string contextId, const std::shared_ptr<platform::Object>& owner) {
    return std::shared_ptr<F2EducationPopoverContext>(new F2EducationPopoverContext(std::move(contextId), owner));
}
