#pragma once
// File helpers shared by every part that reads or replaces a user's file.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole file; raises EFileError naming the file when it cannot.
std::string ReadFileBytes(const std::string& FileName);

// Replaces the file's content so that a failed write never leaves it half
// written: the bytes go to a temporary file beside it ("<name>.tmp-<process
// id>"), which is synced, renamed over the old one, and the folder synced, so
// that the new content survives a power cut. Raises EFileError naming the file
// on any failure; the temporary file is gone then.
void WriteFileAtomic(const std::string& FileName, std::string_view Bytes);

// Removes the temporary files that WriteFileAtomic left in Folder when its
// process was killed between writing and renaming: "<name>.xml.tmp-<id>"
// whose process no longer runs. Never raises.
void RemoveStaleTemporaryFiles(const std::string& Folder);

// Copies a file that the program could not read to a new name beside it
// ("<name>.damaged-<n><ext>", the first n not taken) so that nothing the
// program writes later can overwrite it. Returns the new path. When the copy
// cannot be written whole, nothing of it is left and EFileError is raised.
std::string KeepAside(const std::string& FileName);
// The same with the copy's extension replaced ("<name>.damaged-<n><extension>"), for
// files in folders that the program lists by extension, where the kept copy must not
// pass for a file of that kind.
std::string KeepAside(const std::string& FileName, const std::string& Extension);
// The same under another mark ("<name>.<mark>-<n><extension>"), for a file kept for another
// reason than damage (a file a restore replaces is kept as "<name>.replaced-<n><extension>").
std::string KeepAsideAs(const std::string& FileName, const std::string& Mark,
                        const std::string& Extension);

bool FileExists(const std::string& FileName);

// The folder of the running executable, with a trailing separator.
std::string ProgramFolder();

// For tests of failed writes where no small file system can be mounted: while
// a hook is set, every write of WriteFileAtomic and KeepAside to a file for
// which it answers true stops half way as on a full disk (ENOSPC). An empty
// hook ends it.
void SetWriteFailureForTests(std::function<bool(const std::string& FileName)> Fails);
