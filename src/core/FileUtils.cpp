#include "core/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "core/MemoryRelease.h"
#include "core/ProgramLocation.h"

namespace fs = std::filesystem;

namespace {

std::function<bool(const std::string&)>& WriteFailureHook() {
  static std::function<bool(const std::string&)> Hook;
  return Hook;
}

std::function<int(TFileCall, const std::string&)>& FileFaultHook() {
  static std::function<int(TFileCall, const std::string&)> Hook;
  return Hook;
}

// Temporary files are "<folder>/.tmp-<process id>-<six letters>": short, so that a file
// whose name is near the system's limit can still be replaced, and hidden.
constexpr std::string_view TemporaryPrefix = ".tmp-";
// What older versions wrote: "<name>.xml.tmp-<process id>".
constexpr std::string_view OldTemporaryMark = ".tmp-";

std::string ErrorText(int Error) { return std::strerror(Error); }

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
  ::unlink(Path.c_str());
  return ErrorText(Why);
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

std::string RandomLetters(size_t Count) {
  static constexpr std::string_view Letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 Random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
  std::uniform_int_distribution<size_t> Pick(0, Letters.size() - 1);
  std::string Text;
  for (size_t I = 0; I < Count; ++I) Text += Letters[Pick(Random)];
  return Text;
}

struct TTemporaryFile {
  int Fd = -1;
  std::string Path;
};

// Creates a new temporary file in the folder of Target. O_EXCL and O_NOFOLLOW: a name that
// someone else made (a file, or a symbolic link pointing anywhere) is never opened, only
// passed over. The file gets Mode exactly when one is given, else the permissions of
// Target when it exists, else 0666 less the umask. Fd -1 and errno set when it cannot.
TTemporaryFile CreateTemporaryBeside(const std::string& Target, std::optional<unsigned> Mode) {
  const fs::path Folder = fs::path(Target).parent_path();
  std::optional<mode_t> Exact;
  if (Mode) {
    Exact = static_cast<mode_t>(*Mode);
  } else {
    struct stat Old {};
    if (::stat(Target.c_str(), &Old) == 0 && S_ISREG(Old.st_mode)) Exact = Old.st_mode & 07777;
  }
  const std::string Prefix = std::string(TemporaryPrefix) + std::to_string(::getpid()) + "-";
  for (int Try = 0; Try < 100; ++Try) {
    const std::string Name = Prefix + RandomLetters(6);
    TTemporaryFile Temp{-1, Folder.empty() ? Name : (Folder / Name).string()};
    Temp.Fd = ::open(Temp.Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     Exact ? 0600 : 0666);
    if (Temp.Fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    if (Exact && ::fchmod(Temp.Fd, *Exact) != 0) {
      const int Why = errno;
      ::close(Temp.Fd);
      ::unlink(Temp.Path.c_str());
      errno = Why;
      return {};
    }
    return Temp;
  }
  errno = EEXIST;
  return {};
}

// The id of the process that wrote a temporary file: ".tmp-<id>-<letters>", or the older
// "<name>.xml.tmp-<id>"; 0 for any other name.
pid_t TemporaryFileOwner(const std::string& Name) {
  std::string Digits;
  if (Name.starts_with(TemporaryPrefix)) {
    const size_t Dash = Name.find('-', TemporaryPrefix.size());
    if (Dash == std::string::npos || Name.size() - Dash - 1 != 6) return 0;
    Digits = Name.substr(TemporaryPrefix.size(), Dash - TemporaryPrefix.size());
  } else {
    const size_t At = Name.rfind(OldTemporaryMark);
    if (At == std::string::npos || At < 4 || Name.compare(At - 4, 4, ".xml") != 0) return 0;
    Digits = Name.substr(At + OldTemporaryMark.size());
  }
  if (Digits.empty() || Digits.size() > 9 ||
      Digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(Digits));
}

// Gives Temp the name Candidate unless that name is taken; false (errno EEXIST) when it is.
bool RenameWithoutReplacing(const std::string& Temp, const std::string& Candidate) {
  if (::renameat2(AT_FDCWD, Temp.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename so: a second name for the file, which fails on a
  // taken name too, then the temporary name goes.
  if (::link(Temp.c_str(), Candidate.c_str()) != 0) return false;
  ::unlink(Temp.c_str());
  return true;
}

bool SameBytes(const std::string& FileName, std::string_view Bytes) {
  struct stat Info {};
  if (::lstat(FileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode) ||
      static_cast<size_t>(Info.st_size) != Bytes.size())
    return false;
  try {
    return ReadFileBytes(FileName) == Bytes;
  } catch (const EFileError&) {
    return false;
  }
}

// Keeps Bytes as "<stem>.<Tag>-<n><Ext>" beside FileName: the bytes go whole to a
// temporary file first, which then takes the first free name, so a kill half way leaves no
// partial copy under a name that passes for the kept file.
std::string KeepBytesAside(const std::string& FileName, std::string_view Bytes,
                           const std::string& Tag, const std::string& Ext) {
  const fs::path P(FileName);
  const std::string Stem = (P.parent_path() / P.stem()).string();
  auto Failed = [&](const std::string& Why) {
    return EFileError("Cannot keep a copy of \"" + FileName + "\": " + Why);
  };
  // A copy of these very bytes kept before (a save that failed after keeping it, a
  // retry) is not made again.
  int N = 1;
  for (;; ++N) {
    const std::string Candidate = Stem + "." + Tag + "-" + std::to_string(N) + Ext;
    struct stat Info {};
    if (::lstat(Candidate.c_str(), &Info) != 0) break;
    if (SameBytes(Candidate, Bytes)) return Candidate;
  }
  TTemporaryFile Temp = CreateTemporaryBeside(FileName, std::nullopt);
  if (Temp.Fd < 0) throw Failed(ErrorText(errno));
  if (const auto Why = FillNewFile(Temp.Fd, Temp.Path, Bytes, Stem + "." + Tag + Ext))
    throw Failed(*Why);
  for (;; ++N) {
    std::string Candidate = Stem + "." + Tag + "-" + std::to_string(N) + Ext;
    if (RenameWithoutReplacing(Temp.Path, Candidate)) {
      SyncFolderOf(Candidate);
      return Candidate;
    }
    if (errno == EEXIST) continue;
    const int Why = errno;
    ::unlink(Temp.Path.c_str());
    throw Failed(ErrorText(Why));
  }
}

}  // namespace

int InjectedFileFault(TFileCall Call, const std::string& FileName) {
  return FileFaultHook() ? FileFaultHook()(Call, FileName) : 0;
}

void SetFileFaultForTests(std::function<int(TFileCall Call, const std::string& FileName)> Fault) {
  FileFaultHook() = std::move(Fault);
}

bool FileIsPresent(const std::string& FileName) {
  struct stat Info {};
  int Error = InjectedFileFault(TFileCall::Stat, FileName);
  if (Error == 0 && ::stat(FileName.c_str(), &Info) != 0) Error = errno;
  if (Error == ENOENT) return false;
  if (Error != 0)
    throw EFileReadError("Cannot read file \"" + FileName + "\": " + ErrorText(Error));
  if (S_ISDIR(Info.st_mode))
    throw EFileReadError("Cannot read file \"" + FileName + "\": it is a folder");
  if (!S_ISREG(Info.st_mode))
    throw EFileReadError("Cannot read file \"" + FileName + "\": it is not a plain file");
  return true;
}

std::string ReadFileBytes(const std::string& FileName) {
  auto Failed = [&](const std::string& Verb, int Error) {
    return EFileReadError("Cannot " + Verb + " file \"" + FileName + "\": " + ErrorText(Error));
  };
  int Fd = -1;
  if (const int Error = InjectedFileFault(TFileCall::Open, FileName)) throw Failed("open", Error);
  do Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  while (Fd < 0 && errno == EINTR);
  if (Fd < 0) throw Failed("open", errno);
  struct TCloser {
    int Fd;
    ~TCloser() { ::close(Fd); }
  } Closer{Fd};
  struct stat Info {};
  if (::fstat(Fd, &Info) != 0) throw Failed("read", errno);
  // A folder opens like a file but reads as nothing; an empty result would pass for an
  // empty file.
  if (S_ISDIR(Info.st_mode))
    throw EFileReadError("Cannot read file \"" + FileName + "\": it is a folder");
  // Read straight into a string of the file's size: a buffer growing by doubling would
  // copy a large figure database several times over and leave the heap at the size of its
  // last step.
  std::string Bytes;
  if (S_ISREG(Info.st_mode) && Info.st_size > 0) {
    Bytes.reserve(static_cast<size_t>(Info.st_size));
    AdviseHugePages(Bytes.data(), Bytes.capacity());
    Bytes.resize(static_cast<size_t>(Info.st_size));
  }
  // A file that grew meanwhile, or tells no size, reads on to its end.
  std::array<char, 65536> Chunk;
  size_t Done = 0;
  for (;;) {
    if (const int Error = InjectedFileFault(TFileCall::Read, FileName)) throw Failed("read", Error);
    const bool IntoBytes = Done < Bytes.size();
    const ssize_t N = IntoBytes ? ::read(Fd, Bytes.data() + Done, Bytes.size() - Done)
                                : ::read(Fd, Chunk.data(), Chunk.size());
    if (N < 0) {
      if (errno == EINTR) continue;
      throw Failed("read", errno);
    }
    if (N == 0) break;
    if (!IntoBytes) Bytes.append(Chunk.data(), static_cast<size_t>(N));
    Done += static_cast<size_t>(N);
  }
  Bytes.resize(Done);
  return Bytes;
}

void WriteFileAtomic(const std::string& FileName, std::string_view Bytes,
                     std::optional<unsigned> Mode) {
  TTemporaryFile Temp = CreateTemporaryBeside(FileName, Mode);
  if (Temp.Fd < 0) throw EFileError("Cannot create file \"" + FileName + "\": " + ErrorText(errno));
  if (const auto Why = FillNewFile(Temp.Fd, Temp.Path, Bytes, FileName))
    throw EFileError("Cannot write file \"" + FileName + "\": " + *Why);
  if (std::rename(Temp.Path.c_str(), FileName.c_str()) != 0) {
    const std::string Message = ErrorText(errno);
    ::unlink(Temp.Path.c_str());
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
    if (Entry.is_regular_file(Ignored) && !Entry.is_symlink(Ignored))
      fs::remove(Entry.path(), Ignored);
  }
}

std::string KeepAside(const std::string& FileName) {
  return KeepAside(FileName, fs::path(FileName).extension().string());
}

std::string KeepAside(const std::string& FileName, const std::string& Ext) {
  return KeepBytesAside(FileName, ReadFileBytes(FileName), "damaged", Ext);
}

std::string KeepCopyAside(const std::string& FileName, std::string_view Bytes,
                          const std::string& Tag, const std::string& Extension) {
  return KeepBytesAside(FileName, Bytes, Tag, Extension);
}

bool FileExists(const std::string& FileName) {
  std::error_code Ec;
  return fs::is_regular_file(FileName, Ec);
}

std::string ProgramFolder() {
  const fs::path Executable = ExecutableFolder();
  const fs::path Folder = ChooseProgramFolder(Executable, IsSystemLocation(Executable),
                                              TPlayerFolders::FromEnvironment());
  std::string S = Folder.string();
  if (S.empty() || S.back() != '/') S += '/';
  return S;
}

void SetWriteFailureForTests(std::function<bool(const std::string& FileName)> Fails) {
  WriteFailureHook() = std::move(Fails);
}
