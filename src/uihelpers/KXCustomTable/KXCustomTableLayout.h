#pragma once

#include <vector>

class KXCustomTableViewDelegate;

// What the custom header and row cells share: the delegate's proportions for the status bar's
// orientation, and the data column a position shows.
namespace KXCustomTableLayout {

std::vector<int> proportions(KXCustomTableViewDelegate& delegate);
// The column the delegate maps `position` to when switching is allowed; the position itself when
// the delegate does not answer or answers an index outside [0, count).
int columnForPosition(KXCustomTableViewDelegate* delegate, int position, int count);

}  // namespace KXCustomTableLayout
