#include "src/news/Model/Store/F2NewsConfiguration.h"

#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/settings/F2Settings/F2SettingsStore.h"

struct F2NewsConfiguration::Passkey {};

// Hears the settings store and the preference manager for the configuration (held weakly).
class F2NewsConfiguration::Observer : public F2KeyValueStoreDelegate, public KXATPPreferenceObserverInterface {
public:
    explicit Observer(std::weak_ptr<F2NewsConfiguration> owner) : owner_(std::move(owner)) {}
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) override {
        // A font size from the server reaches the cache only at the next creation.
    }
    void keyValueChangedLocally(F2KeyValueStore&, const std::string&) override {
        if (auto owner = owner_.lock()) owner->fontSettingChangedLocally();
    }
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>&) override {
        if (auto owner = owner_.lock()) owner->tarvoPrefPreferenceUpdated();
    }

private:
    std::weak_ptr<F2NewsConfiguration> owner_;
};

std::shared_ptr<F2NewsConfiguration> F2NewsConfiguration::create(std::shared_ptr<F2SettingsStore> settingsStore, Idiom idiom) {
    auto configuration = std::make_shared<F2NewsConfiguration>(Passkey{}, settingsStore, idiom);
    configuration->observer_ = std::make_shared<Observer>(configuration);
    if (settingsStore) {
        configuration->fontSizeFactor_ = settingsStore->floatForSettingKey(fontSizeSettingKey());
        settingsStore->addObserver(configuration->observer_, fontSizeSettingKey());
    }
    return configuration;
}

F2NewsConfiguration::F2NewsConfiguration(const Passkey&, std::shared_ptr<F2SettingsStore> settingsStore, Idiom idiom)
    : m_settingsStore(settingsStore), m_idiom(idiom) {}

F2NewsConfiguration::~F2NewsConfiguration() {
    writePendingFontSize();
    if (auto store = m_settingsStore.lock()) store->removeObserver(observer_);
    if (auto manager = m_tarvoPrefManager.lock()) manager->removePreferenceObserver(observer_, kPreferenceContext);
}

void F2NewsConfiguration::setTarvoPrefManager(const std::shared_ptr<KXATarvoPrefManager>& manager) {
    if (auto previous = m_tarvoPrefManager.lock()) previous->removePreferenceObserver(observer_, kPreferenceContext);
    m_tarvoPrefManager = manager;
    if (manager) manager->addPreferenceObserver(observer_, kPreferenceContext);
}

std::string F2NewsConfiguration::newsPageHeadlinesPerSectionKey(Idiom idiom) {
    switch (idiom) {
        case Idiom::Phone: return "default.news.newspage.headlines-per-section-limit.phone";
        case Idiom::Pad: return "default.news.newspage.headlines-per-section-limit.tablet";
        case Idiom::Other: break;
    }
    return "default.news.newspage.headlines-per-section-limit";
}

double F2NewsConfiguration::downloadTimeInterval() const {
    auto store = m_settingsStore.lock();
    return store ? store->objectForSettingKey("DownloadInterval").intValue() * 60.0 : 0.0;
}

int F2NewsConfiguration::autoDownloadConnectivity() const {
    auto store = m_settingsStore.lock();
    const std::string text = store ? store->objectForSettingKey("DownloadConnectivity").stringValue() : std::string();
    if (text == "WiFiOnly") return 1;
    if (text == "All") return 2;
    return 0;
}

bool F2NewsConfiguration::downloadAttachments() const {
    auto store = m_settingsStore.lock();
    return store && store->boolForSettingKey("DownloadAttachments");
}

bool F2NewsConfiguration::downloadImages() const {
    auto store = m_settingsStore.lock();
    return store && store->boolForSettingKey("DownloadImages");
}

float F2NewsConfiguration::fontSize() const {
    std::lock_guard lock(fontSizeMutex_);
    return fontSizeFactor_;
}

void F2NewsConfiguration::setFontSize(float factor) {
    std::weak_ptr<F2NewsConfiguration> weak = weak_from_this();
    std::lock_guard lock(fontSizeMutex_);
    fontSizeFactor_ = factor;
    if (pendingFontWrite_) pendingFontWrite_->invalidate();
    pendingFontWrite_ = platform::RunLoop::current().scheduleTimer(1.0, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->doUpdateFontSizeInSettingsStore();
    });
}

void F2NewsConfiguration::writePendingFontSize() {
    {
        std::lock_guard lock(fontSizeMutex_);
        if (!pendingFontWrite_) return;
        pendingFontWrite_->invalidate();
    }
    doUpdateFontSizeInSettingsStore();
}

void F2NewsConfiguration::doUpdateFontSizeInSettingsStore() {
    float factor;
    {
        std::lock_guard lock(fontSizeMutex_);
        factor = fontSizeFactor_;
        pendingFontWrite_.reset();
    }
    if (auto store = m_settingsStore.lock()) store->setFloatForSettingKey(factor, fontSizeSettingKey());
}

void F2NewsConfiguration::fontSettingChangedLocally() {
    auto store = m_settingsStore.lock();
    if (!store) return;
    const float stored = store->floatForSettingKey(fontSizeSettingKey());
    {
        std::lock_guard lock(fontSizeMutex_);
        if (stored == fontSizeFactor_) return;
        fontSizeFactor_ = stored;
    }
    notifyObservers();
}

void F2NewsConfiguration::tarvoPrefPreferenceUpdated() {
    std::weak_ptr<F2NewsConfiguration> weak = weak_from_this();
    F2NewsRequestCycle::onMain([weak] {
        if (auto self = weak.lock()) self->notifyObservers();
    });
}

void F2NewsConfiguration::notifyObservers() {
    m_observers.performSelector(&F2NewsConfigurationObserver::didChangeConfiguration,
                                static_cast<F2NewsConfigurationProtocol&>(*this));
}

std::optional<std::int64_t> F2NewsConfiguration::headlinesPerSectionLimit(const std::optional<std::string>& value,
                                                                           Idiom idiom) {
    const std::optional<std::int64_t> fallback = idiom == Idiom::Phone ? std::optional<std::int64_t>(3) : std::nullopt;
    if (!value) return fallback;
    if (*value == "NO LIMIT") return std::nullopt;
    const std::int64_t limit = std::atoll(value->c_str());
    return limit < 1 ? fallback : std::optional<std::int64_t>(limit);
}

std::optional<std::int64_t> F2NewsConfiguration::newsPageHeadlinesPerSectionLimit() const {
    auto manager = m_tarvoPrefManager.lock();
    if (!manager) return headlinesPerSectionLimit(std::nullopt, m_idiom);
    return headlinesPerSectionLimit(
        manager->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(newsPageHeadlinesPerSectionKey(m_idiom), false)),
        m_idiom);
}
