#include "src/alerts/ui/Views/F2Selectable.h"

std::shared_ptr<F2ActionItem> F2Selectable::make() { return std::make_shared<F2Selectable>(); }

F2Selectable::F2Selectable() = default;
