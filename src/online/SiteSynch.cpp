#include "online/SiteSynch.h"

#include "core/SecretText.h"
#include "core/UpdateBracket.h"
#include "core/UserPrompts.h"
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
  FStatus.clear();
  UserPrompts().ShowProgress(FPhase, 0, 0);
}

void TSiteProgress::Status(const std::string& Text) { FStatus = Text; }

void TSiteProgress::WorkBegin(long long Expected) {
  FCurrent = 0;
  UserPrompts().ShowProgress(FPhase + " - " + FStatus, static_cast<int>(Expected), 0);
}

bool TSiteProgress::Work(long long SoFar) {
  FCurrent = SoFar;
  return UserPrompts().ShowProgress(
      FPhase + " - " + FStatus + " (" + std::to_string(FFinished + FCurrent) + " transferred)", -1,
      static_cast<int>(SoFar));
}

void TSiteProgress::WorkEnd() { FFinished += FCurrent; }

TSiteSession::TSiteSession(std::string Server, std::string SiteName, const THttpOptions& Options)
    : FServer(std::move(Server)), FSiteName(std::move(SiteName)), FClient(Options) {
  FClient.SetEvents(&FProgress);
}

template <typename TAddress>
std::string TSiteSession::Fetch(const TAddress& Address) {
  try {
    return FClient.Get(Address);
  } catch (const EHttpCancelled&) {
    throw;
  } catch (const EHttpError& Failure) {
    throw ESiteUnreachable(FailureHeadline(Failure, AddressHost(FServer)) + "\r\n(" +
                           Trimmed(Failure.what()) + ")");
  }
}

void TSiteSession::LogIn(const std::string& User, std::string_view Password) {
  FProgress.SetPhase("Logging in");
  // The query is built in a block of its own that is wiped once the request is over.
  TSecretText Query;
  Query.Reserve(FServer.size() + 3 * (User.size() + Password.size()) + 80);
  Query.Append(FServer);
  Query.Append("/forum/member.php?username=");
  THttpClient::AppendQueryValue(User, Query);
  Query.Append("&password=");
  THttpClient::AppendQueryValue(Password, Query);
  Query.Append("&action=login&url=/index.php&s=");
  const std::string Body = Fetch(Query);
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
  }
  return Bodies;
}

void ApplySiteCollection(const TFigList& Master, TFigListInventory& Inventory,
                         const std::vector<std::string>& Bodies) {
  const IStringHashPtr Codes = BuildSiteCodeIndex(Master);
  TUpdateBracket Bracket(*Inventory.GetListeners());
  {
    // Every count the site sets is one step of the inventory's history: one undo takes the
    // whole synchronisation back.
    TUpdateBracket Step(Inventory, std::string("Synchronize Inventory"));
    ResetSiteCounts(Master, Inventory);
    for (const std::string& Body : Bodies) ParseCollectionBody(Body, *Codes, Inventory);
  }
  Inventory.GetListeners()->Notify();
}
