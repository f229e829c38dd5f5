/*
 * Dresses the inset text field with a stretchable bundled background, a fixed font and a left text
 * inset.
 */
#include "src/theme/F2ThemedInput/F2DarkTextField.h"

#include "platform/ui/Image.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

std::shared_ptr<F2DarkTextField> F2DarkTextField::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2DarkTextField>(frame);
}

F2DarkTextField::F2DarkTextField(const platform::ui::Rect& frame) : F2TextFieldWithBG(frame) {
    auto bundle = R2Ezo::bundle();
    if (auto image = bundle ? bundle->imageNamed("textfield_dark.png") : nullptr) {
        // The insets leave one point to stretch each way. For a 40 by 30 image the left and right
        // caps are 5 and 34, the top and bottom caps 24 and 5.
        platform::ui::Size size = image->size();
        setBackground(image->stretchable({size.height - 6, 5, 5, size.width - 6}));
    }
    setFont(platform::ui::Font::systemFont(14));
    // `setup` clears the text insets, so they have to be set after it.
    setup();
    setTextEdgeInsets({0, 5, 0, 0});
}
