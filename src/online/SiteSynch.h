#pragma once
// Loading the current inventory from the collection the community site keeps
// for a member: log in, fetch the collection texts, and only once every
// request has succeeded replace the inventory's counts with them in one
// change. Shared by the synchronisation dialog and the command-line tool.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "online/HttpClient.h"

class TFigList;
class TFigListInventory;

// A failure the player is told about with the text as it stands.
class ESiteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The site answered the log-in but did not let the member in.
class ESiteLoginRefused : public ESiteError {
 public:
  using ESiteError::ESiteError;
};
// The site could not be reached or did not answer in full.
class ESiteUnreachable : public ESiteError {
 public:
  using ESiteError::ESiteError;
};

inline constexpr const char* SynchUsernameKey = "SynchUsername";
inline constexpr const char* CollectionDownloadedText = "Collection downloaded";
inline constexpr const char* UploadNotWorkingText =
    "Uploading to the vexholms is not working, but should hopefully be fixed by the next release";

// The message for a missing user name or password; empty when both are given.
std::string MissingCredentialText(const std::string& SiteName, const std::string& User,
                                  bool PasswordGiven);

// One collection request: the phase shown while it runs and its path.
struct TSiteDownload {
  std::string Phase;
  std::string Path;
};
// Two for a game with arch enemies (the two publishers' collections), else one.
std::vector<TSiteDownload> SiteDownloads(bool HasArchEnemies);

// The progress window's captions for the requests of a synchronisation:
// "phase - status" and the bytes transferred so far. Returns the progress
// window's cancel request from Work.
class TSiteProgress : public IHttpEvents {
 public:
  void SetPhase(const std::string& Phase);
  void Status(const std::string& Text) override;
  void WorkBegin(long long Expected) override;
  bool Work(long long SoFar) override;
  void WorkEnd() override;

 private:
  std::string FPhase;
  std::string FStatus;
  long long FCurrent = 0;
  long long FFinished = 0;
};

class TSiteSession {
 public:
  // Server: the site's base address; SiteName: the name messages give it.
  TSiteSession(std::string Server, std::string SiteName, const THttpOptions& Options = {});

  // Progress of the requests; the session owns it.
  TSiteProgress& Progress() { return FProgress; }

  // Logs in; the client keeps the cookie the site sets. Raises ESiteLoginRefused
  // with "Invalid username", the wrong-password text or "Login failed", and
  // ESiteUnreachable when the site cannot be reached. Both are UTF-8, as the
  // site expects. The password goes into the request only (built in a text
  // that is wiped afterwards), never into a message; the caller keeps and
  // wipes its own. EHttpCancelled passes through.
  void LogIn(const std::string& User, std::string_view Password);

  // Fetches every collection text of the game, in order. Raises ESiteUnreachable
  // when a request fails, and ESiteError saying what came back when a reply is not
  // a collection text (CheckCollectionBody): nothing is applied then.
  // EHttpCancelled passes through.
  std::vector<std::string> Download(bool HasArchEnemies);

 private:
  template <typename TAddress>
  std::string Fetch(const TAddress& Address);
  std::string FServer;
  std::string FSiteName;
  TSiteProgress FProgress;
  THttpClient FClient;
};

// True when the bodies hold no collection line at all while the inventory holds figures
// with a site code: applying them would set every such figure to 0, which the player
// confirms first (the tool wants --allow-empty).
bool SiteCollectionEmptiesInventory(const TFigList& Master, const TFigList& Inventory,
                                    const std::vector<std::string>& Bodies);

// The text of the question (or of the tool's refusal) for such a download.
std::string EmptySiteCollectionText(const std::string& SiteName);

// The one way downloaded collections reach the inventory: first the inventory as it is is
// kept beside its file ("<name>.before-sync-<n>.bak"), so that an unexpected download can
// be undone after the program ends; then, in one update bracket, every figure of the master
// list with a site code is set to 0 and every body's counts are set; listeners hear of it
// once. Returns the kept copy's path. When the copy cannot be written, EFileError and
// nothing changes.
std::string ApplySiteCollection(const TFigList& Master, TFigListInventory& Inventory,
                                const std::vector<std::string>& Bodies);
