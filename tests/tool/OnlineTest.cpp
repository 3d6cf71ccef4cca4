// update-check and sync against the stand-in server on the loopback address.
#include <filesystem>
#include <string>

#include "ToolFixture.h"
#include "core/config.h"
#include "lists/FigureListDef.h"
#include "online/TestServer.h"

namespace fs = std::filesystem;

namespace {

// Runs update-check and sync with both server settings pointing at a local test server. A test
// puts files on FServer, runs the tool, and then looks at its messages, the files in the program
// folder and, for passwords, the requests the server received. Files on the server stay until they
// are put again or removed, so the later steps of a test build on the earlier ones. Inventories
// are compared as raw text where nothing may change, and through a new TModelGame where counts
// matter.
class ToolOnline : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    EditSettings([this](IConfig& Config) {
      Config.WriteString("main", "updateserver", FServer.Address());
      Config.WriteString("main", "siteserver", FServer.Address());
    });
    // A user line is the name, a tab and the password.
    FServer.Put("users", "ravenna\tOpen Sesame\n");
    // The second field is the site code and the fourth begins with the count. ct001 with 3abcd
    // thus means 3 of C001, and zz777 with 2abcd means 2 of I002.
    FServer.Put("dc.txt", "x,ct001,Emberlash,3abcd\r\nx,zz777,Tessaly,2abcd\r\n");
    FServer.Put("ma.txt", "x,ic001,Quillon,5abcd\r\n");
  }
  // The settings as raw text, so that a test can show that something is stored nowhere in them.
  std::string Settings() const { return ReadText(InFolder("hcconfig.xml")); }

  // Googletest makes a new fixture object for each test, so each one starts with its own server
  // and none of the files of another.
  TTestSiteServer FServer;
};

}  // namespace

TEST_F(ToolOnline, UpdateCheckPrintsTheDialogsMessages) {
  // The first line is the newest version and the rest is the message shown. The CR LF line ends
  // come out as plain line feeds.
  FServer.Put("updates_hc.txt", "3.19\r\nSharper dials.\r\n");
  // Away from Windows a new release comes from the release page, not an installer.
  EXPECT_EQ(ToolOut({"update-check"}),
            "A new version is available!\n\nSharper dials.\nGet Update: " + FServer.Address() +
                "/releases.html\n");
  // A check that succeeds stores today's date. The settings are read anew from the folder, because
  // the tool changed them there.
  EXPECT_EQ(TModelGame(FFolder).Config().GetLastUpdateCheck(), LocalToday());
  FServer.Put("updates_hc.txt", "3.18");
  EXPECT_EQ(ToolOut({"update-check"}), "Cool!  You have the current release!\n");

  // The check above already stored today. Setting the date four days back makes it visible if a
  // failed check were to store a date too.
  EditSettings([](IConfig& Config) {
    Config.WriteString("main", "updateserver", UnreachableAddress());
    Config.SetLastUpdateCheck(LocalToday() - std::chrono::days(4));
  });
  const TToolResult Failed = Tool({"update-check", "--timeout", "1"});
  EXPECT_EQ(Failed.Exit, 1);
  EXPECT_EQ(Failed.Out, "");
  // rfind with position 0 tests only the beginning of the text, since the reason in the brackets
  // depends on the system.
  EXPECT_EQ(
      Failed.Err.rfind("tavrolan-tool: Failed to connect to the 127.0.0.1, it may be down (", 0),
      0u)
      << Failed.Err;
  EXPECT_EQ(TModelGame(FFolder).Config().GetLastUpdateCheck(), LocalToday() - std::chrono::days(4));
}

// The timeout limits how long the server may be silent, and one byte every 0.05 seconds never
// reaches 0.3. Only the limit for the whole request, 6 x 0.3 = 1.8 seconds, ends this run; without
// it the 406 bytes would take about 20 seconds.
TEST_F(ToolOnline, ATricklingServerEndsAtSixTimesTheTimeout) {
  FServer.Put("updates_hc.txt", "3.19\r\n" + std::string(400, 'x'));
  FServer.Put("trickle", "0.05");  // never silent for 0.3 seconds, twenty in all
  const TToolResult Result = Tool({"update-check", "--timeout", "0.3"});
  EXPECT_EQ(Result.Exit, 1);
  EXPECT_NE(Result.Err.find("127.0.0.1 did not send its whole reply within 1.8 seconds, the limit "
                            "for a whole request"),
            std::string::npos)
      << Result.Err;
}

