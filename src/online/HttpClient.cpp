/*
 * Runs HTTP GET requests through libcurl, one at a time per client. The constructor sets the
 * options that stay the same, and Fetch adds the address and a reply buffer, drives the transfer
 * step by step and returns the body or throws. Using the multi interface for a single transfer
 * gives the loop control between steps, for progress events, cancelling and time limits. The easy
 * handle is reused and keeps the cookies, so two calls of Get must not overlap on one client. The
 * remaining functions encode query values and prepare addresses and failures for messages.
 */
#include "online/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "core/SecretText.h"

namespace {

constexpr const char* UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
// The longest wait in one round of Fetch's loop, and so roughly the delay before a cancel or a
// passed time limit is noticed on a quiet connection.
constexpr long PollMilliseconds = 50;

// The global set-up must come before any handle is made; call_once makes clients created at the
// same time on other threads wait for it.
void InitLibrary() {
  static std::once_flag Once;
  std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Max has to be set before the transfer starts, since the default of 0 refuses any data.
struct TReply {
  std::string Body;
  std::size_t Max = 0;
  bool TooLarge = false;
};

// libcurl calls this for each piece of the body. With Max 100 and 90 bytes held, a piece of 10 is
// taken and a piece of 20 is refused whole. libcurl then reports a plain write error, and TooLarge
// tells Fetch the real reason.
std::size_t WriteBody(char* Data, std::size_t Size, std::size_t Count, void* User) {
  auto* Reply = static_cast<TReply*>(User);
  const std::size_t Bytes = Size * Count;
  if (Reply->Body.size() + Bytes > Reply->Max) {
    Reply->TooLarge = true;
    return 0;  // anything but Bytes ends the transfer
  }
  Reply->Body.append(Data, Bytes);
  return Bytes;
}

// A failure text with every trace of the request's query taken out.
std::string Scrubbed(std::string Text, std::string_view Address) {
  const std::size_t Mark = Address.find('?');
  if (Mark == std::string_view::npos) return Text;
  const std::string_view Query = Address.substr(Mark);
  // Query includes its question mark and so is never empty; each round shortens Text, which ends
  // the loop.
  for (std::size_t At; (At = Text.find(Query)) != std::string::npos;) Text.erase(At, Query.size());
  return Text;
}

// Rounds to the nearest tenth and drops a zero tenth: 1500 ms gives "1.5", 1960 ms gives "2" and
// 30000 ms gives "30".
std::string Seconds(std::chrono::milliseconds Time) {
  const long long Tenths = (Time.count() + 50) / 100;
  return std::to_string(Tenths / 10) + (Tenths % 10 ? "." + std::to_string(Tenths % 10) : "");
}

// libcurl's result, in the terms the player's message uses.
EHttpError::TKind FailureKind(CURLcode Result) {
  switch (Result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return EHttpError::TKind::Unreachable;
    case CURLE_OPERATION_TIMEDOUT:
      return EHttpError::TKind::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return EHttpError::TKind::Certificate;
    default:
      return EHttpError::TKind::Other;
  }
}

}  // namespace

struct THttpClient::TState {
  CURL* Easy = nullptr;
  CURLM* Multi = nullptr;
  curl_slist* Headers = nullptr;
  char Error[CURL_ERROR_SIZE] = {};

