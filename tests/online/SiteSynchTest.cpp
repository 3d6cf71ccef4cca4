#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/ListChange.h"
#include "lists/ListsFixture.h"
#include "online/SiteSynch.h"
#include "online/TestServer.h"

namespace {

// The blank, '&' and '=' have meanings of their own in URL-encoded text, so logging in with them
// also tests the escaping.
constexpr const char* Password = "Se cret&=1";

class SiteSynch : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    FServer.Put("users", std::string("ravenna\t") + Password + "\n");
    FServer.Put("dc.txt", "x,ct001,Ashfall,3abcd\r\nx,ht001,Gloom,2abcd\r\n");
    FServer.Put("ma.txt", "x,ic001,Quill,12abcd\r\n");
  }
  TSiteSession Session(const std::string& Address) {
    THttpOptions Options;
    Options.StallTimeout = std::chrono::milliseconds(300);
    return TSiteSession(Address, "vexholms.example.com", Options);
  }
  // Every message and progress caption must leave the password out.
  void ExpectNoPassword(const std::string& Text) const {
    // Looks for the start of the password only, as typed and with its blank as %20, so a text that
    // cuts the rest off is caught too.
    EXPECT_EQ(Text.find("Se cret"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Se%20cret"), std::string::npos) << Text;
  }
  TTestSiteServer FServer;
};

}  // namespace

TEST_F(SiteSynch, LogInOutcomes) {
  const struct {
    std::string Address;
    const char* User;
    const char* Password;
    const char* LoginPage;  // what the site answers whoever logs in; empty for its check
    const char* Message;    // empty when logged in
  } Cases[] = {
      {FServer.Address(), "ravenna", Password, "", ""},
      {FServer.Address(), "ravenna", "se cret&=1", "",
       "Wrong Password.  Don't forget that the password is case sensitive."},
      {FServer.Address(), "nobody", Password, "", "Invalid username"},
      {FServer.Address(), "ravenna", Password, "<html>Closed for repairs</html>", "Login failed"},
      {UnreachableAddress(), "ravenna", Password, "",
       "Failed to connect to the 127.0.0.1, it may be down\r\n("},
  };
  for (const auto& Case : Cases) {
    // The server serves all the cases, so a login page left by the case before has to go; removing
    // one that isn't there does nothing.
    if (*Case.LoginPage)
      FServer.Put("login.html", Case.LoginPage);
    else
      FServer.Remove("login.html");
    TSiteSession S = Session(Case.Address);
    try {
      S.LogIn(Case.User, Case.Password);
      // Reached only when LogIn did not throw, so a case that expects a message fails here; the
      // catch block covers the opposite.
      EXPECT_STREQ(Case.Message, "");
    } catch (const ESiteError& Failure) {
      const std::string Text = Failure.what();
      EXPECT_NE(std::string(Case.Message), "");
      // Compares the beginning only: the refused connection's text goes on after its "(" with
      // details.
      EXPECT_EQ(Text.rfind(Case.Message, 0), 0u) << Text;
      ExpectNoPassword(Text);
    }
  }
  EXPECT_EQ(MissingCredentialText("site", "", true), "Please enter your site username");
  EXPECT_EQ(MissingCredentialText("site", "me", false), "Please enter your site password");
  EXPECT_EQ(MissingCredentialText("site", "me", true), "");
}

TEST_F(SiteSynch, DownloadReplacesTheSiteCountsInOneChange) {
  TFigListInventory& Inventory = FGame->GetInventory();
  // C001 must change from 7 to 3, while C002 and I002, which the site's texts don't mention, must
  // drop to 0.
  for (const char* Num : {"C001", "C002", "I002"}) Inventory.SetCount(Num, 7);
  int Changes = 0;
  std::string Id;
  // Added after the counts above are set, so those don't add to Changes.
  Inventory.GetListeners()->AddListener(Id, [&Changes](TObject*) { ++Changes; });

  TSiteSession S = Session(FServer.Address());
  S.LogIn("ravenna", Password);
  const std::vector<std::string> Bodies = S.Download(FGame->HasArchEnemies());
  ASSERT_EQ(Bodies.size(), 2u);
  // Downloading alone must leave the inventory untouched.
  EXPECT_EQ(Changes, 0);
  TRecordedHistory History;
  // Recording covers the synchronisation only. It is switched off before the undo below, and
  // before the local History goes away.
  Inventory.SetHistory(&History);
  const int H001Before = Inventory.CountOf("H001");
  ApplySiteCollection(FGame->GetMaster(), Inventory, Bodies);
  Inventory.SetHistory(nullptr);
  EXPECT_EQ(Changes, 1);
  const struct {
    const char* Num;
    int Count;
  } Expected[] = {{"C001", 3}, {"C002", 0}, {"H001", 2}, {"I001", 12}, {"I002", 0}};
  for (const auto& E : Expected) EXPECT_EQ(Inventory.CountOf(E.Num), E.Count) << E.Num;
  // The whole synchronisation is one step that a single undo takes back.
  ASSERT_EQ(History.Steps.size(), 1u);
  EXPECT_EQ(History.Steps[0].Caption, "Synchronize Inventory");
  Inventory.ApplyChange(History.Steps[0], true);
  EXPECT_EQ(Inventory.CountOf("C001"), 7);
  EXPECT_EQ(Inventory.CountOf("I002"), 7);
  EXPECT_EQ(Inventory.CountOf("H001"), H001Before);

  std::string Captions;
  for (const std::string& Caption : FPrompts->Progress) Captions += Caption + "\n";
  for (const char* Part : {"Logging in - Connected", "Downloading DC - ",
                           "Downloading Marvel - Connected (", " transferred)"})
    EXPECT_NE(Captions.find(Part), std::string::npos) << Part << "\n" << Captions;
  ExpectNoPassword(Captions);
}

TEST_F(SiteSynch, AFailedSecondDownloadBringsNoCounts) {
  FServer.Remove("ma.txt");  // the server fails it
  TSiteSession S = Session(FServer.Address());
  S.LogIn("ravenna", Password);
  try {
    // DC's text is there but Marvel's is not: the call must throw rather than return one text,
    // which would leave the other half's counts at 0 once applied.
    S.Download(true);
    ADD_FAILURE();
  } catch (const ESiteUnreachable& Failure) {
    EXPECT_NE(std::string(Failure.what()).find("(HTTP error 500 for http://127.0.0.1:"),
              std::string::npos)
        << Failure.what();
  }
  // Without a log-in the site refuses the collections.
  EXPECT_THROW(Session(FServer.Address()).Download(true), ESiteUnreachable);
}
