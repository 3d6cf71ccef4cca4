/*
 * Finds out whether a new release is offered and turns the answer into lines for the player.
 * RunUpdateCheck builds the address from the settings, fetches the file and passes its body to
 * ReadUpdateFile; apart from a cancel, address and request failures come back as a result with
 * explaining lines, not as exceptions.
 */
#include "online/UpdateCheck.h"

#include <algorithm>
#include <cctype>

#include "core/config.h"
#include "online/HttpClient.h"
#include "online/ServerAddresses.h"
#include "reports/ReportText.h"

bool AutomaticUpdateCheckDue(const IConfig& Config, std::chrono::sys_days Today) {
  if (!Config.GetCheckForUpdates()) return false;
  // Counted in calendar days: a check yesterday gives 1 and is due, one earlier today gives 0. A
  // last date in the future gives a negative number and is not due.
  return (Today - Config.GetLastUpdateCheck()).count() >= 1;
}

std::string UpdateFileAddress(const std::string& Server, const std::string& GameCode) {
  std::string Address = Server + "/updates_" + GameCode + ".txt";
  std::transform(Address.begin(), Address.end(), Address.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Address;
}

std::string InstallerAddress(const std::string& Server, const std::string& GameCode) {
  return Server + "/Tavrolan_" + GameCode + ".exe";
}

std::string ReleasePageAddress(const std::string& Server) { return Server + "/releases.html"; }

TUpdateCheckResult ReadUpdateFile(const std::string& Body) {
  const std::vector<std::string> FileLines = SplitLines(Body);
  TUpdateCheckResult Result;
  Result.Connected = true;
  // Any difference from ProgramRelease counts as new, an older number too. The empty test also
  // guards front() and the begin() + 1 below.
  if (FileLines.empty() || FileLines.front() == ProgramRelease) {
    Result.Lines = {"Cool!  You have the current release!"};
    return Result;
  }
  Result.NewRelease = true;
  Result.Lines = {"A new version is available!", ""};
  Result.Lines.insert(Result.Lines.end(), FileLines.begin() + 1, FileLines.end());
  return Result;
}

TUpdateCheckResult RunUpdateCheck(THttpClient& Client, IConfig& Config, const std::string& GameCode,
                                  std::chrono::sys_days Today) {
  const auto Failed = [](std::vector<std::string> Why) {
    TUpdateCheckResult Result;
    Result.Lines = {CheckingForUpdatesText};
    Result.Lines.insert(Result.Lines.end(), Why.begin(), Why.end());
    return Result;
  };
  // Server is declared outside the try block because the handler for a failed request names its
  // host.
  std::string Server, Body;
  try {
    Server = UpdateServerAddress(Config);
    Body = Client.Get(UpdateFileAddress(Server, GameCode));
  } catch (const EHttpCancelled&) {
    throw;
  } catch (const EServerAddress& Failure) {
    return Failed({Failure.what()});
  } catch (const EHttpError& Failure) {
    return Failed(
        {FailureHeadline(Failure, AddressHost(Server)), "(" + std::string(Failure.what()) + ")"});
  }
  // Only a reply with a body answers the question; an empty one is a server fault.
  if (Body.empty())
    return Failed({"Failed to connect to the " + AddressHost(Server) + ", it may be down",
                   "(The update server sent an empty reply)"});
  // Reached only with a body in hand, so a failed or cancelled check does not put off the next
  // automatic one.
  Config.SetLastUpdateCheck(Today);
  return ReadUpdateFile(Body);
}
