/*
 * Formats the fields of a release model into display texts. Each method asks the virtual
 * detailModel() afresh and keeps nothing, so a subclass that swaps its model needs no cache
 * cleared here, only an announcement to observers. With no model, time and date give none, actual
 * and survey texts show placeholders, and the surprise texts are empty.
 */
#include "src/economic/ViewModels/F2ECOCommonEventDetailViewModel.h"

#include "platform/text/DateFormatter.h"
#include "src/shell/core/F2ECOEventDetailModel.h"

namespace {

// Serves both as the placeholder written for an absent text and as the text that
// surveyStatisticsVisible looks for in the model, so changing it changes both.
constexpr const char* kMissing = "--";

std::string orMissing(const F2ECOEventDetailModel::Text& text) { return text ? *text : std::string(kMissing); }

}  // namespace

// The template names only the wanted parts; the locale decides order and separator, for example
// "MM/dd" for the United States. The pattern is worked out once here, so it stays as it was for
// the life of the object.
F2ECOCommonEventDetailViewModel::F2ECOCommonEventDetailViewModel()
    : timeFormat_(platform::text::DateFormatter::create()), dateFormat_(platform::text::DateFormatter::create()) {
    timeFormat_->setDateFormat("HH:mm");
    const auto locale = platform::text::Locale::current();
    auto pattern = platform::text::DateFormatter::dateFormatFromTemplate("ddMM", locale);
    dateFormat_->setDateFormat(pattern.empty() ? std::string("dd/MM") : pattern);
}

F2ECOCommonEventDetailViewModel::~F2ECOCommonEventDetailViewModel() = default;

std::optional<std::string> F2ECOCommonEventDetailViewModel::time() const {
    const auto model = detailModel();
    if (!model || !model->time) return std::nullopt;
    return timeFormat_->string(*model->time);
}

std::optional<std::string> F2ECOCommonEventDetailViewModel::date() const {
    const auto model = detailModel();
    if (!model || !model->time) return std::nullopt;
    return dateFormat_->string(*model->time);
}

std::string F2ECOCommonEventDetailViewModel::actual() const {
    const auto model = detailModel();
    return model ? orMissing(model->actual) : std::string(kMissing);
}

std::string F2ECOCommonEventDetailViewModel::surveyStats() const {
    const auto model = detailModel();
    if (!model) return "(M:--, H:--, L:--)";
    return "(M:" + orMissing(model->surveyMedian) + ", H:" + orMissing(model->surveyHigh) + ", L:" + orMissing(model->surveyLow) + ")";
}

// A surprise of "1.5" reads "1.5 Std Devs". The condition matches surpriseVisible, so the text is
// not taken from an absent surprise; surpriseStats depends on surpriseOneStdDev instead and can be
// empty while the surprise is visible.
std::string F2ECOCommonEventDetailViewModel::surpriseValue() const {
    const auto model = detailModel();
    if (!model || model->subscriptionType != kSurpriseSubscriptionType || !model->surprise) return {};
    return *model->surprise + " Std Devs";
}

std::string F2ECOCommonEventDetailViewModel::surpriseStats() const {
    const auto model = detailModel();
    if (!model || model->subscriptionType != kSurpriseSubscriptionType || !model->surpriseOneStdDev) return {};
    return "(1 Std Dev = " + *model->surpriseOneStdDev + ")";
}

bool F2ECOCommonEventDetailViewModel::surpriseVisible() const {
    const auto model = detailModel();
    return model && model->subscriptionType == kSurpriseSubscriptionType && model->surprise;
}

// Needs a survey value first. One real figure is then enough: median "--", high "2.1" and low "--"
// gives true, while "--" in all three gives false.
bool F2ECOCommonEventDetailViewModel::surveyStatisticsVisible() const {
    const auto model = detailModel();
    if (!model || !model->survey) return false;
    const auto isMissing = [](const F2ECOEventDetailModel::Text& text) { return text && *text == kMissing; };
    return !(isMissing(model->surveyMedian) && isMissing(model->surveyHigh) && isMissing(model->surveyLow));
}

platform::Value F2ECOCommonEventDetailViewModel::valueForKeyPath(const std::string& keyPath) const {
    // The model has no value form: observers re-read the view model when told.
    if (keyPath == kDetailModelKey) return platform::Value(detailModel() != nullptr);
    if (keyPath == kIsRefreshingKey) return platform::Value(isRefreshing());
    return {};
}
