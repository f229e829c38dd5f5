#include "src/theme/F2SearchBar/F2SearchBarTextField.h"

#include "platform/ui/Image.h"
#include "platform/ui/Touch.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2SearchBar/F2SearchBarTextFieldDelegate.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2SearchBarTextField> F2SearchBarTextField::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2SearchBarTextField>(frame);
}

// The look is set here rather than in create(), so that a subclass built through its own factory
// gets the outline background, placeholder colour and text insets too.
F2SearchBarTextField::F2SearchBarTextField(const platform::ui::Rect& frame) : F2TextFieldWithBG(frame) {
    setFieldStyle(F2SearchBarTextFieldStyleOutline);
}

void F2SearchBarTextField::setFieldStyle(unsigned style) {
    _fieldStyle = style;
    setPlaceholderColor(UIColorF2Theme::F2textColorForSearchPlaceholder());
    auto image = platform::ui::Image::named(style == F2SearchBarTextFieldStyleTablet ? "ipad_global_searchbar_25_1_25.png"
                                                                                      : "searchbar_outline.png");
    setBackground(image ? image->stretchable({0, 25, 0, 25}) : nullptr);
    setTextEdgeInsets({F2DeviceSystemMajorVersion() < 7 ? 4.0 : 0.0, 30, 0, 24});
    if (auto delegate = searchBarTextFieldDelegate()) delegate->textFieldDidChangeToStyle(*this, style);
}

void F2SearchBarTextField::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    // The bar hands over touches that land on its own area beside the field: those focus the
    // field too, where the field's own rule only takes touches inside its bounds.
    const bool tracked = isTracking();
    const auto at = touches.empty() ? platform::ui::Point{} : touches.front()->locationIn(this);
    const bool beside = !bounds().contains(at) && trackingPointInside(at);
    auto self = sharedAs<F2SearchBarTextField>();
    F2TextFieldWithBG::touchesEnded(touches, event);
    if (tracked && beside && isEnabled() && !isEditing()) becomeFirstResponder();
}
