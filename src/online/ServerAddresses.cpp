/*
 * Works out the base addresses of the update server and the community site from the settings. Both
 * go through Setting, which trims the text, falls back to a default, adds https where no scheme
 * stands and refuses foreign schemes. Scheme does the recognising there and in
 * IsUnencryptedAddress, so both judge an address alike.
 */
#include "online/ServerAddresses.h"

#include "core/config.h"

namespace {

std::string Lower(std::string_view Text) {
  std::string Out(Text);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Out;
}

// The scheme before "://" or before a ":" that starts no port ("mailto:x"),
// lower case; empty when the address has none ("host:8080").
std::string Scheme(std::string_view Address) {
  if (const std::size_t End = Address.find("://"); End != std::string_view::npos)
    return Lower(Address.substr(0, End));
  const std::size_t Colon = Address.find(':');
  if (Colon == std::string_view::npos || Colon == 0) return {};
  const auto Letter = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
  const auto Digit = [](char C) { return C >= '0' && C <= '9'; };
  if (!Letter(Address.front())) return {};
  for (const char C : Address.substr(0, Colon))
    if (!Letter(C) && !Digit(C) && C != '+' && C != '-' && C != '.') return {};
  // A digit after the colon means a port: "localhost:8080" has no scheme, while "mailto:x" gives
  // "mailto".
  if (Colon + 1 < Address.size() && Digit(Address[Colon + 1])) return {};
  return Lower(Address.substr(0, Colon));
}

std::string Setting(const IConfig& Config, const char* Key, const std::string& Default) {
  std::string Address = Config.ReadString(ServerSection, Key);
  while (!Address.empty() && (Address.back() == '/' || Address.back() == ' ')) Address.pop_back();
  while (!Address.empty() && Address.front() == ' ') Address.erase(0, 1);
  // A setting of nothing but blanks and slashes counts as not set.
  if (Address.empty()) return Default;
  const std::string Kind = Scheme(Address);
  // A bare "host:port" would be taken for plain http by a guessing client.
  if (Kind.empty()) return "https://" + Address;
  if (Kind != "http" && Kind != "https")
    throw EServerAddress("The setting \"" + std::string(Key) + "\" holds the address \"" + Address +
                         "\", which is neither an http nor an https address");
  return Address;
}

}  // namespace

std::string UpdateServerAddress(const IConfig& Config) {
  return Setting(Config, UpdateServerKey, DefaultUpdateServer);
}

std::string SiteServerAddress(const IConfig& Config, const std::string& SiteName) {
  return Setting(Config, SiteServerKey, "https://" + SiteName);
}

// An address without a scheme gives false.
bool IsUnencryptedAddress(std::string_view Address) { return Scheme(Address) == "http"; }

std::string UnencryptedSiteText(const std::string& Address) {
  return "The site address " + Address +
         " is not encrypted; your password would be sent in the clear.";
}
