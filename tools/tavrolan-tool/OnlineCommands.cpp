// update-check and sync: the update check and the community site's download of the Tools
// menu, reaching the servers the settings name.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ToolSession.h"
#include "core/SecretText.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "online/HttpClient.h"
#include "online/ServerAddresses.h"
#include "online/SiteSynch.h"
#include "online/UpdateCheck.h"

#if defined(_WIN32)
#include <io.h>
// Lets ReadPassword call read under one name on both kinds of platform.
#define read _read
#else
#include <unistd.h>
#endif

namespace {

// Used by both commands, each with its own object; update-check reads the timeout alone.
struct TOnlineArgs {
  double Timeout = 10;
  std::string User;
  bool AllowHttp = false;
  bool AllowEmpty = false;
};

// A whole request may take this many times the longest silence.
constexpr int WholeRequestFactor = 6;

// Multiplying before the cast keeps fractions of a second: 0.1 gives waits of 100 ms and a total
// of 600 ms, and the default 10 gives 10 and 60 seconds.
THttpOptions Waits(const TOnlineArgs& Args) {
  THttpOptions Options;
  const auto Wait = std::chrono::milliseconds(static_cast<long long>(Args.Timeout * 1000));
  Options.ConnectTimeout = Wait;
  Options.StallTimeout = Wait;
  Options.TotalTimeout = WholeRequestFactor * Wait;
  return Options;
}

// The range keeps the wait at 100 ms or more after the cast, and the whole request at an hour or
// less.
void AddTimeoutOption(CLI::App& Command, TOnlineArgs& Args) {
  Command
      .add_option("--timeout", Args.Timeout,
                  "Longest wait for the server to answer or to send more (default 10); a whole "
                  "request may take six times as long")
      ->option_text("SECONDS")
      ->check(CLI::Range(0.1, 600.0));
}

// A server that cannot be reached becomes an exception, so the tool ends with an error; an answer
// without a newer release is an ordinary result.
void RunUpdateCheckCommand(TToolSession& Session, const TOnlineArgs& Args) {
  THttpClient Client(Waits(Args));
  const std::string GameCode = Session.Game().GetGameCode();
  const TUpdateCheckResult Result =
      RunUpdateCheck(Client, Session.Config(), GameCode, LocalToday());
  if (!Result.Connected) {
    // The lines after "Checking for Updates...": what failed and why.
    std::string Message;
    // Starts at 1 to skip the opening line. Lines "Checking for Updates...", "A" and "B" give the
    // message "A B".
    for (std::size_t I = 1; I < Result.Lines.size(); ++I)
      Message += (I > 1 ? " " : "") + Result.Lines[I];
    throw std::runtime_error(Message);
  }
  for (const std::string& Line : Result.Lines) std::cout << Line << "\n";
  // Windows users get the address of the installer for their game, others that of the release
  // page.
  if (Result.NewRelease) {
    const std::string Server = UpdateServerAddress(Session.Config());
#if defined(_WIN32)
    std::cout << "Get Update: " << InstallerAddress(Server, GameCode) << "\n";
#else
    std::cout << "Get Update: " << ReleasePageAddress(Server) << "\n";
#endif
  }
}

// The password comes from the first line of standard input only: a command line or the
// environment can be read by other users of the machine. It is read a byte at a time
// straight into a text that is wiped, so no stream buffer keeps a copy.
TSecretText ReadPassword() {
  TSecretText Password;
  // Room taken in advance, so that a password of up to 128 bytes need not move to a larger buffer
  // while it grows.
  Password.Reserve(128);
  char C = 0;
  while (true) {
    const auto Got = read(0, &C, 1);
    // A signal can interrupt the wait for input without anything being wrong, so the read is tried
    // again.
    if (Got < 0 && errno == EINTR) continue;
    // The end of input closes the password just as a line break does, so piped text without a
    // final newline is accepted.
    if (Got != 1 || C == '\n') break;
    Password.Append(C);
  }
  // This byte lies outside the wiped text and may still hold the password's last character.
  WipeBytes(&C, 1);
  // Input with Windows line ends leaves a carriage return: "abc\r\n" arrives as "abc\r" and must
  // become "abc", or the login would send the wrong password. The shortened copy is again a
  // TSecretText, so it is wiped as well.
  if (!Password.Empty() && Password.View().back() == '\r') {
    TSecretText Trimmed;
    Trimmed.Append(Password.View().substr(0, Password.Size() - 1));
    return Trimmed;
  }
  return Password;
}

// The order matters: missing credentials and an unencrypted address are refused before the login,
// and an empty collection before the inventory is changed.
void RunSync(TToolSession& Session, const TOnlineArgs& Args) {
  IGame& Game = Session.Game();
  const std::string Site = Game.GetVexholmsName();
  const TSecretText Password = ReadPassword();
  const std::string Missing = MissingCredentialText(Site, Args.User, !Password.Empty());
  if (!Missing.empty()) throw std::runtime_error(Missing);
  const std::string Server = SiteServerAddress(Session.Config(), Site);
  // Tested before the session exists, so the password is not sent over plain http unless
  // --allow-http was given.
  if (IsUnencryptedAddress(Server) && !Args.AllowHttp)
    throw std::runtime_error(UnencryptedSiteText(Server) +
                             " Give --allow-http to send it all the same.");
  TSiteSession SiteSession(Server, Site, Waits(Args));
  SiteSession.LogIn(Args.User, Password.View());
  const std::vector<std::string> Bodies = SiteSession.Download(Game.HasArchEnemies());
  // Asks what the download would do to the inventory while it can still be refused; --allow-empty
  // skips the question.
  if (!Args.AllowEmpty &&
      SiteCollectionEmptiesInventory(Game.GetMaster(), Game.GetInventory(), Bodies))
    throw std::runtime_error(EmptySiteCollectionText(Site) +
                             " Nothing was changed; give --allow-empty to do so.");
  // Returns the name under which the previous inventory is kept, which the closing message shows.
  const std::string Kept = ApplySiteCollection(Game.GetMaster(), Game.GetInventory(), Bodies);
  Game.GetInventory().Save();
  // Stored last, so a sync that failed on the way does not change the remembered user name.
  Session.Config().WriteString(Site, SynchUsernameKey, Args.User);
  std::cout << CollectionDownloadedText << "\n";
  std::cout << "The inventory as it was before is kept as \"" << Kept << "\".\n";
}

}  // namespace

