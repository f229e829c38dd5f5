#pragma once

#include <memory>
#include <optional>
#include <string>

class F2ChartSettings;
class F2Table;
class F2TableRow;
class F2TableSection;
class F2UserContext;
class MovingAverage;

// Builds the forms that change one security's chart settings: the phone's short root list with
// its sub-tables, the pad's fuller root table, the study list, the moving-average lists and the
// study parameter tables. Every row handler writes into `settings` at the moment of the tap,
// slide or switch; the factory never saves and never tells the chart: the chart screen applies.
// Handlers hold the factory strongly and the cell or row that owns them weakly; the factory owns
// none of its tables. Main thread.
class F2ChartSettingFactory : public std::enable_shared_from_this<F2ChartSettingFactory> {
public:
    static constexpr double kMovingAverageDetailWidth = 600;
    static constexpr int kAddedMovingAveragePeriod = 50;

    static std::shared_ptr<F2ChartSettingFactory> create(std::shared_ptr<F2UserContext> context, std::shared_ptr<F2ChartSettings> settings);
    F2ChartSettingFactory(std::shared_ptr<F2UserContext> context, std::shared_ptr<F2ChartSettings> settings);

    const std::shared_ptr<F2ChartSettings>& settings() const { return settings_; }
    const std::shared_ptr<F2UserContext>& context() const { return mContext_; }

    std::shared_ptr<F2Table> createPhoneSettingsTable();
    std::shared_ptr<F2Table> createPadSettingsTable();
    std::shared_ptr<F2Table> createStudiesTable();
    std::shared_ptr<F2Table> createPhoneMovingAverageTable();

    std::shared_ptr<F2TableSection> createChartTypeSectionWithTitle(const std::optional<std::string>& title);
    std::shared_ptr<F2TableSection> createVolumeToggleSectionWithTitle(const std::string& switchLabel);
    std::shared_ptr<F2TableSection> createDisplayOptionsSectionWithTitle(const std::optional<std::string>& title);
    std::shared_ptr<F2TableSection> createMovingAverageSectionWithTitle(const std::optional<std::string>& title);
    std::shared_ptr<F2TableSection> createComparisonColorsSectionWithTitle(const std::optional<std::string>& title);
    std::shared_ptr<F2TableRow> createRowForStudy(int study);

    static std::string stringFromChartType(int chartType);
    static std::string stringFromMovingAverage(int movingAverages);
    static std::string stringFromStudy(int study);

    // The editable list of simple (or exponential) moving averages with an "Add" row.
    std::shared_ptr<F2Table> createMovingAverageDetailTableWithTitle(const std::string& title, bool simple);
    std::shared_ptr<F2TableRow> movingAverageRowWithMovingAverage(const std::shared_ptr<MovingAverage>& movingAverage, bool simple);
    // Remove buttons show only while the section holds two rows or more.
    static void updateMovingAverageDeleteButtonInSection(F2TableSection& section);
    // The slider step of a moving-average row to its period: 1…100 as they are, then 125, 150,
    // 175 and 200 for the four last steps; never below 1.
    static int periodForSliderStep(int step);

    std::shared_ptr<F2Table> createBollingerBandTable();
    std::shared_ptr<F2Table> createDMITable();
    std::shared_ptr<F2Table> createMACDTable();
    std::shared_ptr<F2Table> createRSITable();

private:
    std::shared_ptr<F2TableRow> disclosureRow(const std::string& title, const std::string& detail,
                                              std::shared_ptr<F2Table> (F2ChartSettingFactory::*subTable)());
    std::shared_ptr<F2Table> createChartTypeTable();
    std::shared_ptr<F2Table> createColorModeTable();
    void openComparisonPicker(F2TableRow& row);
    void openMovingAverageDetail(F2TableRow& row, bool simple);
    void openStudyParameters(F2TableRow& row, int study);

    std::shared_ptr<F2UserContext> mContext_;
    std::shared_ptr<F2ChartSettings> settings_;
};