  // The header list goes last because libcurl keeps a pointer to it, not a copy. The null checks
  // matter when the constructor throws: FState is already built then and is destroyed with
  // whatever handles it has.
  ~TState() {
    if (Multi) curl_multi_cleanup(Multi);
    if (Easy) curl_easy_cleanup(Easy);
    if (Headers) curl_slist_free_all(Headers);
  }
};

THttpClient::THttpClient(const THttpOptions& Options)
    : FState(std::make_unique<TState>()), FOptions(Options) {
  InitLibrary();
  TState& S = *FState;
  S.Easy = curl_easy_init();
  S.Multi = curl_multi_init();
  if (!S.Easy || !S.Multi) throw EHttpError("The HTTP client could not start");
  S.Headers = curl_slist_append(S.Headers, "Content-Type: text/html");
  S.Headers = curl_slist_append(S.Headers, "Accept: text/html, */*");
  CURL* E = S.Easy;
  curl_easy_setopt(E, CURLOPT_HTTPHEADER, S.Headers);
  curl_easy_setopt(E, CURLOPT_USERAGENT, UserAgent);
  // An empty name turns the cookie engine on without reading any file: the
  // cookies live as long as this client.
  curl_easy_setopt(E, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(E, CURLOPT_PROTOCOLS_STR, "http,https");
  // An address without a scheme would otherwise be guessed to be http, and a
  // log-in's query would travel in the clear.
  curl_easy_setopt(E, CURLOPT_DEFAULT_PROTOCOL, "https");
  curl_easy_setopt(E, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!FOptions.TrustedCertificates.empty())
    curl_easy_setopt(E, CURLOPT_CAINFO, FOptions.TrustedCertificates.c_str());
  // Keeps libcurl from using signals for its timeouts, which would be a hazard in a program with
  // several threads.
  curl_easy_setopt(E, CURLOPT_NOSIGNAL, 1L);
  // The smaller limit applies, so that connecting alone cannot outlast the time for the whole
  // request.
  curl_easy_setopt(
      E, CURLOPT_CONNECTTIMEOUT_MS,
      static_cast<long>(std::min(FOptions.ConnectTimeout, FOptions.TotalTimeout).count()));
  // Refuses a reply whose announced length is too large; WriteBody covers replies that announce
  // none.
  curl_easy_setopt(E, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FOptions.MaxReplySize));
  // libcurl writes into this buffer during later requests, so it lives in TState beside the
  // handle.
  curl_easy_setopt(E, CURLOPT_ERRORBUFFER, S.Error);
  curl_easy_setopt(E, CURLOPT_WRITEFUNCTION, WriteBody);
}

// Defined here because the unique_ptr needs the complete TState to destroy it.
THttpClient::~THttpClient() = default;

std::string THttpClient::Get(const std::string& Address) { return Fetch(Address.c_str(), Address); }

// Hands over the secret's own bytes, so no ordinary string with the address is made here.
std::string THttpClient::Get(const TSecretText& Address) {
  return Fetch(Address.CStr(), Address.View());
}

// Both parameters are the same text: AddressBytes ends in a zero byte as libcurl needs, and
// Address serves the messages.
std::string THttpClient::Fetch(const char* AddressBytes, std::string_view Address) {
  TState& S = *FState;
  CURL* E = S.Easy;
  TReply Reply;
  Reply.Max = FOptions.MaxReplySize;
  // Clears the text of an earlier request, because the failure branch below prefers this buffer
  // whenever it is not empty.
  S.Error[0] = 0;
  curl_easy_setopt(E, CURLOPT_URL, AddressBytes);
  // libcurl copies the address; its copy goes as soon as the request is over.
  struct TForgetAddress {
    CURL* E;
    ~TForgetAddress() { curl_easy_setopt(E, CURLOPT_URL, static_cast<char*>(nullptr)); }
  } ForgetAddress{E};
  // Points at a local variable, so it is set afresh for each request and must not be used after
  // this call.
  curl_easy_setopt(E, CURLOPT_WRITEDATA, &Reply);
  const std::string Host = AddressHost(Address);
  if (FEvents) FEvents->Status("Connecting to " + Host);

  if (curl_multi_add_handle(S.Multi, E) != CURLM_OK)
    throw EHttpError("The HTTP client could not start");
  // Detaches the handle on every way out, exceptions included; left attached, it could not be
  // added again for the next request. Declared after ForgetAddress, it is destroyed first, so the
  // transfer has ended before the address is cleared.
  struct TDetach {
    TState& S;
    ~TDetach() { curl_multi_remove_handle(S.Multi, S.Easy); }
  } Detach{S};

  using TClock = std::chrono::steady_clock;
  bool Connected = false, Begun = false, Done = false, Stalled = false, Overdue = false,
       Cancelled = false;
  CURLcode Result = CURLE_OK;
  std::size_t LastSize = 0;
  const TClock::time_point Start = TClock::now();
  TClock::time_point LastData = Start;
  // Reports the connection and the start of the reply once each, also for a
  // reply that came whole within one step.
  const auto Observe = [&] {
    if (!Connected) {
      curl_off_t ConnectTime = 0;
      curl_easy_getinfo(E, CURLINFO_CONNECT_TIME_T, &ConnectTime);
      if (ConnectTime > 0) {
        Connected = true;
        // Starts the silence clock at the connection, so that the time spent connecting does not
        // count as a stall.
        LastData = TClock::now();
        if (FEvents) FEvents->Status("Connected");
      }
    }
    long Code = 0;
    curl_easy_getinfo(E, CURLINFO_RESPONSE_CODE, &Code);
    // The code stays 0 until a status line has arrived. An unknown length, which libcurl gives as
    // -1, is passed on as 0.
    if (!Begun && Code != 0) {
      Begun = true;
      curl_off_t Length = -1;
      curl_easy_getinfo(E, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Length);
      if (FEvents) FEvents->WorkBegin(Length > 0 ? Length : 0);
    }
  };
  while (true) {
    int Running = 0;
    const CURLMcode Step = curl_multi_perform(S.Multi, &Running);
    if (Step != CURLM_OK) throw EHttpError(curl_multi_strerror(Step));
    int Left = 0;
    while (CURLMsg* Message = curl_multi_info_read(S.Multi, &Left)) {
      if (Message->msg != CURLMSG_DONE) continue;
      Result = Message->data.result;
      Done = true;
    }
    Observe();
    if (Done) {
      // Reports the final size. The answer is ignored, since a finished request can no longer be
      // cancelled.
      if (Begun && FEvents) FEvents->Work(static_cast<long long>(Reply.Body.size()));
      break;
    }
    const TClock::time_point Now = TClock::now();
    // Any growth restarts the silence clock: with a stall limit of 30 seconds, a server sending
    // one byte every 20 seconds is stopped only by TotalTimeout.
    if (Reply.Body.size() != LastSize) {
      LastSize = Reply.Body.size();
      LastData = Now;
    }
    // Reaching the server is bounded by libcurl's connect timeout; once
    // connected, a server that goes silent is given up here.
    if (Connected && Now - LastData > FOptions.StallTimeout) {
      Stalled = true;
      break;
    }
    // However steadily a server sends, the whole request has a deadline.
    if (Now - Start > FOptions.TotalTimeout) {
      Overdue = true;
      break;
    }
    // Asked in every unfinished round, with or without new data, so the player can also cancel
    // while the connection is being made.
    if (FEvents && FEvents->Work(static_cast<long long>(Reply.Body.size()))) {
      Cancelled = true;
      break;
    }
    // Sleeps until the connection has something to do or the time is up; without it the loop would
    // spin at full load.
    curl_multi_poll(S.Multi, nullptr, 0, PollMilliseconds, nullptr);
  }
  if (Begun && FEvents) FEvents->WorkEnd();
  if (FEvents) FEvents->Status("Disconnected");

  // These three ends leave Result at CURLE_OK, so they have to be tested before it.
  if (Cancelled) throw EHttpCancelled();
  if (Stalled)
    throw EHttpError(Host + " did not answer within " + Seconds(FOptions.StallTimeout) +
                         " seconds, the limit for a silent server",
                     EHttpError::TKind::TimedOut);
  if (Overdue)
    throw EHttpError(Host + " did not send its whole reply within " +
                         Seconds(FOptions.TotalTimeout) + " seconds, the limit for a whole request",
                     EHttpError::TKind::TimedOut);
  // Comes before the general test, which would report the refused write as an unspecific failure.
  if (Reply.TooLarge || Result == CURLE_FILESIZE_EXCEEDED)
    throw EHttpError("The reply of " + Host + " is larger than " +
                         std::to_string(FOptions.MaxReplySize) + " bytes and was refused",
                     EHttpError::TKind::TooLarge);
  // Prefers libcurl's detailed text to the general one for the code. Either passes through
  // Scrubbed, as the detail may quote the address.
  if (Result != CURLE_OK)
    throw EHttpError(Scrubbed(S.Error[0] ? S.Error : curl_easy_strerror(Result), Address),
                     FailureKind(Result));
  // CURLE_OK only says that the transfer worked; an error page arrives that way too, so the status
  // is judged separately.
  long Code = 0;
  curl_easy_getinfo(E, CURLINFO_RESPONSE_CODE, &Code);
  if (Code >= 300 && Code < 400)
    throw EHttpError(Host + " redirected the request (HTTP " + std::to_string(Code) + " for " +
                         WithoutQuery(Address) + "); redirects are not followed",
                     EHttpError::TKind::Status);
  if (Code < 200 || Code >= 300)
    throw EHttpError("HTTP error " + std::to_string(Code) + " for " + WithoutQuery(Address),
                     EHttpError::TKind::Status);
  // Body is a member of a local, which a plain return would copy rather than move.
  return std::move(Reply.Body);
}

namespace {

// Works byte by byte, leaving only letters, digits and the four marks below as they are: "a b&c"
// becomes "a%20b%26c", and a character of two UTF-8 bytes becomes two escapes.
template <typename TOut>
void PercentEncode(std::string_view Value, TOut& Out) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (const char C : Value) {
    // A plain char may be negative, and shifting it would index outside Hex.
    const auto B = static_cast<unsigned char>(C);
    const bool Plain = (B >= 'A' && B <= 'Z') || (B >= 'a' && B <= 'z') || (B >= '0' && B <= '9') ||
                       B == '-' || B == '.' || B == '_' || B == '~';
    if (Plain) {
      Out += C;
    } else {
      const char Escape[3] = {'%', Hex[B >> 4], Hex[B & 15]};
      Out += std::string_view(Escape, 3);
    }
  }
}

// Appends to a secret text with the += of a string.
struct TSecretAppender {
  TSecretText& Text;
  void operator+=(char C) { Text.Append(C); }
  void operator+=(std::string_view Part) { Text.Append(Part); }
};

}  // namespace

