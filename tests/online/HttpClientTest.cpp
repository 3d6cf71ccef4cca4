/*
 * Drives THttpClient against small local servers and checks both sides of each exchange: the reply
 * or exception the caller gets, and the requests the server logged. A test puts named texts on the
 * server, some of which steer its behaviour, then sends a request with short time limits. Failures
 * are judged by kind and by message, and the marker password in the query must not turn up in the
 * text. The last test checks the address helpers without a server.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/SecretText.h"
#include "online/HttpClient.h"
#include "online/TestServer.h"

namespace {

// The system's TLS library may refuse TLS 1.1 on its own. These tests run with a
// configuration that allows it, as older systems do, so that a refusal they see is the
// client's own. Set before the library first starts.
const bool LegacyTlsAllowed = [] {
  // The final 1 replaces a value already in the environment. This runs during static
  // initialisation, before a test could report a failure, so the result is kept and
  // TlsOlderThan12IsRefused asserts it.
  return ::setenv("OPENSSL_CONF", TAVROLAN_TEST_DATA "/online/tls/legacy.cnf", 1) == 0;
}();

// Limits short enough for tests that wait them out. The 300 ms appears as "0.3 seconds" in a
// message expected below, so the two change together.
THttpOptions Quick() {
  THttpOptions Options;
  Options.ConnectTimeout = std::chrono::milliseconds(1000);
  Options.StallTimeout = std::chrono::milliseconds(300);
  return Options;
}

// Records the events and cancels once asked to.
struct TRecorder : IHttpEvents {
  void Status(const std::string& Text) override { Log += "[" + Text + "]"; }
  void WorkBegin(long long Expected) override { Log += "[begin " + std::to_string(Expected) + "]"; }
  // Calls are counted but not logged, because their number depends on timing. With CancelAfter at
  // 5, calls one to four return false and the fifth returns true; at 0 nothing is cancelled.
  bool Work(long long SoFar) override {
    ++Calls;
    return CancelAfter > 0 && Calls >= CancelAfter;
  }
  void WorkEnd() override { Log += "[end]"; }
  std::string Log;
  int Calls = 0;
  int CancelAfter = 0;
};

}  // namespace

TEST(HttpClient, SendsTheHeadersAndKeepsTheCookieBetweenRequests) {
  TTestSiteServer Server;
  // The password holds an ampersand, a space, a two-byte UTF-8 letter and an equals sign, each of
  // which would break or alter the query if sent unencoded.
  Server.Put("users", "ravenna\tp&ss w\xC3\xB6rd=1\n");
  Server.Put("dc.txt", "x,ct001,Ashfall,3abcd\r\n");
  THttpClient Client(Quick());
  TRecorder Events;
  Client.SetEvents(&Events);
  const std::string LogIn = Server.Address() + "/forum/member.php?username=ravenna&password=" +
                            THttpClient::EncodeQueryValue("p&ss w\xC3\xB6rd=1") +
                            "&action=login&url=/index.php&s=";
  // This login has to come first: the session cookie it brings is what lets the next request
  // through.
  EXPECT_NE(Client.Get(LogIn).find("Thank you for logging in, ravenna"), std::string::npos);
  EXPECT_EQ(Client.Get(Server.Address() + "/cgi-bin/dc_collection.cgi?action=have_text"),
            "x,ct001,Ashfall,3abcd\r\n");
  // Searching backwards from position 0 makes this a test of how the log starts. The size after
  // "begin" is left open.
  EXPECT_EQ(Events.Log.rfind("[Connecting to 127.0.0.1][Connected][begin ", 0), 0u) << Events.Log;
  // The collection text is 21 characters plus CR and LF, hence 23.
  EXPECT_NE(Events.Log.find("[begin 23][end][Disconnected]"), std::string::npos) << Events.Log;

  const std::string Requests = Server.Requests();
  const std::string Headers =
      "\tMozilla/3.0 (compatible; Indy Library)\ttext/html, */*\ttext/html\t";
  // A logged request is the path, the header values and the cookie, separated by tabs. Here the
  // cookie field is empty, as the line ends right after the headers; the second request carries
  // the session.
  EXPECT_NE(Requests.find("/forum/member.php?username=ravenna&password=p%26ss%20w%C3%B6rd%3D1&"
                          "action=login&url=/index.php&s=" +
                          Headers + "\n"),
            std::string::npos)
      << Requests;
  EXPECT_NE(Requests.find("/cgi-bin/dc_collection.cgi?action=have_text" + Headers +
                          "tavrolan-test-session=1\n"),
            std::string::npos)
      << Requests;
  // A new client starts without the cookie.
  THttpClient Fresh(Quick());
  EXPECT_THROW(Fresh.Get(Server.Address() + "/cgi-bin/dc_collection.cgi?action=have_text"),
               EHttpError);
}

