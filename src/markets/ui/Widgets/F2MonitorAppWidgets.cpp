/*
 * Builds the widget prototypes for the monitors app from two sources that answer in their own
 * time, the list model and the coverage core. `create` registers the object as delegate of both,
 * asks each for data and fills the content once with what is known so far. Each later answer
 * arrives through a delegate method, which rebuilds everything and then notifies.
 */
#include "src/markets/ui/Widgets/F2MonitorAppWidgets.h"

#include "platform/app/Device.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"
#include "src/markets/ui/Widgets/F2LastViewedMonitorWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/markets/IBCM/F2IBCMCore.h"

std::shared_ptr<F2MonitorAppWidgets> F2MonitorAppWidgets::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::shared_ptr<F2IBCMCorePresence> coverage) {
    // The object hands itself out as a delegate below, so a shared_ptr must already own it; a
    // constructor could not do this.
    auto widgets = std::make_shared<F2MonitorAppWidgets>();
    widgets->m_monitorsListModel = F2ViewLibListModel::create(kF2MonitorsAppId, "Monitors", platform::Device::current().model());
    // The delegate is set before the request so that no answer can come while nobody listens.
    // m_ibcmCore is still null at this point, which updateContent allows for.
    widgets->m_monitorsListModel->setDelegate(std::static_pointer_cast<F2ViewLibListModelDelegate>(widgets));
    widgets->m_monitorsListModel->requestList(false);
    widgets->m_ibcmCore = coverage ? std::move(coverage) : std::static_pointer_cast<F2IBCMCorePresence>(F2IBCMKit::coreWithUserContext(userContext));
    if (widgets->m_ibcmCore) {
        widgets->m_ibcmCore->setPresenceDelegate(std::static_pointer_cast<F2IBCMCorePresenceDelegate>(widgets));
        widgets->m_ibcmCore->refreshPresenceStatus();
    }
    widgets->updateContent();
    return widgets;
}

F2MonitorAppWidgets::~F2MonitorAppWidgets() {
    if (m_monitorsListModel) m_monitorsListModel->setDelegate({});
}

void F2MonitorAppWidgets::updateContent() {
    // Every rebuild starts from nothing, so repeated answers don't add the same sections twice.
    removeAll();
    addWidgetPrototypes({F2WidgetPrototype::prototypeWithData(F2LastViewedMonitorWidget::lastViewedMonitorWidgetData(), std::string(kLastViewedTitle),
                                                              std::nullopt)},
                        "");
    // The status is read again at each rebuild, so this section appears or goes as the coverage
    // answer changes.
    if (m_ibcmCore && m_ibcmCore->hasCoverageMonitor())
        addWidgetPrototypes({F2WidgetPrototype::prototypeWithData(F2IBCMSummaryWidget::createWidgetData(),
                                                                  std::string(kIBCMCoverageMonitorTitle), std::nullopt)},
                            kIBCMSectionTitle);
    if (!m_monitorsListModel) return;
    for (std::size_t s = 0; s < m_monitorsListModel->numberOfSections(); ++s) {
        std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes;
        for (std::size_t r = 0; r < m_monitorsListModel->numberOfRowsInSection(s); ++r) {
            const auto title = m_monitorsListModel->titleForSection(s, r);
            // A row without a view key still gets its entry, with an empty key.
            const auto key = m_monitorsListModel->viewKeyForSection(s, r).value_or(std::string());
            prototypes.push_back(F2WidgetPrototype::prototypeWithData(
                F2MonitorWidget::widgetDataWithViewKey(key, title, kF2MonitorsAppId, std::nullopt), title, std::nullopt));
        }
        addWidgetPrototypes(std::move(prototypes), m_monitorsListModel->titleForSection(s));
    }
}

void F2MonitorAppWidgets::responseReady(F2ViewLibListModel&) {
    // The rebuild comes before the notification, so whoever reacts to it finds the new sections.
    updateContent();
    didUpdateWidgets();
}

void F2MonitorAppWidgets::didGetPresenceStatusForCoverageMonitor() {
    updateContent();
    didUpdateWidgets();
}
