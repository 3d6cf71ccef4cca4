#pragma once
// The program's HTTP client over libcurl: GET into a buffer, with the cookies
// the server sets kept for the next requests of the same client, the headers
// the update server and the community site have always seen, and bounded
// waits. A transfer runs on the calling thread; while it runs the client calls
// its events about twenty times a second, so a window can repaint and read its
// Cancel button without any worker thread.
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TSecretText;

// A request that did not bring a whole reply: the server could not be reached,
// did not answer in time, answered with anything but a 2xx status or sent too
// much. The text never holds the request's query, where a password may travel.
class EHttpError : public std::runtime_error {
 public:
  // What went wrong, as far as the player can act on it.
  enum class TKind {
    Other,
    Unreachable,  // no name look-up or no connection
    TimedOut,     // no connection or no answer in time
    Certificate,  // the server's certificate was not accepted
    Status,       // the server answered with an error status
    TooLarge
  };
  explicit EHttpError(const std::string& Message, TKind Kind = TKind::Other)
      : std::runtime_error(Message), FKind(Kind) {}
  TKind Kind() const { return FKind; }

 private:
  TKind FKind;
};

// The events asked the transfer to stop.
class EHttpCancelled : public EHttpError {
 public:
  EHttpCancelled() : EHttpError("Cancelled") {}
};

struct THttpOptions {
  // Reaching the server, name look-up included.
  std::chrono::milliseconds ConnectTimeout{8000};
  // A connected server that sends nothing for this long is given up.
  std::chrono::milliseconds StallTimeout{10000};
  // The whole request, from the first attempt to reach the server to the
  // reply's last byte: a server that trickles its reply is given up too.
  std::chrono::milliseconds TotalTimeout{60000};
  // Longest reply read into memory.
  std::size_t MaxReplySize = 64u * 1024u * 1024u;
  // A file of certificates trusted instead of the system's (a test's own
  // authority); empty for the system's.
  std::string TrustedCertificates;
};

// What a transfer reports while it runs: a status text ("Connecting to ...",
// "Connected", "Disconnected"), the start of the reply with its announced size
// (0 when unknown), the bytes read so far, and its end.
class IHttpEvents {
 public:
  virtual ~IHttpEvents() = default;
  virtual void Status(const std::string& Text) {}
  virtual void WorkBegin(long long Expected) {}
  // Called while the transfer runs, also while nothing arrives. True cancels it.
  virtual bool Work(long long SoFar) { return false; }
  virtual void WorkEnd() {}
};

class THttpClient {
 public:
  explicit THttpClient(const THttpOptions& Options = {});
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  // Events of the following requests; null for none. Not owned.
  void SetEvents(IHttpEvents* Events) { FEvents = Events; }

  // The reply body of a GET of Address; any status but 2xx is a failure
  // (redirects are not followed). Only http and https addresses are fetched,
  // an address without a scheme over https; https needs TLS 1.2 or newer and a
  // certificate that verifies. Raises EHttpError (EHttpCancelled when the
  // events cancel).
  std::string Get(const std::string& Address);
  // The same for an address that carries a secret (a log-in's query): the
  // client keeps no copy of its own once the request is over.
  std::string Get(const TSecretText& Address);

  // Value percent-encoded for a URL query (every byte but letters, digits and
  // "-._~").
  static std::string EncodeQueryValue(std::string_view Value);
  // The same, appended to a secret text.
  static void AppendQueryValue(std::string_view Value, TSecretText& Out);

 private:
  std::string Fetch(const char* Address, std::string_view AddressText);
  struct TState;
  std::unique_ptr<TState> FState;
  THttpOptions FOptions;
  IHttpEvents* FEvents = nullptr;
};

// Address without its query ("?..."), for texts that name a request.
std::string WithoutQuery(std::string_view Address);

// The host of an address with a scheme ("https://host:port/path" -> "host").
std::string AddressHost(std::string_view Address);

// The first line of a failed request's message, saying what happened at the host: a refused
// certificate or a time-out is no "failed to connect".
std::string FailureHeadline(const EHttpError& Failure, const std::string& Host);
