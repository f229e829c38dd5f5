/*
 * Default answers that allow every highlight and selection and ignore the selection notice.
 */
#include "src/datagrid/gridview/F2GridViewDelegate.h"

bool F2GridViewDelegate::willHighlightCellAtIndexPath(F2GridView&, const platform::ui::IndexPath&) { return true; }

bool F2GridViewDelegate::willSelectCellAtIndexPath(F2GridView&, const platform::ui::IndexPath&) { return true; }

void F2GridViewDelegate::didSelectCellAtIndexPath(F2GridView&, const platform::ui::IndexPath&) {}