std::string THttpClient::EncodeQueryValue(std::string_view Value) {
  std::string Out;
  PercentEncode(Value, Out);
  return Out;
}

// Writes each piece straight into Out after what it already holds, without an ordinary string in
// between.
void THttpClient::AppendQueryValue(std::string_view Value, TSecretText& Out) {
  TSecretAppender Appender{Out};
  PercentEncode(Value, Appender);
}

std::string WithoutQuery(std::string_view Address) {
  // Without a question mark find gives npos, and substr then keeps the whole address.
  return std::string(Address.substr(0, Address.find('?')));
}

std::string AddressHost(std::string_view Address) {
  std::size_t Start = Address.find("://");
  Start = Start == std::string_view::npos ? 0 : Start + 3;
  std::string_view Rest = Address.substr(Start);
  // Cutting the path and query first keeps an @ in them from being taken for the end of a user
  // name.
  Rest = Rest.substr(0, Rest.find_first_of("/?#"));
  // Has to come before the port is cut, since "user:word@host:8080" has a colon in front of the
  // host as well.
  if (const std::size_t At = Rest.rfind('@'); At != std::string_view::npos)
    Rest = Rest.substr(At + 1);
  // An IPv6 address in brackets contains colons itself, so it is cut after the closing bracket
  // instead.
  if (!Rest.empty() && Rest.front() == '[') return std::string(Rest.substr(0, Rest.find(']') + 1));
  return std::string(Rest.substr(0, Rest.find(':')));
}

std::string FailureHeadline(const EHttpError& Failure, const std::string& Host) {
  switch (Failure.Kind()) {
    case EHttpError::TKind::TimedOut:
      return "The " + Host + " did not answer in time, it may be busy or down";
    case EHttpError::TKind::Certificate:
      return "The certificate of the " + Host +
             " was not accepted, so no secure connection was made";
    case EHttpError::TKind::Status:
      return "The " + Host + " answered with an error";
    case EHttpError::TKind::TooLarge:
      return "The " + Host + " sent more than was asked for";
    // Takes in both Unreachable and Other.
    default:
      return "Failed to connect to the " + Host + ", it may be down";
  }
}
