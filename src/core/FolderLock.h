#pragma once
// One Tavrolan at a time on a program folder: the program holds this lock for
// its whole run and the command-line tool for each command, so that two of
// them never read a list, change it and write it back over each other's
// change. The lock is an advisory lock (flock) on the file "tavrolan.lock" in
// the folder; the system frees it when its holder ends in any way.
#include <chrono>
#include <stdexcept>
#include <string>

// Raised when another Tavrolan kept the folder for the whole wait.
class EFolderInUse : public std::runtime_error {
 public:
  EFolderInUse() : std::runtime_error("The program folder is in use by another Tavrolan") {}
};

class TFolderLock {
 public:
  // Takes the lock of Folder, waiting at most Wait while another Tavrolan
  // holds it; raises EFolderInUse after that, or EFileError when the lock
  // file cannot be opened. A folder where no lock file can be made (read
  // only) is not locked.
  TFolderLock(const std::string& Folder, std::chrono::milliseconds Wait);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  static constexpr const char* FileName = "tavrolan.lock";

 private:
  int FHandle = -1;
};
