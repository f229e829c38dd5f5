/*
 * Formats one company's figures as text and writes them to labels that may already be gone. The
 * update sets the name first, on its own, then takes one of two paths: without a usable last price
 * it writes placeholders and stops, otherwise it derives one colour from the day's change and uses
 * it for all three figures. Nothing is kept between calls except the label references and the
 * placeholder setting.
 */
#include "src/news/ui/Headers/F2NewsCompanyDataHeaderFormatter.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/text/Strings.h"
#include "platform/ui/Label.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {

// Two decimals, no grouping ("0.00"); with `signed_`, a "+" before values that are not negative.
std::string twoDecimals(double value, bool signed_) {
    if (value == 0) value = 0;  // no "-0.00"
    char text[64];
    // The write is bounded: a very large double is cut to 63 characters and stays terminated.
    std::snprintf(text, sizeof text, signed_ ? "%+.2f" : "%.2f", value);
    return text;
}

void show(const std::weak_ptr<platform::ui::Label>& weak, const std::string& text, platform::ui::Color color) {
    if (const auto label = weak.lock()) {
        label->setText(text);
        label->setTextColor(color);
    }
}

}  // namespace

F2NewsCompanyDataHeaderFormatter::F2NewsCompanyDataHeaderFormatter(
    const std::shared_ptr<platform::ui::Label>& companyNameLabel, const std::shared_ptr<platform::ui::Label>& lastPriceLabel,
    const std::shared_ptr<platform::ui::Label>& changeLabel, const std::shared_ptr<platform::ui::Label>& percentChangeLabel)
    : companyNameLabel_(companyNameLabel),
      lastPriceLabel_(lastPriceLabel),
      changeLabel_(changeLabel),
      percentChangeLabel_(percentChangeLabel) {}

void F2NewsCompanyDataHeaderFormatter::updateLabelsUsingCompanyData(const F2NewsCompanyData& company) const {
    std::string name = company.name;
    if (name.empty() && company.parsekey) name = company.parsekey->asString();
    if (const auto label = companyNameLabel_.lock()) label->setText(platform::text::trim(name));

    // NaN and infinity count as no price. The early return means that a change or percent
    // delivered without a price is not shown.
    if (!company.lastPrice || !std::isfinite(*company.lastPrice)) {
        const auto grey = platform::ui::Color::white(0.25);
        show(percentChangeLabel_, "N.A.", grey);
        if (showNAForPercentChangeLabelOnly_) {
            // Emptied only: these labels keep the colour they had.
            for (const auto& weak : {lastPriceLabel_, changeLabel_})
                if (const auto label = weak.lock()) label->setText("");
        } else {
            show(lastPriceLabel_, "N.A.", grey);
            show(changeLabel_, "N.A.", grey);
        }
        return;
    }
    // A change the service did not give stays empty: "+0.00" would claim the price did not move.
    const auto given = [](const std::optional<double>& value) { return value && std::isfinite(*value); };
    // A missing change counts as 0 here, so the price turns white even if a percent was given. For
    // price 12.5, change -0.3 and percent -2.34 the labels read "12.50", "-0.30" and "-2.34%", all
    // red.
    const double change = given(company.changeOnDay) ? *company.changeOnDay : 0;
    const auto color = change > 0   ? UIColorF2Theme::F2green()
                       : change < 0 ? UIColorF2Theme::F2red()
                                    : platform::ui::Color::whiteColor();
    show(lastPriceLabel_, twoDecimals(*company.lastPrice, false), color);
    show(changeLabel_, given(company.changeOnDay) ? twoDecimals(change, true) : std::string(), color);
    show(percentChangeLabel_, given(company.changeOnDayPercent) ? twoDecimals(*company.changeOnDayPercent, true) + "%" : std::string(),
         color);
}
