/*
 * Holds one maker for each form of device and calls it when a launcher asks for an autocomplete.
 */
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"

namespace {

// Set by the composition root before any launcher is made; read on the main thread.
F2LauncherAutoComplete::Maker& phoneMaker() {
    // Built at the first call, so it does not depend on the order of static initialisation.
    static F2LauncherAutoComplete::Maker maker;
    return maker;
}

F2LauncherAutoComplete::Maker& padMaker() {
    static F2LauncherAutoComplete::Maker maker;
    return maker;
}

}  // namespace

void F2LauncherAutoComplete::setMakers(Maker phone, Maker pad) {
    phoneMaker() = std::move(phone);
    padMaker() = std::move(pad);
}

std::shared_ptr<F2LauncherAutoComplete> F2LauncherAutoComplete::makePhone(
    const std::shared_ptr<F2UserContext>& userContext) {
    // An empty std::function would throw when called, so it is tested first.
    return phoneMaker() ? phoneMaker()(userContext) : nullptr;
}

std::shared_ptr<F2LauncherAutoComplete> F2LauncherAutoComplete::makePad(const std::shared_ptr<F2UserContext>& userContext) {
    return padMaker() ? padMaker()(userContext) : nullptr;
}
