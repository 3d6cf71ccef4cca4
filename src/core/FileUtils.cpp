#include "core/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/MemoryRelease.h"

namespace fs = std::filesystem;

namespace {

std::function<bool(const std::string&)>& WriteFailureHook() {
  static std::function<bool(const std::string&)> Hook;
  return Hook;
}

constexpr std::string_view TemporaryMark = ".tmp-";

// Writes all bytes to Fd and syncs them; false with errno set when it cannot.
bool WriteAllAndSync(int Fd, std::string_view Bytes, const std::string& Target) {
  size_t Limit = Bytes.size();
  const bool Injected = WriteFailureHook() && WriteFailureHook()(Target);
  if (Injected) Limit /= 2;
  size_t Done = 0;
  while (Done < Limit) {
    const ssize_t N = ::write(Fd, Bytes.data() + Done, Limit - Done);
    if (N < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Done += static_cast<size_t>(N);
  }
  if (Injected) {
    errno = ENOSPC;
    return false;
  }
  return ::fsync(Fd) == 0;
}

// Fills the new file Path (open as Fd, which is closed) with the bytes; when
// it cannot, removes the file and returns the reason.
std::optional<std::string> FillNewFile(int Fd, const std::string& Path, std::string_view Bytes,
                                       const std::string& Target) {
  bool Ok = WriteAllAndSync(Fd, Bytes, Target);
  int Why = errno;
  if (::close(Fd) != 0 && Ok) Ok = false, Why = errno;
  if (Ok) return std::nullopt;
  std::remove(Path.c_str());
  return std::string(std::strerror(Why));
}

// A rename is only durable once the folder holding both names is synced. Some
// file systems cannot sync a folder; the file itself is whole either way.
void SyncFolderOf(const std::string& FileName) {
  fs::path Folder = fs::path(FileName).parent_path();
  if (Folder.empty()) Folder = ".";
  const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  ::fsync(Fd);
  ::close(Fd);
}

// The id of the process that wrote a temporary file "<name>.xml.tmp-<id>"; 0
// for any other name.
pid_t TemporaryFileOwner(const std::string& Name) {
  const size_t At = Name.rfind(TemporaryMark);
  if (At == std::string::npos || At < 4 || Name.compare(At - 4, 4, ".xml") != 0) return 0;
  const std::string Digits = Name.substr(At + TemporaryMark.size());
  if (Digits.empty() || Digits.size() > 9 ||
      Digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(Digits));
}

}  // namespace

std::string ReadFileBytes(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EFileError("Cannot open file \"" + FileName + "\": " + std::strerror(errno));
  // A folder opens like a file here but reads as nothing; an empty result would
  // pass for an empty file.
  std::error_code Ec;
  if (fs::is_directory(FileName, Ec))
    throw EFileError("Cannot read file \"" + FileName + "\": it is a folder");
  // Read straight into a string of the file's size: a stream buffer growing by
  // doubling would copy a large figure database several times over and leave the
  // heap at the size of its last step.
  std::string Bytes;
  std::error_code SizeError;
  const std::uintmax_t Expected = fs::file_size(FileName, SizeError);
  if (!SizeError) {
    Bytes.reserve(static_cast<size_t>(Expected));
    AdviseHugePages(Bytes.data(), Bytes.capacity());
    Bytes.resize(static_cast<size_t>(Expected));
  }
  In.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  const bool Whole = In.gcount() == static_cast<std::streamsize>(Bytes.size());
  Bytes.resize(static_cast<size_t>(In.gcount()));
  // A file that grew meanwhile, or tells no size, reads on to its end.
  if (Whole) {
    std::array<char, 65536> Chunk;
    do {
      In.read(Chunk.data(), Chunk.size());
      Bytes.append(Chunk.data(), static_cast<size_t>(In.gcount()));
    } while (In);
  }
  if (In.bad()) throw EFileError("Cannot read file \"" + FileName + "\"");
  return Bytes;
}

void WriteFileAtomic(const std::string& FileName, std::string_view Bytes) {
  const std::string Temp = FileName + std::string(TemporaryMark) + std::to_string(::getpid());
  const int Fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (Fd < 0) throw EFileError("Cannot create file \"" + FileName + "\": " + std::strerror(errno));
  if (const auto Why = FillNewFile(Fd, Temp, Bytes, FileName))
    throw EFileError("Cannot write file \"" + FileName + "\": " + *Why);
  if (std::rename(Temp.c_str(), FileName.c_str()) != 0) {
    const std::string Message = std::strerror(errno);
    std::remove(Temp.c_str());
    throw EFileError("Cannot replace file \"" + FileName + "\": " + Message);
  }
  SyncFolderOf(FileName);
}

void RemoveStaleTemporaryFiles(const std::string& Folder) {
  std::error_code Ec;
  for (const auto& Entry : fs::directory_iterator(Folder, Ec)) {
    const pid_t Owner = TemporaryFileOwner(Entry.path().filename().string());
    if (Owner <= 0 || Owner == ::getpid()) continue;
    // A process that still runs may be writing it this moment.
    if (::kill(Owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code Ignored;
    if (Entry.is_regular_file(Ignored)) fs::remove(Entry.path(), Ignored);
  }
}

std::string KeepAside(const std::string& FileName) {
  return KeepAside(FileName, fs::path(FileName).extension().string());
}

std::string KeepAside(const std::string& FileName, const std::string& Ext) {
  return KeepAsideAs(FileName, "damaged", Ext);
}

std::string KeepAsideAs(const std::string& FileName, const std::string& Mark,
                        const std::string& Ext) {
  const std::string Bytes = ReadFileBytes(FileName);
  const fs::path P(FileName);
  const std::string Stem = (P.parent_path() / P.stem()).string();
  for (int N = 1;; ++N) {
    std::string Candidate = Stem + "." + Mark + "-" + std::to_string(N) + Ext;
    // O_EXCL: an existing copy is never written over, also when another
    // process takes the same name at the same moment.
    const int Fd = ::open(Candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd < 0 && errno == EEXIST) continue;
    if (Fd < 0)
      throw EFileError("Cannot keep a copy of \"" + FileName + "\": " + std::strerror(errno));
    // A partial copy would pass for the kept file: it goes too.
    if (const auto Why = FillNewFile(Fd, Candidate, Bytes, Candidate))
      throw EFileError("Cannot keep a copy of \"" + FileName + "\": " + *Why);
    SyncFolderOf(Candidate);
    return Candidate;
  }
}

bool FileExists(const std::string& FileName) {
  std::error_code Ec;
  return fs::is_regular_file(FileName, Ec);
}

std::string ProgramFolder() {
  std::error_code Ec;
  fs::path Exe = fs::read_symlink("/proc/self/exe", Ec);
  fs::path Folder = Ec ? fs::current_path() : Exe.parent_path();
  std::string S = Folder.string();
  if (S.empty() || S.back() != '/') S += '/';
  return S;
}

void SetWriteFailureForTests(std::function<bool(const std::string& FileName)> Fails) {
  WriteFailureHook() = std::move(Fails);
}
