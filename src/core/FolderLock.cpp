#include "core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/FileUtils.h"

namespace {

// Opens the lock file: created for its owner alone, never through a symbolic link. -1 when
// the folder cannot hold one (read only, or not the user's to write and no file there yet):
// nobody can write anything there either, so the folder's own lock suffices.
int OpenLockFile(const std::string& Path) {
  auto Open = [&](int Flags) {
    if (const int Error = InjectedFileFault(TFileCall::Open, Path)) {
      errno = Error;
      return -1;
    }
    return ::open(Path.c_str(), Flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  };
  int Fd = Open(O_RDWR | O_CREAT);
  if (Fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // flock needs no write access: a lock file the user may only read still locks.
    Fd = Open(O_RDONLY);
    if (Fd < 0 && errno == ENOENT) return -1;
  }
  if (Fd < 0)
    throw EFileError("Cannot open the lock file \"" + Path + "\" safely: " + std::strerror(errno));
  struct stat Info {};
  if (::fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) {
    ::close(Fd);
    throw EFileError("Cannot open the lock file \"" + Path + "\" safely: it is not a plain file");
  }
  return Fd;
}

// True when Fd is still the file at Path: a lock file deleted (and perhaps made anew) after
// it was opened locks nothing that another Tavrolan would look at.
bool StillAtItsName(int Fd, const std::string& Path) {
  struct stat Held {
  }, Named{};
  return ::fstat(Fd, &Held) == 0 && ::lstat(Path.c_str(), &Named) == 0 &&
         Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino;
}

bool TryLock(int Fd) { return ::flock(Fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

TFolderLock::TFolderLock(const std::string& Folder, std::chrono::milliseconds Wait) {
  const std::string Path = (std::filesystem::path(Folder) / FileName).string();
  FFolderHandle = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFolderHandle < 0)
    throw EFileError("Cannot open the program folder \"" + Folder + "\": " + std::strerror(errno));
  const auto Deadline = std::chrono::steady_clock::now() + Wait;
  auto Pause = std::chrono::milliseconds(5);
  // Any failure to lock counts as "held by another": carrying on without the lock is what
  // loses changes.
  for (;;) {
    if (TryLock(FFolderHandle)) {
      try {
        FFileHandle = OpenLockFile(Path);
      } catch (...) {
        Release();
        throw;
      }
      if (FFileHandle < 0) return;
      if (TryLock(FFileHandle) && StillAtItsName(FFileHandle, Path)) return;
      // An older Tavrolan holds the file, or it was replaced meanwhile: let go of both and
      // try again, so that two waiting programs never hold one each.
      ::close(FFileHandle);
      FFileHandle = -1;
      ::flock(FFolderHandle, LOCK_UN);
    }
    if (std::chrono::steady_clock::now() >= Deadline) {
      Release();
      throw EFolderInUse(Folder);
    }
    std::this_thread::sleep_for(Pause);
    Pause = std::min(Pause * 2, std::chrono::milliseconds(100));
  }
}

void TFolderLock::Release() {
  if (FFileHandle >= 0) ::close(FFileHandle);
  if (FFolderHandle >= 0) ::close(FFolderHandle);
  FFileHandle = FFolderHandle = -1;
}

TFolderLock::~TFolderLock() { Release(); }