TEST(HttpClient, FailuresEndTheRequestWithAMessageWithoutTheQuery) {
  TTestSiteServer Server;
  Server.Put("big.txt", std::string(5000, 'x'));
  Server.Put("moved.txt.redirect", "http://127.0.0.1:1/elsewhere");
  TSilentServer Silent;
  using TKind = EHttpError::TKind;
  // One client runs through the cases in order, so each also shows that the failure before it left
  // the client usable. "onnect" matches the word with a capital or a small first letter.
  const struct {
    std::string Address;
    const char* Expected;
    TKind Kind;
  } Cases[] = {
      {UnreachableAddress() + "/page?password=sekrit", "onnect", TKind::Unreachable},
      {Silent.Address() + "/page?password=sekrit",
       "127.0.0.1 did not answer within 0.3 seconds, the limit for a silent server",
       TKind::TimedOut},
      // A redirect is neither followed nor taken for the answer.
      {Server.Address() + "/moved.txt?password=sekrit",
       "127.0.0.1 redirected the request (HTTP 302 for http://127.0.0.1:", TKind::Status},
      {Server.Address() + "/missing.txt?password=sekrit",
       "HTTP error 404 for http://127.0.0.1:", TKind::Status},
      {Server.Address() + "/big.txt?password=sekrit",
       "The reply of 127.0.0.1 is larger than 1000 bytes and was refused", TKind::TooLarge},
      {"ftp://127.0.0.1/file?password=sekrit", "ftp", TKind::Other},
  };
  THttpOptions Options = Quick();
  // Far below the 5000 bytes of big.txt, yet ample for the four bytes of small.txt at the end.
  Options.MaxReplySize = 1000;
  THttpClient Client(Options);
  for (const auto& Case : Cases) {
    try {
      Client.Get(Case.Address);
      ADD_FAILURE() << Case.Address;
    } catch (const EHttpError& Failure) {
      const std::string Text = Failure.what();
      EXPECT_NE(Text.find(Case.Expected), std::string::npos) << Text;
      EXPECT_EQ(Text.find("sekrit"), std::string::npos) << Text;
      EXPECT_EQ(Failure.Kind(), Case.Kind) << Text;
    }
  }
  // The client still works after every failure.
  Server.Put("small.txt", "fine");
  EXPECT_EQ(Client.Get(Server.Address() + "/small.txt"), "fine");
}

