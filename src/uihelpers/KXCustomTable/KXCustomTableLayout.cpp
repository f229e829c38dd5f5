#include "src/uihelpers/KXCustomTable/KXCustomTableLayout.h"

#include "platform/ui/Screen.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableViewDelegate.h"

namespace KXCustomTableLayout {

std::vector<int> proportions(KXCustomTableViewDelegate& delegate) {
    const auto orientation = platform::ui::Screen::main().interfaceOrientation();
    return platform::ui::isPortrait(orientation) ? delegate.columnProportionsInPortrait()
                                                 : delegate.columnProportionsInLandscape();
}

int columnForPosition(KXCustomTableViewDelegate* delegate, int position, int count) {
    if (!delegate || !delegate->allowColumnSwitching()) return position;
    const auto mapped = delegate->columnIndexForPosition(position);
    // A negative index would read before the first column: it falls back like one past the end.
    if (!mapped || *mapped < 0 || *mapped >= count) return position;
    return *mapped;
}

}  // namespace KXCustomTableLayout