TEST_F(ToolOnline, SyncReplacesTheInventoryOnlyWhenEveryDownloadSucceeds) {
  WriteInventory("Shelf", ListText({{"C002", 4}, {"H001", 1}, {"I001", 9}}));
  SetCurrentLists("Shelf", "", "");
  const std::string Before = ReadText(InFolder("HCInventories") / "Shelf.xml");

  // In order: no password on the input, a password that differs only in case, and a user the
  // server does not know.
  const struct {
    std::string User;
    std::string Input;
    const char* Error;
  } Refused[] = {
      {"ravenna", "", "Please enter your vexholms.example.com password"},
      {"ravenna", "open sesame\n",
       "Wrong Password.  Don't forget that the password is case "
       "sensitive."},
      {"nobody", "Open Sesame\n", "Invalid username"},
  };
  for (const auto& Case : Refused) {
    const TToolResult Result = Tool({"sync", "--allow-http", "--user", Case.User}, Case.Input);
    EXPECT_EQ(Result.Exit, 1) << Case.Error;
    EXPECT_EQ(Result.Err, std::string("tavrolan-tool: ") + Case.Error + "\n");
  }
  // The second collection fails: nothing changes.
  FServer.Remove("ma.txt");
  // dc.txt can still be fetched here, so the test fails if the first collection is written before
  // the second has arrived.
  const TToolResult Failed = Tool({"sync", "--allow-http", "--user", "ravenna"}, "Open Sesame\n");
  EXPECT_EQ(Failed.Exit, 1);
  EXPECT_NE(Failed.Err.find("(HTTP error 500 for http://127.0.0.1:"), std::string::npos)
      << Failed.Err;
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "Shelf.xml"), Before);

  FServer.Put("ma.txt", "x,ic001,Quillon,5abcd\r\n");
  // The number is still 1, because the refused and failed runs above kept no copy.
  const fs::path Kept = InFolder("HCInventories") / "Shelf.before-sync-1.bak";
  // The input ends in CR LF this time, and the CR must not become part of the password.
  EXPECT_EQ(ToolOut({"sync", "--allow-http", "--user", "ravenna"}, "Open Sesame\r\n"),
            "Collection downloaded\nThe inventory as it was before is kept as \"" + Kept.string() +
                "\".\n");
  EXPECT_EQ(ReadText(Kept), Before);
  TModelGame Model(FFolder);
  const TFigList& Inventory = Model.List("inventory");
  const struct {
    const char* Num;
    int Count;
  } Expected[] = {{"C001", 3}, {"C002", 0}, {"H001", 0}, {"I001", 5}, {"I002", 2}};
  for (const auto& E : Expected) EXPECT_EQ(Inventory.CountOf(E.Num), E.Count) << E.Num;
  EXPECT_NE(Settings().find("<SynchUsername>ravenna</SynchUsername>"), std::string::npos);
  // The user name is kept for next time, the password is not.
  EXPECT_EQ(Settings().find("Sesame"), std::string::npos);
}

TEST_F(ToolOnline, SyncSendsNoPasswordOverHttpUnlessAllowedAndSendsUtf8) {
  const TToolResult Refused = Tool({"sync", "--user", "ravenna"}, "Open Sesame\n");
  EXPECT_EQ(Refused.Exit, 1);
  EXPECT_EQ(Refused.Err, "tavrolan-tool: The site address " + FServer.Address() +
                             " is not encrypted; your password would be sent in the clear. Give "
                             "--allow-http to send it all the same.\n");
  // An empty request log shows that the refusal comes before the server is contacted at all.
  EXPECT_EQ(FServer.Requests(), "");

  // A site address without a scheme is an https one: the plain server hears no password.
  EditSettings(
      [this](IConfig& Config) { Config.WriteString("main", "siteserver", FServer.HostAndPort()); });
  // There is no --allow-http here, as the address counts as https. The short timeout keeps the
  // wait brief while the plain server fails to answer the encrypted connection.
  const TToolResult Guessed =
      Tool({"sync", "--user", "ravenna", "--timeout", "1"}, "Open Sesame\n");
  EXPECT_EQ(Guessed.Exit, 1);
  EXPECT_EQ(FServer.Requests().find("Sesame"), std::string::npos) << FServer.Requests();
  EditSettings(
      [](IConfig& Config) { Config.WriteString("main", "siteserver", "ftp://127.0.0.1"); });
  // A scheme that is neither http nor https is reported as a mistake in the setting, not as a
  // failed download.
  const TToolResult OtherScheme = Tool({"sync", "--user", "ravenna"}, "Open Sesame\n");
  EXPECT_EQ(OtherScheme.Err.rfind("tavrolan-tool: The setting \"siteserver\" holds", 0), 0u)
      << OtherScheme.Err;

  // A password beyond ASCII goes as UTF-8, as the window sends it.
  EditSettings(
      [this](IConfig& Config) { Config.WriteString("main", "siteserver", FServer.Address()); });
  FServer.Put("users", "ravenna\tP\xC3\xA4ss w\xC3\xB6rd \xCE\xA9\n");
  EXPECT_EQ(
      ToolOut({"sync", "--allow-http", "--user", "ravenna"}, "P\xC3\xA4ss w\xC3\xB6rd \xCE\xA9\n")
          .rfind("Collection downloaded\n", 0),
      0u);
  // Each UTF-8 byte is percent-encoded on its own: ä is C3 A4 and becomes %C3%A4, and a space
  // becomes %20 rather than a plus sign.
  EXPECT_NE(FServer.Requests().find("password=P%C3%A4ss%20w%C3%B6rd%20%CE%A9&"), std::string::npos)
      << FServer.Requests();
}

