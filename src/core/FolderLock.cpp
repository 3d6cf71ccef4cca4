#include "core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/FileUtils.h"

TFolderLock::TFolderLock(const std::string& Folder, std::chrono::milliseconds Wait) {
  const std::string Path = (std::filesystem::path(Folder) / FileName).string();
  FHandle = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A folder the user may only read can still be read by one Tavrolan at a
  // time; where not even a lock file can be made, nobody can write anything
  // either, so no change can be lost.
  if (FHandle < 0 && (errno == EACCES || errno == EROFS)) {
    FHandle = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (FHandle < 0 && (errno == ENOENT || errno == EACCES)) return;
  }
  if (FHandle < 0)
    throw EFileError("Cannot open the lock file \"" + Path + "\": " + std::strerror(errno));
  const auto Deadline = std::chrono::steady_clock::now() + Wait;
  auto Pause = std::chrono::milliseconds(5);
  for (;;) {
    if (::flock(FHandle, LOCK_EX | LOCK_NB) == 0) return;
    const int Why = errno;
    if (Why != EWOULDBLOCK && Why != EINTR) {
      ::close(FHandle);
      throw EFileError("Cannot lock the program folder \"" + Folder + "\": " + std::strerror(Why));
    }
    if (std::chrono::steady_clock::now() >= Deadline) {
      ::close(FHandle);
      throw EFolderInUse();
    }
    std::this_thread::sleep_for(Pause);
    Pause = std::min(Pause * 2, std::chrono::milliseconds(100));
  }
}

TFolderLock::~TFolderLock() {
  if (FHandle >= 0) ::close(FHandle);
}
