#pragma once

#include <memory>
#include <optional>

class F2KeyValueStoreContext;
class F2KeyValueStoreDelegate;
class F2UserContext;

// The three mail settings the reader reads, from the mail app's settings store ("MSG"). Until that
// store exists they read as their defaults. A font size from synced preferences is kept to 12–21.
class F2MessageReaderSettings {
public:
    static constexpr const char* kHTMLMessageDisplayV2 = "HTMLMessageDisplayV2";
    static constexpr const char* kBodyFontSize = "BodyFontSize";
    static constexpr const char* kOmitForwardingDetails = "OmitForwardingDetails";
    static constexpr float kDefaultBodyFontSize = 13;
    static constexpr float kMinBodyFontSize = 12;
    static constexpr float kMaxBodyFontSize = 21;

    F2MessageReaderSettings() = delete;
    static bool htmlMessageDisplay(const std::shared_ptr<F2UserContext>& context);
    static float bodyFontSize(const std::shared_ptr<F2UserContext>& context);
    static bool omitForwardingDetails(const std::shared_ptr<F2UserContext>& context);
    static float clampBodyFontSize(float size);
    // The "BodyFontSize" of a context updated from another device, kept to the range; none when
    // the context holds no number under it (anything else there leaves the size as it is).
    static std::optional<float> syncedBodyFontSize(const std::shared_ptr<const F2KeyValueStoreContext>& updated);
    // The body views hear of a "BodyFontSize" synced from another device (held weakly by the store).
    static void observeBodyFontSize(const std::shared_ptr<F2UserContext>& context, const std::shared_ptr<F2KeyValueStoreDelegate>& observer);
    // The reader hears of "HTMLMessageDisplayV2" set here or synced (held weakly by the store).
    static void observeHtmlMessageDisplay(const std::shared_ptr<F2UserContext>& context,
                                          const std::shared_ptr<F2KeyValueStoreDelegate>& observer);
};
