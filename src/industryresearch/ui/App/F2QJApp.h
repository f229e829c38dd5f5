#pragma once

#include <memory>
#include <vector>

#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/shell/F2App/F2App.h"

class F2QJRequest;
class F2QJDashboardSection;

// The industry-research app of the tablet ("Ormelin", app name "QJ"). It shows no screen itself:
// it registers the "QJ" parser, asks once at set-up for the dashboard hierarchy (which the first
// sector list starts with, and every later sector list hands back), and builds the app's two home
// widgets from their data. The stack is the split form: list screens in the master column,
// modules and latest analysis in the detail column. Its replies live in the user's
// industry-research cache; no per-user service of its own.
class F2QJApp : public F2App, public F2QJDataServiceDelegate {
public:
    static constexpr const char* kClassName = "F2QJApp";
    static constexpr const char* kUserDescription = "Ormelin";
    static constexpr const char* kMenuIconName = "qj";
    static constexpr std::size_t kNumberOfRowsInGridWidget = 3;
    static constexpr const char* kUnrecognizedArticleListIdWarning = "Unrecognized article list id when creating widget: %s";

    using Sections = std::vector<std::shared_ptr<F2QJDashboardSection>>;

    using F2App::F2App;
    ~F2QJApp() override;

    // Only on the tablet.
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override;
    static bool shouldRegister();
    std::string name() const override { return kF2AppNameQJ; }
    std::string userDescription() const override { return kUserDescription; }
    std::string menuIconName() const override { return kMenuIconName; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;

    // The widget data alone decides (the grid widget's data first, then the banner's); the style
    // does not.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    std::shared_ptr<platform::Object> createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                   const std::shared_ptr<F2UserContext>& userContext) override;
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext, int style);
    std::shared_ptr<platform::Object> qjNewsHeadlineGridWidgetForWidgetData(const std::shared_ptr<F2WidgetData>& data);
    std::shared_ptr<platform::Object> qjNewsHeadlineWidgetForWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::size_t numberOfRowsInGridWidget() { return kNumberOfRowsInGridWidget; }

    // None until a hierarchy arrives; a failure keeps the last one.
    const std::shared_ptr<Sections>& dashboardHierarchy() const { return m_dashboardHierarchy; }
    void setDashboardHierarchy(std::shared_ptr<Sections> sections) { m_dashboardHierarchy = std::move(sections); }
    const std::shared_ptr<F2QJRequest>& currentRequest() const { return m_currentRequest; }

    void didGetDashboardHierarchy(const List<F2QJDashboardSection>& sections, const List<F2QJSqrl>& sqrls, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

private:
    std::shared_ptr<F2QJRequest> m_currentRequest;
    std::shared_ptr<Sections> m_dashboardHierarchy;
};