// A refused certificate or a time-out is told as what it is, not as a failed connection.
TEST(HttpClient, TheHeadlineSaysWhatHappened) {
  using TKind = EHttpError::TKind;
  // Unreachable and Other share a headline; the remaining kinds have their own. The comparison is
  // exact, so the exception's own "detail" may not slip into it.
  const struct {
    TKind Kind;
    const char* Headline;
  } Cases[] = {
      {TKind::Unreachable, "Failed to connect to the example.org, it may be down"},
      {TKind::Other, "Failed to connect to the example.org, it may be down"},
      {TKind::TimedOut, "The example.org did not answer in time, it may be busy or down"},
      {TKind::Certificate,
       "The certificate of the example.org was not accepted, so no secure connection was made"},
      {TKind::Status, "The example.org answered with an error"},
      {TKind::TooLarge, "The example.org sent more than was asked for"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(FailureHeadline(EHttpError("detail", Case.Kind), "example.org"), Case.Headline);
}

TEST(HttpClient, EventsCancelASlowReply) {
  TTestSiteServer Server;
  Server.Put("slow.txt", "late");
  Server.Put("delay", "20");
  THttpClient Client(Quick());
  TRecorder Events;
  Events.CancelAfter = 5;
  Client.SetEvents(&Events);
  EXPECT_THROW(Client.Get(Server.Address() + "/slow.txt"), EHttpCancelled);
  // Exactly five: the client must not report progress again once it has been told to stop.
  EXPECT_EQ(Events.Calls, 5);
}

TEST(HttpClient, ATricklingReplyEndsAtTheDeadlineOfTheWholeRequest) {
  TTestSiteServer Server;
  Server.Put("slow.txt", std::string(200, 'x'));
  Server.Put("trickle", "0.05");  // never silent for long, ten seconds in all
  THttpOptions Options = Quick();
  // A byte every 50 ms stays well inside the 300 ms stall limit, so only this total limit can end
  // the request.
  Options.TotalTimeout = std::chrono::milliseconds(1500);
  THttpClient Client(Options);
  try {
    Client.Get(Server.Address() + "/slow.txt");
    ADD_FAILURE();
  } catch (const EHttpError& Failure) {
    EXPECT_STREQ(Failure.what(),
                 "127.0.0.1 did not send its whole reply within 1.5 seconds, the limit for a "
                 "whole request");
  }
}

TEST(HttpClient, AnAddressWithoutASchemeGoesOverHttps) {
  // A plain http server never sees the query: the client speaks TLS to it and fails.
  TTestSiteServer Plain;
  // Has no extra trusted certificate, which the last check of this test depends on.
  THttpClient Client(Quick());
  EXPECT_THROW(Client.Get(Plain.HostAndPort() + "/login?password=sekrit"), EHttpError);
  EXPECT_EQ(Plain.Requests().find("sekrit"), std::string::npos) << Plain.Requests();

  TTestSiteServer Secure(TServerTls::Modern);
  Secure.Put("small.txt", "fine");
  THttpOptions Options = Quick();
  Options.TrustedCertificates = TestCertificate();
  THttpClient Trusting(Options);
  // The address has no scheme here and has one in the next line; both must reach the same TLS
  // server.
  EXPECT_EQ(Trusting.Get(Secure.HostAndPort() + "/small.txt"), "fine");
  EXPECT_EQ(Trusting.Get(Secure.Address() + "/small.txt"), "fine");
  // Without the test's authority the certificate does not verify.
  EXPECT_THROW(Client.Get(Secure.Address() + "/small.txt"), EHttpError);
}

TEST(HttpClient, TlsOlderThan12IsRefused) {
  ASSERT_TRUE(LegacyTlsAllowed);
  TTestSiteServer Old(TServerTls::Only11);
  Old.Put("small.txt", "fine");
  THttpOptions Options = Quick();
  // With the certificate trusted, a refusal cannot be blamed on it and must come from the protocol
  // version.
  Options.TrustedCertificates = TestCertificate();
  THttpClient Client(Options);
  try {
    Client.Get(Old.Address() + "/small.txt?password=sekrit");
    ADD_FAILURE() << "TLS 1.1 was accepted";
  } catch (const EHttpError& Failure) {
    EXPECT_EQ(std::string(Failure.what()).find("sekrit"), std::string::npos) << Failure.what();
  }
  // An empty log shows that the connection ended before a request was sent.
  EXPECT_EQ(Old.Requests(), "");
}

TEST(HttpClient, AddressPieces) {
  // Letters, digits and the marks - . _ ~ stay as they are; other bytes become a percent sign and
  // two capital hex digits. Encoding goes byte by byte, so the lone byte E9, which is not valid
  // UTF-8, still gives %E9.
  EXPECT_EQ(THttpClient::EncodeQueryValue("Az09-._~ &=?/%+\xE9"),
            "Az09-._~%20%26%3D%3F%2F%25%2B%E9");
  TSecretText Secret("x=");
  // Appends to what the secret already holds, and leaves the "x=" in front unencoded.
  THttpClient::AppendQueryValue("Az09-._~ &=?/%+\xE9", Secret);
  EXPECT_EQ(Secret.View(), "x=Az09-._~%20%26%3D%3F%2F%25%2B%E9");
  // User name, password, port, path and query are dropped, while the host keeps its letter case
  // and an IPv6 address its brackets.
  const struct {
    const char* Address;
    const char* Host;
  } Hosts[] = {{"https://updates.tavrolan.example", "updates.tavrolan.example"},
               {"http://127.0.0.1:8080/updates_hc.txt", "127.0.0.1"},
               {"http://user:pw@Site.Example:81?x=1", "Site.Example"},
               {"http://[::1]:8080/", "[::1]"}};
  for (const auto& H : Hosts) EXPECT_EQ(AddressHost(H.Address), H.Host) << H.Address;
  EXPECT_EQ(WithoutQuery("http://h/p?password=x"), "http://h/p");
}
