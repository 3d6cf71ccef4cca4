#pragma once
// One zip archive of the player's files (lists, settings, pictures) with a small manifest,
// and the restore of such an archive into a program folder. The archive is read whole and
// checked before anything is written: a damaged archive, one of another program, or one
// with an entry that would land outside the backed-up areas (an absolute path, "..") is
// refused and changes nothing. A file the restore replaces is kept aside first.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class EBackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A part of the program folder that the archive holds: a folder (every regular file in it
// and below it) or one file. Paths are relative, with "/" between their parts.
struct TBackupArea {
  std::string Path;
  bool IsFolder = true;
  // The manifest counts the files under this word ("lists", "settings", "pictures").
  std::string Kind;
  // The extension a replaced file is kept aside with; empty keeps its own. Folders the
  // program lists by extension take one that does not pass for a file of theirs.
  std::string AsideExtension;
};

struct TBackupManifest {
  std::string Program;  // "Tavrolan"
  std::string Version;  // of the program that wrote it
  std::string Date;     // "YYYY-MM-DD HH:MM:SS", UTC
  int Files = 0;
  std::map<std::string, int> Counts;  // by area kind
};

// The name of the manifest inside the archive.
inline constexpr char BackupManifestName[] = "tavrolan-backup.xml";

// The archive's bytes: every file of the areas that exist (temporary files of unfinished
// saves left out), and the manifest. Raises EFileError for a file that cannot be read.
std::string BuildBackup(const std::string& ProgramFolder, const std::vector<TBackupArea>& Areas,
                        const std::string& Version, TBackupManifest* Manifest = nullptr);
// BuildBackup written to ArchiveFile whole or not at all.
TBackupManifest WriteBackup(const std::string& ProgramFolder, const std::vector<TBackupArea>& Areas,
                            const std::string& ArchiveFile, const std::string& Version);

enum TRestoreAction { raNew, raReplace, raSame };

struct TRestoreEntry {
  std::string Name;  // the entry's path, relative to the program folder
  std::string Bytes;
  TRestoreAction Action = raNew;
  std::string AsideExtension;
};

struct TRestorePlan {
  TBackupManifest Manifest;
  std::vector<TRestoreEntry> Entries;  // in the archive's order
  int Count(TRestoreAction Action) const;
};

// Reads and checks the archive and compares it with the program folder. Raises
// EBackupError, saying why and naming ArchiveName, for an archive that is damaged, is not a
// zip archive of ours, or holds an entry that is no regular file inside the areas.
TRestorePlan ReadBackup(const std::string& ArchiveBytes, const std::string& ArchiveName,
                        const std::string& ProgramFolder, const std::vector<TBackupArea>& Areas);

// Writes the plan's new and changed files into the program folder, each replaced file kept
// aside first ("<name>.replaced-<n><ext>"). Returns the kept copies. A failure raises
// EFileError; what was written before it stays, and every file it replaced is kept aside.
std::vector<std::string> ApplyRestore(const TRestorePlan& Plan, const std::string& ProgramFolder);

// One line per entry ("replace HCInventories/Main.xml"), for the player to read first.
std::vector<std::string> DescribeRestore(const TRestorePlan& Plan);
