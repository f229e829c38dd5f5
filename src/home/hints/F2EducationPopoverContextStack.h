#pragma once

#include <memory>
#include <string>
#include <vector>

class F2EducationPopoverContext;

// The hints' context stack, bottom first.
using F2EducationPopoverContextStack = std::vector<std::shared_ptr<F2EducationPopoverContext>>;

// "/" and each context's id, bottom to top ("/UserView/Launcher/ChartView"); empty for an empty
// stack.
std::string contextStackPath(const F2EducationPopoverContextStack& stack);
