#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "src/news/Model/Store/F2NewsConfigurationProtocol.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2SettingsStore;
class KXATarvoPrefManager;

namespace platform {
class Timer;
}

// The user's news settings ("NewsLocalUserPrefsContext" of the news settings store) and the
// server's news-page limit (synced preferences). Download settings are read at each call; the
// font size is cached, written back one second after the last change (several changes in that
// second give one write, the last value), and re-read when the setting changes on this device.
// The preference manager is made after the news graph: until `setTarvoPrefManager` binds it the
// limit reads as unset. Observers hear of every update of a news preference, on the main thread.
class F2NewsConfiguration : public F2NewsConfigurationProtocol, public std::enable_shared_from_this<F2NewsConfiguration> {
public:
    enum class Idiom { Phone, Pad, Other };
    static constexpr const char* kPreferenceContext = "NewsLocalUserPrefsContext";
    static constexpr std::uint32_t kMaxHeadlineCount = 50;

    static std::shared_ptr<F2NewsConfiguration> create(std::shared_ptr<F2SettingsStore> settingsStore, Idiom idiom);
    struct Passkey;
    F2NewsConfiguration(const Passkey&, std::shared_ptr<F2SettingsStore> settingsStore, Idiom idiom);
    ~F2NewsConfiguration() override;

    // Binds the synced preferences (held weakly) and observes the news preferences.
    void setTarvoPrefManager(const std::shared_ptr<KXATarvoPrefManager>& manager);

    static const char* fontSizeSettingKey() { return "ArticleFontSize"; }
    static std::string newsPageHeadlinesPerSectionKey(Idiom idiom);
    // The server's text: none gives 3 on a phone and no limit elsewhere, as does anything below 1
    // or no number; "NO LIMIT" gives no limit.
    static std::optional<std::int64_t> headlinesPerSectionLimit(const std::optional<std::string>& value, Idiom idiom);

    F2Observers& observers() override { return m_observers; }
    double downloadTimeInterval() const override;
    int autoDownloadConnectivity() const override;
    bool downloadAttachments() const override;
    bool downloadImages() const override;
    float fontSize() const override;
    void setFontSize(float factor) override;
    std::uint32_t maxHeadlineCount() const override { return kMaxHeadlineCount; }
    std::optional<std::int64_t> newsPageHeadlinesPerSectionLimit() const override;

    // Writes a font size still waiting for its delayed write now (at log-off, and when the
    // configuration goes): a size chosen in the last second before is not lost with the timer.
    void writePendingFontSize();

    // A news preference was updated (from the preference manager).
    void tarvoPrefPreferenceUpdated();
    // The font setting's context changed on this device.
    void fontSettingChangedLocally();

private:
    class Observer;
    void notifyObservers();
    void doUpdateFontSizeInSettingsStore();

    F2Observers m_observers;
    std::weak_ptr<F2SettingsStore> m_settingsStore;
    std::weak_ptr<KXATarvoPrefManager> m_tarvoPrefManager;
    const Idiom m_idiom;
    mutable std::mutex fontSizeMutex_;  // guards fontSizeFactor_ and pendingFontWrite_
    float fontSizeFactor_ = 0;
    std::shared_ptr<platform::Timer> pendingFontWrite_;
    std::shared_ptr<Observer> observer_;
};
