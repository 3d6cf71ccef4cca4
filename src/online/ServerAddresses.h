#pragma once
// Where the update server and the community site are reached: a base address
// (scheme, host and optional port) in the settings, so that a player or a test
// can point either elsewhere. Both are reached over https unless a setting
// names an "http:" address.
#include <string>

class IConfig;

inline constexpr const char* ServerSection = "main";
inline constexpr const char* UpdateServerKey = "updateserver";
inline constexpr const char* SiteServerKey = "siteserver";
// The reserved ".example" domain keeps the check from reaching a stranger until
// the project runs an update server of its own.
inline constexpr const char* DefaultUpdateServer = "https://updates.tavrolan.example";

// The "updateserver" setting without a trailing "/", or the default.
std::string UpdateServerAddress(const IConfig& Config);
// The "siteserver" setting without a trailing "/", or "https://" followed by
// the site's name from the game descriptor.
std::string SiteServerAddress(const IConfig& Config, const std::string& SiteName);
