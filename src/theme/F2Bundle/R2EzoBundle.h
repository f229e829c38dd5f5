#pragma once

#include "src/theme/F2Bundle/F2Bundle.h"

// The framework's own resource folder. Application icons ("kxa_icon….png") are answered from the
// main resources, font files (".ttf", ".otf") from the main resources' "font" folder; the
// extension tests are case-sensitive.
class R2EzoBundle : public F2Bundle {
public:
    static std::shared_ptr<R2EzoBundle> create(std::string_view resourceName);

    std::shared_ptr<platform::ui::Image> imageNamed(std::string_view name) const override;
    std::filesystem::path pathForResource(std::string_view fileName) const override;

private:
    using F2Bundle::F2Bundle;
};