// A reply with the status of success that is not a collection (a maintenance page, an
// empty body, a line of damage among the collection) fails the download, saying what came
// back, and changes nothing. A collection with no figure at all is refused unless asked
// for, since it sets every figure with a site code to 0.
TEST_F(ToolOnline, SyncTakesOnlyRepliesThatAreCollections) {
  WriteInventory("Shelf", ListText({{"C001", 4}, {"I001", 9}}));
  SetCurrentLists("Shelf", "", "");
  const fs::path File = InFolder("HCInventories") / "Shelf.xml";
  const std::string Before = ReadText(File);
  // Said is the part of the message that quotes the reply or calls it empty. In the last two cases
  // a good line comes first, so a single bad line must fail the whole reply; "twoabcd" is bad
  // because it does not begin with a number.
  const struct {
    std::string Dc;
    const char* Said;
  } NotCollections[] = {
      {"<html>Down for maintenance</html>", "a line beginning '<html>Down for maintenance</html>'"},
      {"", "an empty reply"},
      {" \r\n\r\n", "an empty reply"},
      {"x,ct001,Emberlash,3abcd\r\nService Unavailable\r\n", "'Service Unavailable'"},
      {"x,ct001,Emberlash,3abcd\r\nx,zz777,Tessaly,twoabcd\r\n", "'x,zz777,Tessaly,twoabcd'"},
  };
  for (const auto& Case : NotCollections) {
    SCOPED_TRACE(Case.Dc);
    // ma.txt remains the good one from SetUp, so the failure can only come from dc.txt.
    FServer.Put("dc.txt", Case.Dc);
    const TToolResult Result = Tool({"sync", "--allow-http", "--user", "ravenna"}, "Open Sesame\n");
    EXPECT_EQ(Result.Exit, 1);
    EXPECT_EQ(Result.Out, "");
    EXPECT_NE(Result.Err.find("did not send a collection for \"Downloading DC\""),
              std::string::npos)
        << Result.Err;
    EXPECT_NE(Result.Err.find(Case.Said), std::string::npos) << Result.Err;
    EXPECT_EQ(ReadText(File), Before);
  }

  // Only the header of the columns in both replies: no figure at all.
  FServer.Put("dc.txt", "User,Code,Name,Have\r\n");
  FServer.Put("ma.txt", "User,Code,Name,Have\r\n");
  const TToolResult Empty = Tool({"sync", "--allow-http", "--user", "ravenna"}, "Open Sesame\n");
  EXPECT_EQ(Empty.Exit, 1);
  // The message also has to name the option that lets such a reply through.
  EXPECT_NE(Empty.Err.find("without any figure"), std::string::npos) << Empty.Err;
  EXPECT_NE(Empty.Err.find("--allow-empty"), std::string::npos) << Empty.Err;
  EXPECT_EQ(ReadText(File), Before);
  const TToolResult Allowed =
      Tool({"sync", "--allow-http", "--user", "ravenna", "--allow-empty"}, "Open Sesame\n");
  EXPECT_EQ(Allowed.Exit, 0) << Allowed.Err;
  // Even an allowed empty collection keeps the old inventory first, so the 4 of C001 can be had
  // back.
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "Shelf.before-sync-1.bak"), Before);
  EXPECT_EQ(TModelGame(FFolder).List("inventory").CountOf("C001"), 0);

  // A header before the collection lines is what the site may send.
  FServer.Put("dc.txt", "User,Code,Name,Have\r\nx,ct001,Emberlash,3abcd\r\n");
  // ma.txt still holds only its header. One figure in either reply is enough for the sync to go
  // through without --allow-empty.
  EXPECT_EQ(Tool({"sync", "--allow-http", "--user", "ravenna"}, "Open Sesame\n").Exit, 0);
  EXPECT_EQ(TModelGame(FFolder).List("inventory").CountOf("C001"), 3);
}
