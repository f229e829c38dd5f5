/*
 * Ties each text and colour role of the filings screens to the app's global theme, so a role's
 * look is changed here and not in the cells. Theme fonts are optional and get a system font in
 * their place.
 */
#include "src/company/ui/CF/F2CFUI.h"

#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

namespace {
// Gives callers a font in either case: if bpr11() is empty, sourceFont() returns the system font
// at 11. The size passed should match the theme font's, or the fallback changes the text's size.
platform::ui::Font orSystem(std::optional<platform::ui::Font> font, double size) {
    return font ? *font : platform::ui::Font::systemFont(size);
}
}  // namespace

F2CFUI::Font F2CFUI::formTypeFont() { return orSystem(F2GlobalUIFont::ah14(), 14); }
F2CFUI::Font F2CFUI::sourceFont() { return orSystem(F2GlobalUIFont::bpr11(), 11); }
F2CFUI::Font F2CFUI::uploadDateFont() { return orSystem(F2GlobalUIFont::bpr12(), 12); }
// Follows the upload date's font, as the file size and updated label do, so a change to
// uploadDateFont() reaches all four.
F2CFUI::Font F2CFUI::periodDateFont() { return uploadDateFont(); }
F2CFUI::Font F2CFUI::fileSizeFont() { return uploadDateFont(); }
F2CFUI::Font F2CFUI::updatedLabelFont() { return uploadDateFont(); }
F2CFUI::Color F2CFUI::formTypeFontColor() { return F2GlobalUIColor::white(); }
F2CFUI::Color F2CFUI::sourceFontColor() { return F2GlobalUIColor::gray16(); }
F2CFUI::Color F2CFUI::uploadDateFontColor() { return F2GlobalUIColor::gray18(); }
F2CFUI::Color F2CFUI::periodDateFontColor() { return F2GlobalUIColor::gray18(); }
F2CFUI::Color F2CFUI::fileSizeFontColor() { return F2GlobalUIColor::gray10(); }
F2CFUI::Color F2CFUI::updatedLabelFontColor() { return F2GlobalUIColor::amber2(); }
F2CFUI::Color F2CFUI::cellHighlightedFontColor() { return F2GlobalUIColor::black(); }
F2CFUI::Color F2CFUI::cellLabelBackgroundColor() { return Color::clear(); }
F2CFUI::Color F2CFUI::documentListCellBackgroundColor() { return F2GlobalUIColor::gray1(); }
F2CFUI::Color F2CFUI::documentListCellEtchedColor() { return F2GlobalUIColor::gray6(); }
F2CFUI::Color F2CFUI::documentListCellSeparatorColor() { return F2GlobalUIColor::black(); }
F2CFUI::Color F2CFUI::widgetCellEtchedColor() { return F2GlobalUIColor::gray5(); }
F2CFUI::Color F2CFUI::widgetCellBackgroundColor() { return F2GlobalUIColor::gray1(); }
