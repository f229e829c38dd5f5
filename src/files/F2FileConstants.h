#pragma once

// Fixed values of the user's file store on the service.
inline constexpr const char* F2FileUserType = "U";                       // the user's own folders
inline constexpr const char* kF2FileUndeletableFolderId = "0000000000000002";  // its direct items stay
inline constexpr const char* kF2FileFirmFolderId = "0000000000000005";   // hidden when picking
