#pragma once
// Where the update server and the community site are reached: a base address
// (scheme, host and optional port) in the settings, so that a player or a test
// can point either elsewhere. Both are reached over https unless a setting
// names an "http:" address; an address without a scheme is an https one.
#include <stdexcept>
#include <string>
#include <string_view>

class IConfig;

inline constexpr const char* ServerSection = "main";
inline constexpr const char* UpdateServerKey = "updateserver";
inline constexpr const char* SiteServerKey = "siteserver";
// The reserved ".example" domain keeps the check from reaching a stranger until
// the project runs an update server of its own.
inline constexpr const char* DefaultUpdateServer = "https://updates.tavrolan.example";

// A setting names an address of a scheme other than http and https.
class EServerAddress : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The "updateserver" setting without a trailing "/", or the default.
std::string UpdateServerAddress(const IConfig& Config);
// The "siteserver" setting without a trailing "/", or "https://" followed by
// the site's name from the game descriptor.
std::string SiteServerAddress(const IConfig& Config, const std::string& SiteName);
// Both give "https://" before an address without a scheme and raise
// EServerAddress, naming the setting, for a scheme other than http and https.

// True for an address that travels unencrypted (an "http:" one).
bool IsUnencryptedAddress(std::string_view Address);
// "The site address ... is not encrypted; your password would be sent in the clear."
std::string UnencryptedSiteText(const std::string& Address);
