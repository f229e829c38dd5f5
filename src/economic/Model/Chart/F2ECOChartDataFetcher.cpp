/*
 * Asks the historical-data core for a release's fields and turns the answer into chart data. The
 * blocks that receive the answer sit in a delegate made for each fetch, and chartDataFromData does
 * the conversion without touching any state of the fetcher.
 */
#include "src/economic/Model/Chart/F2ECOChartDataFetcher.h"

#include <charconv>

#include "platform/foundation/Error.h"
#include "platform/text/DateFormatter.h"
#include "src/analysts/history/F2HstRtRequest.h"
#include "src/analysts/history/F2MobHstRtCore.h"
#include "src/economic/App/F2ECOConstants.h"
#include "src/economic/Model/Chart/F2AsyncRetainingTaskBlock.h"
#include "src/economic/Model/Chart/F2ECOChartData.h"
#include "src/economic/Model/Chart/F2ECOChartParameters.h"
#include "src/economic/Model/Chart/F2MobHstRtCoreBlockDelegate.h"
#include "src/economic/Utils/F2ECOChartFilterUtils.h"

std::shared_ptr<F2ECOChartDataFetcher> F2ECOChartDataFetcher::create(std::shared_ptr<F2MobHstRtCore> core) {
    return std::make_shared<F2ECOChartDataFetcher>(std::move(core));
}

F2ECOChartDataFetcher::F2ECOChartDataFetcher(std::shared_ptr<F2MobHstRtCore> core) : mobHstRtCore_(std::move(core)) {}

std::shared_ptr<F2AsyncTask> F2ECOChartDataFetcher::fetchEcoChartDataForTicker(const std::string& ticker,
                                                                               const F2ECOChartParameters& params, bool,
                                                                               Success success, Fail fail) {
    auto task = F2AsyncRetainingTaskBlock::task();
    auto delegate = std::make_shared<F2MobHstRtCoreBlockDelegate>();
    // The core holds its delegate weakly, so without this the delegate would be gone when the
    // method returns and no answer would arrive.
    task->setRetainedObject(delegate);
    std::weak_ptr<F2AsyncRetainingTaskBlock> weakTask = task;
    // The blocks hold the task weakly: the task holds them (through the delegate), and whoever
    // waits for the fetch holds the task.
    delegate->successBlock = [weakTask, success](const platform::Value& fieldData, const std::string&, platform::Date) {
        auto task = weakTask.lock();
        // Cancellation is checked before the conversion, so a cancelled fetch builds no series.
        // The locked pointer keeps the task alive until the block ends, even if the success
        // callback drops the caller's copy.
        if (!task || task->canceled()) return;
        auto data = chartDataFromData(fieldData);
        task->execute([&] {
            if (success) success(data);
        });
    };
    delegate->failBlock = [weakTask, fail](int code) {
        auto task = weakTask.lock();
        if (!task) return;
        const platform::Error error(kErrorDomain, code);
        task->execute([&] {
            if (fail) fail(error);
        });
    };
    if (mobHstRtCore_) {
        // The delegate is set before the request, so that it is in place for whatever answer the
        // core gives. Without a core the task is still returned, but neither callback runs.
        mobHstRtCore_->setDelegate(delegate);
        // An absent bound is sent as 0.
        const std::int32_t from = params.from ? dateNumberFromDate(*params.from) : 0;
        const std::int32_t to = params.to ? dateNumberFromDate(*params.to) : 0;
        mobHstRtCore_->retrieveHistRtData(ticker, {kF2ECOChartActualFieldId, kF2ECOChartSurveyFieldId, kF2ECOChartRevisedFieldId},
                                          from, to, dataPeriodFromChartInterval(params.interval));
    }
    return task;
}

std::shared_ptr<F2ECOChartData> F2ECOChartDataFetcher::chartDataFromData(const platform::Value& fieldData) {
    return F2ECOChartData::create(F2ECOChartFilterUtils::buildChartSeriesFromData(fieldData));
}

// The day is written as text and its digits are read back as one number: 5 March 2024 becomes
// 20240305, which fits in 32 bits. If no number can be read, the result stays 0. The same instant
// can give different days in different time zones.
std::int32_t F2ECOChartDataFetcher::dateNumberFromDate(platform::Date date) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setTimeZone(platform::text::TimeZone::local());
    formatter->setDateFormat("yyyyMMdd");
    const std::string text = formatter->string(date);
    std::int32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::int32_t F2ECOChartDataFetcher::dataPeriodFromChartInterval(std::int32_t interval) {
    return interval == 1 ? F2HstRtRequest::Annually : F2HstRtRequest::Monthly;
}
