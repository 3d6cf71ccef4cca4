#pragma once
// File helpers shared by every part that reads or replaces a user's file.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that is there, or may be, but could not be read: an input/output error, a
// permission, no file handle left. Unlike a damaged file it says nothing about the file's
// content, so nothing may be written in its place.
class EFileReadError : public EFileError {
 public:
  using EFileError::EFileError;
};

// Reads the whole file; raises EFileReadError naming the file when it cannot.
std::string ReadFileBytes(const std::string& FileName);

// True when FileName is a file, false when nothing is there at all. Any other answer of the
// system (an input/output error, a permission, a folder in its place) raises EFileReadError
// naming the file: a file that cannot be looked at is not a new file.
bool FileIsPresent(const std::string& FileName);

// Replaces the file's content so that a failed write never leaves it half
// written: the bytes go to a new temporary file beside it (a short name of its
// own, created exclusively and never through a symbolic link), which is synced,
// renamed over the old one, and the folder synced, so that the new content
// survives a power cut. The file keeps its permissions; a new one gets Mode
// (default 0666 less the process's umask). Raises EFileError naming the file on
// any failure; the temporary file is gone then.
void WriteFileAtomic(const std::string& FileName, std::string_view Bytes,
                     std::optional<unsigned> Mode = std::nullopt);

// Removes the temporary files that WriteFileAtomic left in Folder when its
// process was killed between writing and renaming, whose process no longer
// runs. Never raises.
void RemoveStaleTemporaryFiles(const std::string& Folder);

// Copies a file that the program could not read to a new name beside it
// ("<name>.damaged-<n><ext>", the first n not taken) so that nothing the
// program writes later can overwrite it. Returns the new path. A copy with the
// same bytes kept before is used again rather than made twice. The copy is
// written whole under its final name or not at all; EFileError when it cannot be.
std::string KeepAside(const std::string& FileName);
// The same with the copy's extension replaced ("<name>.damaged-<n><extension>"), for
// files in folders that the program lists by extension, where the kept copy must not
// pass for a file of that kind.
std::string KeepAside(const std::string& FileName, const std::string& Extension);
// Keeps Bytes beside FileName as "<name>.<Tag>-<n><Extension>" in the same way, for a
// state of a file that the program is about to replace on purpose.
std::string KeepCopyAside(const std::string& FileName, std::string_view Bytes,
                          const std::string& Tag, const std::string& Extension);

// True when FileName is a file; false for anything else, an error included.
bool FileExists(const std::string& FileName);

// The program folder, with a trailing separator: the folder of the running executable, or,
// when that is a system location, the player's own (see core/ProgramLocation.h).
std::string ProgramFolder();

// For tests of failed writes where no small file system can be mounted: while
// a hook is set, every write of WriteFileAtomic and KeepAside to a file for
// which it answers true stops half way as on a full disk (ENOSPC). An empty
// hook ends it.
void SetWriteFailureForTests(std::function<bool(const std::string& FileName)> Fails);

// For tests of failed reads: while a hook is set, each look at a file (Stat), opening of a
// file (Open) and read from it (Read) first asks the hook, and fails with the error
// number it answers (0: no failure). An empty hook ends it.
enum class TFileCall { Stat, Open, Read };
void SetFileFaultForTests(std::function<int(TFileCall Call, const std::string& FileName)> Fault);
// The error the hook answers for this call, 0 when there is none; for the other users of
// the seam (the folder lock).
int InjectedFileFault(TFileCall Call, const std::string& FileName);
