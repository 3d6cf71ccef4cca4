#pragma once
// Servers on the loopback address for the online tests: the stand-in update
// server and community site (SiteServer.py, answering from files in a folder),
// a port nobody listens on, and a server that accepts and never answers.
// Nothing here ever reaches beyond 127.0.0.1.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// How the stand-in server speaks: plain http, https with the test certificate
// (TestCertificate(), trusted through THttpOptions::TrustedCertificates), or
// https limited to TLS 1.1.
enum class TServerTls { None, Modern, Only11 };

inline std::string TestCertificate() { return TAVROLAN_TEST_DATA "/online/tls/cert.pem"; }

// The stand-in server, running while the object lives.
class TTestSiteServer {
 public:
  explicit TTestSiteServer(TServerTls Tls = TServerTls::None) : FTls(Tls) {
    Folder =
        std::filesystem::temp_directory_path() / ("tavrolan-site-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(Folder);
    int In[2], Out[2];
    if (::pipe2(In, O_CLOEXEC) != 0 || ::pipe2(Out, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, In[0], 0);
    posix_spawn_file_actions_adddup2(&Actions, Out[1], 1);
    const std::string Script = TAVROLAN_TEST_DATA "/online/SiteServer.py";
    const std::string FolderText = Folder.string();
    const std::string Certificate = TestCertificate();
    const std::string Key = TAVROLAN_TEST_DATA "/online/tls/key.pem";
    std::vector<char*> Args = {const_cast<char*>("python3"), const_cast<char*>(Script.c_str()),
                               const_cast<char*>(FolderText.c_str())};
    if (Tls != TServerTls::None) {
      Args.push_back(const_cast<char*>(Certificate.c_str()));
      Args.push_back(const_cast<char*>(Key.c_str()));
      if (Tls == TServerTls::Only11) Args.push_back(const_cast<char*>("tls1.1"));
    }
    Args.push_back(nullptr);
    // The system's interpreter when there is one: wrappers found earlier on the
    // path can take seconds to start.
    const char* Python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const int Spawned = posix_spawnp(&FPid, Python, &Actions, nullptr, Args.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    ::close(In[0]);
    ::close(Out[1]);
    FInput = In[1];
    if (Spawned != 0) {
      ::close(Out[0]);
      throw std::runtime_error("python3 could not start");
    }
    std::string Line;
    char C = 0;
    while (::read(Out[0], &C, 1) == 1 && C != '\n') Line += C;
    ::close(Out[0]);
    Port = Line.empty() ? 0 : std::stoi(Line);
    if (Port == 0) throw std::runtime_error("the test server did not start");
  }
  ~TTestSiteServer() {
    ::close(FInput);  // the server ends when its input closes
    ::kill(FPid, SIGTERM);
    ::waitpid(FPid, nullptr, 0);
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
  }
  TTestSiteServer(const TTestSiteServer&) = delete;
  TTestSiteServer& operator=(const TTestSiteServer&) = delete;

  std::string Address() const {
    return (FTls == TServerTls::None ? "http://127.0.0.1:" : "https://127.0.0.1:") +
           std::to_string(Port);
  }
  // The address without its scheme ("127.0.0.1:PORT").
  std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(Port); }

  // Sets what the server answers (see SiteServer.py).
  void Put(const std::string& Name, const std::string& Text) const {
    std::ofstream(Folder / Name, std::ios::binary) << Text;
  }
  void Remove(const std::string& Name) const { std::filesystem::remove(Folder / Name); }

  // Every request so far, one line each.
  std::string Requests() const {
    std::ifstream In(Folder / "requests.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }

  std::filesystem::path Folder;
  int Port = 0;

 private:
  TServerTls FTls;
  pid_t FPid = 0;
  int FInput = -1;
};

// A listening socket on the loopback address that never accepts: connecting
// succeeds, no answer ever comes.
class TSilentServer {
 public:
  TSilentServer() {
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Size = sizeof A;
    if (::bind(FSocket, reinterpret_cast<sockaddr*>(&A), sizeof A) != 0 ||
        ::listen(FSocket, 4) != 0 ||
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&A), &Size) != 0)
      throw std::runtime_error("silent server");
    Port = ntohs(A.sin_port);
  }
  ~TSilentServer() { ::close(FSocket); }
  TSilentServer(const TSilentServer&) = delete;
  TSilentServer& operator=(const TSilentServer&) = delete;

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(Port); }
  int Port = 0;

 private:
  int FSocket = -1;
};

// An address on the loopback where nothing listens: connecting is refused.
inline std::string UnreachableAddress() {
  const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Size = sizeof A;
  ::bind(Socket, reinterpret_cast<sockaddr*>(&A), sizeof A);
  ::getsockname(Socket, reinterpret_cast<sockaddr*>(&A), &Size);
  ::close(Socket);
  return "http://127.0.0.1:" + std::to_string(ntohs(A.sin_port));
}
