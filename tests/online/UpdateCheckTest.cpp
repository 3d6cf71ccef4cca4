/*
 * Checks how the program asks its update server for a newer release, which server addresses it
 * accepts and when the automatic check is due. The fixture gives each test a settings file in a
 * temporary folder and a fixed date; a test writes the server's address into the settings, and
 * Check() runs one update check over them. Its outcome shows in two places, the returned result
 * and the day of the last check stored in the settings, and only a successful check may move that
 * day.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/config.h"
#include "game/GameFixture.h"
#include "online/HttpClient.h"
#include "online/ServerAddresses.h"
#include "online/TestServer.h"
#include "online/UpdateCheck.h"

namespace {

using namespace std::chrono;
using TLines = std::vector<std::string>;

class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override { FConfig = NewConfig((FFolder.Path / "hcconfig.xml").string()); }
  // Reads the settings anew on each call, so a test can change the server between calls. The 300
  // ms limit is what ends the wait for the silent server.
  TUpdateCheckResult Check() {
    THttpOptions Options;
    Options.StallTimeout = milliseconds(300);
    THttpClient Client(Options);
    return RunUpdateCheck(Client, *FConfig, "HC", FToday);
  }
  // Declared before FConfig, so the folder is destroyed after the settings object that has its
  // file there.
  TTempFolder FFolder;
  std::shared_ptr<IConfig> FConfig;
  // A fixed day keeps the expected dates independent of the clock.
  const sys_days FToday = sys_days(year(2026) / 12 / 15);
};

}  // namespace

TEST_F(UpdateCheck, ReadsTheUpdateFileAndStoresTheDay) {
  TTestSiteServer Server;
  // The trailing slash must not double up in the addresses built from this setting further down.
  FConfig->WriteString("main", "updateserver", Server.Address() + "/");
  // The first line is the version, the rest are notes. Any difference from the current 3.18 counts
  // as a release, even a trailing blank or the lower 3.02.
  const struct {
    const char* Body;
    bool NewRelease;
    TLines Lines;
  } Cases[] = {
      {"3.19\r\nSharper dials.\r\n\r\nFaster search.\r\n",
       true,
       {"A new version is available!", "", "Sharper dials.", "", "Faster search."}},
      {"3.18\r\n", false, {"Cool!  You have the current release!"}},
      {"3.18 \nNotes", true, {"A new version is available!", "", "Notes"}},
      {"3.02\n", true, {"A new version is available!", ""}},
  };
  for (const auto& Case : Cases) {
    Server.Put("updates_hc.txt", Case.Body);
    // Set back before each case; otherwise the day stored by the case before would satisfy the
    // last check below.
    FConfig->SetLastUpdateCheck(FToday - days(3));
    const TUpdateCheckResult Result = Check();
    EXPECT_TRUE(Result.Connected) << Case.Body;
    EXPECT_EQ(Result.NewRelease, Case.NewRelease) << Case.Body;
    EXPECT_EQ(Result.Lines, Case.Lines) << Case.Body;
    EXPECT_EQ(FConfig->GetLastUpdateCheck(), FToday);
  }
  // The whole address is lower case; the installer keeps the game code's case.
  EXPECT_EQ(UpdateFileAddress("HTTP://Host:1", "HC"), "http://host:1/updates_hc.txt");
  EXPECT_EQ(InstallerAddress(UpdateServerAddress(*FConfig), "HC"),
            Server.Address() + "/Tavrolan_HC.exe");
  EXPECT_EQ(ReleasePageAddress(UpdateServerAddress(*FConfig)), Server.Address() + "/releases.html");
}

TEST_F(UpdateCheck, AFailureKeepsTheLastCheckAndNamesTheServer) {
  TSilentServer Silent;
  // The first address refuses the connection at once; the second accepts it and stays silent until
  // the time limit.
  const std::pair<std::string, std::string> Cases[] = {
      {UnreachableAddress(), "Failed to connect to the 127.0.0.1, it may be down"},
      {Silent.Address(), "The 127.0.0.1 did not answer in time, it may be busy or down"}};
  for (const auto& [Address, Headline] : Cases) {
    FConfig->WriteString("main", "updateserver", Address);
    FConfig->SetLastUpdateCheck(FToday - days(3));
    const TUpdateCheckResult Result = Check();
    EXPECT_FALSE(Result.Connected);
    EXPECT_FALSE(Result.NewRelease);
    // A failure has a fixed shape: the caption, a headline naming the host, and the details in
    // parentheses.
    ASSERT_EQ(Result.Lines.size(), 3u);
    EXPECT_EQ(Result.Lines[0], "Checking for Updates...");
    EXPECT_EQ(Result.Lines[1], Headline);
    EXPECT_EQ(Result.Lines[2].front(), '(');
    EXPECT_EQ(FConfig->GetLastUpdateCheck(), FToday - days(3));
  }
  // A 404 is a failure too, and so are a redirect (whatever its body says) and an empty
  // reply: only a 2xx reply with a body answers.
  TTestSiteServer Server;
  // This server's folder is still empty, so the first check gets the 404.
  FConfig->WriteString("main", "updateserver", Server.Address());
  EXPECT_FALSE(Check().Connected);
  Server.Put("updates_hc.txt.redirect", Server.Address() + "/elsewhere.txt");
  TUpdateCheckResult Redirected = Check();
  EXPECT_FALSE(Redirected.Connected);
  EXPECT_FALSE(Redirected.NewRelease);
  ASSERT_EQ(Redirected.Lines.size(), 3u);
  EXPECT_NE(Redirected.Lines[2].find("redirects are not followed"), std::string::npos);
  // Removed first, so that the empty file answers and not the redirect.
  Server.Remove("updates_hc.txt.redirect");
  Server.Put("updates_hc.txt", "");
  const TUpdateCheckResult Empty = Check();
  EXPECT_FALSE(Empty.Connected);
  EXPECT_EQ(Empty.Lines.back(), "(The update server sent an empty reply)");
  EXPECT_EQ(FConfig->GetLastUpdateCheck(), FToday - days(3));
}

TEST_F(UpdateCheck, ServerSettingsWithoutASchemeAreHttpsAndOtherSchemesAreRefused) {
  // "localhost:8080/" and "javascript:alert(1)" both have a colon without "//", but only the
  // first, with a port after it, passes as a host.
  const struct {
    const char* Setting;
    const char* Address;  // empty when refused
  } Cases[] = {
      {"", "https://updates.tavrolan.example"},
      {"127.0.0.1:18449", "https://127.0.0.1:18449"},
      {"localhost:8080/", "https://localhost:8080"},
      {" updates.example.org ", "https://updates.example.org"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"HTTPS://Host", "HTTPS://Host"},
      {"ftp://127.0.0.1", ""},
      {"file:///etc", ""},
      {"javascript:alert(1)", ""},
  };
  for (const auto& Case : Cases) {
    FConfig->WriteString("main", "updateserver", Case.Setting);
    FConfig->WriteString("main", "siteserver", Case.Setting);
    if (*Case.Address) {
      EXPECT_EQ(UpdateServerAddress(*FConfig), Case.Address) << Case.Setting;
      // An empty setting falls back to a default, which for the community site does not come from
      // the update server, so only the update address is compared.
      if (*Case.Setting) {
        EXPECT_EQ(SiteServerAddress(*FConfig, "site.example"), Case.Address) << Case.Setting;
      }
      continue;
    }
    // Both settings follow the same rule, and the message must name the one that was refused.
    for (const char* Key : {"updateserver", "siteserver"}) {
      try {
        if (std::string(Key) == "updateserver")
          UpdateServerAddress(*FConfig);
        else
          SiteServerAddress(*FConfig, "site.example");
        ADD_FAILURE() << Case.Setting;
      } catch (const EServerAddress& Refused) {
        EXPECT_EQ(std::string(Refused.what()),
                  std::string("The setting \"") + Key + "\" holds the address \"" + Case.Setting +
                      "\", which is neither an http nor an https address");
      }
    }
  }
  EXPECT_TRUE(IsUnencryptedAddress("HTTP://x"));
  EXPECT_FALSE(IsUnencryptedAddress("https://x"));
  // Without a scheme the address becomes https, so it doesn't count as unencrypted.
  EXPECT_FALSE(IsUnencryptedAddress("x:80"));

  // The update check shows a refused setting as its failure.
  FConfig->WriteString("main", "updateserver", "ftp://127.0.0.1");
  // Check() must return here: the exception seen above may not escape from an update check.
  const TUpdateCheckResult Result = Check();
  EXPECT_FALSE(Result.Connected);
  EXPECT_EQ(Result.Lines.back().rfind("The setting \"updateserver\"", 0), 0u);
}

// The new file's last check is relative to the real date, so that part uses LocalToday() and the
// table the fixed day.
TEST_F(UpdateCheck, AutomaticCheckOnceADayWhenSwitchedOn) {
  // A new settings file switches it on and has no last check (ten days ago).
  EXPECT_TRUE(AutomaticUpdateCheckDue(*FConfig, LocalToday()));
  EXPECT_EQ(UpdateServerAddress(*FConfig), "https://updates.tavrolan.example");
  // One day ago is due, the same day is not. -2 puts the last check two days ahead of today, which
  // is not due either.
  const struct {
    bool On;
    int DaysAgo;
    bool Due;
  } Cases[] = {{true, 0, false}, {true, 1, true}, {true, -2, false}, {false, 5, false}};
  for (const auto& Case : Cases) {
    FConfig->SetCheckForUpdates(Case.On);
    FConfig->SetLastUpdateCheck(FToday - days(Case.DaysAgo));
    EXPECT_EQ(AutomaticUpdateCheckDue(*FConfig, FToday), Case.Due) << Case.DaysAgo;
  }
}
