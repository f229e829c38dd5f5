#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"

// Out of line so that the tree's type information is emitted once.
ColumnComponent::~ColumnComponent() = default;
