#include "online/ServerAddresses.h"

#include "core/config.h"

namespace {

std::string Setting(const IConfig& Config, const char* Key, const std::string& Default) {
  std::string Address = Config.ReadString(ServerSection, Key);
  while (!Address.empty() && (Address.back() == '/' || Address.back() == ' ')) Address.pop_back();
  return Address.empty() ? Default : Address;
}

}  // namespace

std::string UpdateServerAddress(const IConfig& Config) {
  return Setting(Config, UpdateServerKey, DefaultUpdateServer);
}

std::string SiteServerAddress(const IConfig& Config, const std::string& SiteName) {
  return Setting(Config, SiteServerKey, "https://" + SiteName);
}
