/*
 * Fixes the text under which app, widget, autocomplete and message events are recorded, as
 * constants that callers pass as the event name. Being inline, each has a single definition
 * however many sources include it. They are plain character pointers, so comparing two names takes
 * a string comparison, not ==.
 */
#pragma once

// The names of the metrics events the features record (`F2Metrics::logEvent` and its variants).
inline constexpr const char* kF2MetricsEventAppLaunched = "LAUNCH_APP";
inline constexpr const char* kF2MetricsEventAppResumed = "APP_RESUME";
inline constexpr const char* kF2MetricsEventMenuIcon = "MENU_ICON";
// Constant and recorded text do not always match word for word, so look recorded events up by the
// text.
inline constexpr const char* kF2MetricsEventLogoutPressed = "MENU_LOGOUT";
inline constexpr const char* kF2MetricsEventInvalidRunCommand = "INVALID_RUN_CMD";
inline constexpr const char* kF2MetricsEventInfoPressed = "MENU_INFO";

inline constexpr const char* kF2MetricsEventWidgetAdded = "WIDGET_ADDED";
inline constexpr const char* kF2MetricsEventWidgetRemoved = "WIDGET_REMOVED";
inline constexpr const char* kF2MetricsEventWidgetLayoutChanged = "WIDGET_LAYOUT_CHANGED";
inline constexpr const char* kF2MetricsEventBannerSet = "BANNER_SET";
inline constexpr const char* kF2MetricsEventWidgetSelected = "WIDGET_SELECTED";
inline constexpr const char* kF2MetricsEventAutoCompleteSelectRow = "AUTOCOMP_SELECT_ROW";
inline constexpr const char* kF2MetricsEventAutoCompleteSelectSecurity = "AUTOCOMP_SELECT_SECURITY";
inline constexpr const char* kF2MetricsEventAutoCompleteSelectFunction = "AUTOCOMP_SELECT_FUNCTION";
inline constexpr const char* kF2MetricsEventAutoCompleteRunCommand = "AUTOCOMP_RUN_CMD";

inline constexpr const char* kF2MetricsEventMessageList = "MSG_LIST";
// Offline use has a name of its own, not a flag in the data, so a count of "MSG_LIST" alone leaves
// it out.
inline constexpr const char* kF2MetricsEventMessageListOffline = "MSG_LIST_OFFLINE";
// The five search names begin with "MSGS_", which a prefix match on "MSG_" does not catch.
inline constexpr const char* kF2MetricsEventMessageSearchFromContact = "MSGS_FROM";
inline constexpr const char* kF2MetricsEventMessageSearchToContact = "MSGS_TO";
inline constexpr const char* kF2MetricsEventMessageSearchLocal = "MSGS_LOCAL";
inline constexpr const char* kF2MetricsEventMessageSearchAction = "MSGS_ACTION";
inline constexpr const char* kF2MetricsEventMessageSearchActionOffline = "MSGS_ACTION_OFFLINE";
inline constexpr const char* kF2MetricsEventMessageFilterUnread = "MSG_FILTER_UNREAD";
inline constexpr const char* kF2MetricsEventMessageFilterStarred = "MSG_FILTER_STARRED";
inline constexpr const char* kF2MetricsEventMessageFilterAttachment = "MSG_FILTER_ATTACHMENT";
inline constexpr const char* kF2MetricsEventMessageSamePerson = "MSG_SAME_PERSON";
inline constexpr const char* kF2MetricsEventMessageSimilarSubject = "MSG_SIMILAR_SUBJECT";
inline constexpr const char* kF2MetricsEventMessageMove = "MSG_MOVE";
inline constexpr const char* kF2MetricsEventMessageLabel = "MSG_LABEL";
inline constexpr const char* kF2MetricsEventMessageStar = "MSG_STAR";
