// The quote line's construction: the form of the device, so that callers never name the forms.
#include "platform/app/Device.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPad.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPhone.h"

std::shared_ptr<F2QuoteLineViewController> F2QuoteLineViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2QuoteLineViewControllerPad>(userContext);
    return std::make_shared<F2QuoteLineViewControllerPhone>(userContext);
}
