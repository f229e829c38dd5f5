#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2AutoCompleteRow;
class F2KeyValueStore;
class MovingAverage;

// Everything that shapes one security's chart, kept per market sector in the user's key-value
// store ("chartSettingsProvider_<sector>"), never mirrored to the server. Main thread.
class F2ChartSettings {
public:
    static constexpr const char* kContextPrefix = "chartSettingsProvider";

    static std::shared_ptr<F2ChartSettings> create(const std::string& securityTicker);
    explicit F2ChartSettings(std::string securityTicker);
    // A deep copy: the moving averages are new objects, so editing the copy leaves this alone.
    std::shared_ptr<F2ChartSettings> copy() const;

    std::string keyValueStoreContextForTicker() const;
    static platform::Value defaultSettings();
    platform::Value loadSettingsAndDefaultsFromStorage(F2KeyValueStore& store) const;
    // The chart type and the range fall back to their defaults when the stored value is none the
    // screens offer; every other value is taken as stored (floats kept within the float range).
    void loadFromKeyValueStore(F2KeyValueStore& store);
    void saveTokeyValueStore(F2KeyValueStore& store);

    using MovingAverages = std::vector<std::shared_ptr<MovingAverage>>;
    const MovingAverages& simpleMovingAverages() const { return simpleMovingAverages_; }
    const MovingAverages& exponentialMovingAverages() const { return exponentialMovingAverages_; }
    void setSimpleMovingAverages(MovingAverages list) { simpleMovingAverages_ = std::move(list); }
    void setExponentialMovingAverages(MovingAverages list) { exponentialMovingAverages_ = std::move(list); }
    std::shared_ptr<MovingAverage> addSimpleMovingAverage(int period);
    std::shared_ptr<MovingAverage> addExponentialMovingAverage(int period);
    void removeSimpleMovingAverage(const std::shared_ptr<MovingAverage>& ma);
    void removeExponentialMovingAverage(const std::shared_ptr<MovingAverage>& ma);
    static MovingAverages sortAscendingAndEnsureUnique(const MovingAverages& list);

    const std::vector<std::shared_ptr<F2AutoCompleteRow>>& comparisons() const { return comparisons_; }
    void setComparisons(std::vector<std::shared_ptr<F2AutoCompleteRow>> list) { comparisons_ = std::move(list); }
    void addComparison(const std::shared_ptr<F2AutoCompleteRow>& row);
    void removeComparison(const std::shared_ptr<F2AutoCompleteRow>& row);
    std::string comparisonsStringValue() const;

    static std::string periodStringFromPeriod(int period);
    static int lengthForPeriod(int period);
    static std::vector<int> allPeriods();
    static std::vector<int> validPeriodsFromDate(platform::Date from, platform::Date to);
    int periodForCurrentRange() const;
    void updateCustomDateRangeIfRequired();
    // Today's midnight in UTC moved or replaced (components greater than 0).
    static platform::Date dateFromTodayByAddingYears(int years, int months, int days);
    static platform::Date dateFromTodayReplacingYear(int year, int month, int day);

    const std::string& securityTicker() const { return securityTicker_; }

    int chartType = 0;
    int range = 0;
    bool showVolume = false;
    bool showGridlines = false;
    bool showOutOfSession = false;
    int movingAverages = 0;
    int colorMode = 0;
    int study = 0;
    int macdSlowPeriod = 0;
    int macdFastPeriod = 0;
    int macdSignalPeriod = 0;
    int dmiPeriod = 0;
    bool dmiShowADX = false;
    bool dmiShowADXR = false;
    int bollingerBandPeriod = 0;
    float bollingerBandUpperBandMultiplier = 0;
    float bollingerBandLowerBandMultiplier = 0;
    bool bollingerBandShowBandwidth = false;
    bool bollingerBandShowPercentB = false;
    bool bollingerBandShowShading = false;
    int rsiPeriod = 0;
    int rsiOverBought = 0;
    int rsiOverSold = 0;
    bool showLegends = true;
    bool showAnnotations = true;
    int chartWeight = 200;
    int studyWeight = 100;
    int displayMinDP = 2;
    int displayMaxDP = 2;
    std::optional<platform::Date> customRangeFrom;
    std::optional<platform::Date> customRangeTo;
    int customPeriod = 0;

private:
    std::string securityTicker_;
    MovingAverages simpleMovingAverages_;
    MovingAverages exponentialMovingAverages_;
    std::vector<std::shared_ptr<F2AutoCompleteRow>> comparisons_;
};