// The options write into shared objects that the commands' functions keep alive until they run.
// There is no option for the password, since ReadPassword takes it from standard input.
void AddOnlineCommands(CLI::App& App, TToolCommands& Commands) {
  auto Check = std::make_shared<TOnlineArgs>();
  CLI::App& CheckCmd = AddCommand(
      App, Commands, "update-check", "Ask the update server whether a newer release exists",
      "Prints the update dialog's messages: the release notes of a newer release and where to "
      "get it (the release page), or that this is the current release. Exits with 0 either way and "
      "with 1 when the "
      "update server (the setting main/updateserver) cannot be reached.",
      [Check](TToolSession& Session) { RunUpdateCheckCommand(Session, *Check); });
  AddTimeoutOption(CheckCmd, *Check);

  auto Sync = std::make_shared<TOnlineArgs>();
  CLI::App& SyncCmd = AddCommand(
      App, Commands, "sync", "Replace the inventory's counts with the site's collection",
      "Logs in to the community site (the setting main/siteserver) as --user with the password "
      "read from the first line of standard input, downloads the member's collection, sets the "
      "current inventory's counts to it (figures with a site code that the site does not list "
      "get 0) and saves the inventory, keeping the inventory as it was before beside it "
      "(NAME.before-sync-N.bak). Any failure, and a reply that is not a collection, leaves the "
      "inventory as it was; a collection without any figure is refused unless --allow-empty "
      "is given.",
      [Sync](TToolSession& Session) { RunSync(Session, *Sync); });
  SyncCmd.add_option("--user", Sync->User, "The member's user name on the site")
      ->option_text("NAME")
      ->required();
  SyncCmd.add_flag("--allow-http", Sync->AllowHttp,
                   "Log in even when the site's address is an unencrypted http: one, which sends "
                   "the password in the clear");
  SyncCmd.add_flag("--allow-empty", Sync->AllowEmpty,
                   "Accept a collection without any figure, which sets every figure of the "
                   "inventory that has a site code to 0");
  AddTimeoutOption(SyncCmd, *Sync);
}
