/*
 * Logs in to the community site, downloads the member's collection texts and puts their counts
 * into the inventory. LogIn must come before Download on the same session, because the log-in
 * cookie lives in its client. The session's methods leave the inventory alone; the bodies from
 * Download are for SiteCollectionEmptiesInventory, which tells whether to ask the player, and then
 * for ApplySiteCollection. TSiteProgress hears the client's events and hands the cancel request
 * back through Work.
 */
#include "online/SiteSynch.h"

#include "core/FileUtils.h"
#include "core/SecretText.h"
#include "core/UpdateBracket.h"
#include "core/UserPrompts.h"
#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "online/ImportFile.h"

namespace {

std::string Trimmed(const std::string& Text) {
  const std::size_t First = Text.find_first_not_of(" \t\r\n");
  if (First == std::string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1);
}

}  // namespace

std::string MissingCredentialText(const std::string& SiteName, const std::string& User,
                                  bool PasswordGiven) {
  if (User.empty()) return "Please enter your " + SiteName + " username";
  if (!PasswordGiven) return "Please enter your " + SiteName + " password";
  return {};
}

std::vector<TSiteDownload> SiteDownloads(bool HasArchEnemies) {
  if (HasArchEnemies)
    return {{"Downloading DC", "/cgi-bin/dc_collection.cgi?action=have_text"},
            {"Downloading Marvel", "/cgi-bin/ma_collection.cgi?action=have_text"}};
  return {{"Downloading", "/cgi-bin/collection.cgi?action=have_text"}};
}

void TSiteProgress::SetPhase(const std::string& Phase) {
  FPhase = Phase;
  // The last request's status, such as "Disconnected", must not show under the new phase.
  // FFinished stays, so the byte total runs on across requests.
  FStatus.clear();
  UserPrompts().ShowProgress(FPhase, 0, 0);
}

void TSiteProgress::Status(const std::string& Text) { FStatus = Text; }

void TSiteProgress::WorkBegin(long long Expected) {
  FCurrent = 0;
  UserPrompts().ShowProgress(FPhase + " - " + FStatus, static_cast<int>(Expected), 0);
}

bool TSiteProgress::Work(long long SoFar) {
  // After a finished request of 500 bytes, 200 bytes into the next one the caption says 700 while
  // the last argument gets 200.
  FCurrent = SoFar;
  return UserPrompts().ShowProgress(
      FPhase + " - " + FStatus + " (" + std::to_string(FFinished + FCurrent) + " transferred)", -1,
      static_cast<int>(SoFar));
}

// WorkBegin sets FCurrent back to 0, so these bytes are not counted twice when the next request
// reports.
void TSiteProgress::WorkEnd() { FFinished += FCurrent; }

TSiteSession::TSiteSession(std::string Server, std::string SiteName, const THttpOptions& Options)
    : FServer(std::move(Server)), FSiteName(std::move(SiteName)), FClient(Options) {
  // The client keeps a bare pointer to FProgress, which is declared before FClient and so outlives
  // it.
  FClient.SetEvents(&FProgress);
}

template <typename TAddress>
std::string TSiteSession::Fetch(const TAddress& Address) {
  try {
    return FClient.Get(Address);
  } catch (const EHttpCancelled&) {
    // EHttpCancelled derives from EHttpError, so without this earlier handler a cancel would be
    // reported as an unreachable site.
    throw;
  } catch (const EHttpError& Failure) {
    // The headline takes the host from FServer, not from Address, which may hold the password.
    throw ESiteUnreachable(FailureHeadline(Failure, AddressHost(FServer)) + "\r\n(" +
                           Trimmed(Failure.what()) + ")");
  }
}

void TSiteSession::LogIn(const std::string& User, std::string_view Password) {
  FProgress.SetPhase("Logging in");
  // The query is built in a block of its own that is wiped once the request is over.
  TSecretText Query;
  // Percent-encoding makes at most three bytes of one, and the fixed parts take 68 of the 80 extra
  // bytes, so the text fits without growing.
  Query.Reserve(FServer.size() + 3 * (User.size() + Password.size()) + 80);
  Query.Append(FServer);
  Query.Append("/forum/member.php?username=");
  THttpClient::AppendQueryValue(User, Query);
  Query.Append("&password=");
  THttpClient::AppendQueryValue(Password, Query);
  Query.Append("&action=login&url=/index.php&s=");
  const std::string Body = Fetch(Query);
  // A refused log-in can also come with a 2xx status, so the page's wording decides.
  if (Body.find("Thank you for logging in, ") != std::string::npos) return;
  if (Body.find("Invalid username") != std::string::npos)
    throw ESiteLoginRefused("Invalid username");
  if (Body.find("Wrong Password") != std::string::npos)
    throw ESiteLoginRefused("Wrong Password.  Don't forget that the password is case sensitive.");
  throw ESiteLoginRefused("Login failed");
}

std::vector<std::string> TSiteSession::Download(bool HasArchEnemies) {
  std::vector<std::string> Bodies;
  for (const TSiteDownload& Request : SiteDownloads(HasArchEnemies)) {
    FProgress.SetPhase(Request.Phase);
    Bodies.push_back(Fetch(FServer + Request.Path));
    // A maintenance page or an empty reply with the status of success would otherwise
    // set every figure with a site code to 0.
    const TCollectionBodyCheck Check = CheckCollectionBody(Bodies.back());
    if (!Check.NotACollection.empty())
      throw ESiteError(FSiteName + " did not send a collection for \"" + Request.Phase + "\" but " +
                       Check.NotACollection + ". The inventory was not changed.");
  }
  return Bodies;
}

bool SiteCollectionEmptiesInventory(const TFigList& Master, const TFigList& Inventory,
                                    const std::vector<std::string>& Bodies) {
  // One readable line is enough, even if its code is unknown to the master list.
  for (const std::string& Body : Bodies)
    if (CheckCollectionBody(Body).Lines > 0) return false;
  for (int I = Master.FirstIndex(); I <= Master.LastIndex(); ++I) {
    const IFigurePtr Figure = Master.FigureAt(I);
    if (Figure && !Figure->IsVirtual() && !Figure->GetVexholmsCode().empty() &&
        Inventory.CountOf(Figure->GetNum()) != 0)
      return true;
  }
  return false;
}

std::string EmptySiteCollectionText(const std::string& SiteName) {
  return SiteName +
         " sent a collection without any figure. Downloading it sets every figure of the "
         "inventory that has a site code to 0.";
}

std::string ApplySiteCollection(const TFigList& Master, TFigListInventory& Inventory,
                                const std::vector<std::string>& Bodies) {
  // The copy comes first: if it throws, no count has been touched.
  const std::string Kept =
      KeepCopyAside(Inventory.GetFileName(), Inventory.ToXMLText(), "before-sync", ".bak");
  const IStringHashPtr Codes = BuildSiteCodeIndex(Master);
  TUpdateBracket Bracket(*Inventory.GetListeners());
  {
    // Every count the site sets is one step of the inventory's history: one undo takes the
    // whole synchronisation back.
    TUpdateBracket Step(Inventory, std::string("Synchronize Inventory"));
    ResetSiteCounts(Master, Inventory);
    for (const std::string& Body : Bodies) ParseCollectionBody(Body, *Codes, Inventory);
  }
  // Step has closed by now, and ParseCollectionBody does not notify by itself; Bracket stays open
  // until the return.
  Inventory.GetListeners()->Notify();
  return Kept;
}
