/*
 * Builds the path that hint queries are compared with; the stack must hold no null entries.
 */
#include "src/home/hints/F2EducationPopoverContextStack.h"

#include "src/home/hints/F2EducationPopoverContext.h"

std::string contextStackPath(const F2EducationPopoverContextStack& stack) {
    std::string path;
    for (const auto& context : stack) path += "/" + context->contextId();
    return path;
}
