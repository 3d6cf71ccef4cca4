#pragma once
// One Tavrolan at a time on a program folder: the program holds this lock for
// its whole run and the command-line tool for each command, so that two of
// them never read a list, change it and write it back over each other's
// change. It is an advisory lock (flock) on the program folder itself, which
// nobody can delete from under its holder, and on the file "tavrolan.lock" in
// it, which older versions lock; the system frees both when the holder ends in
// any way.
#include <chrono>
#include <stdexcept>
#include <string>

// Raised when another Tavrolan kept the folder for the whole wait, or the lock
// could not be taken at all.
class EFolderInUse : public std::runtime_error {
 public:
  explicit EFolderInUse(const std::string& Folder)
      : std::runtime_error("The program folder \"" + Folder + "\" is in use by another Tavrolan") {}
};

class TFolderLock {
 public:
  // Takes the lock of Folder, waiting at most Wait while another Tavrolan
  // holds it; raises EFolderInUse after that. Raises EFileError naming the
  // folder when it cannot be opened, and naming the lock file when that cannot
  // be opened safely (a symbolic link, a file the user may not open). In a
  // folder where no lock file can be made (read only) the folder's own lock
  // suffices.
  TFolderLock(const std::string& Folder, std::chrono::milliseconds Wait);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  static constexpr const char* FileName = "tavrolan.lock";

 private:
  void Release();
  int FFolderHandle = -1;
  int FFileHandle = -1;
};
