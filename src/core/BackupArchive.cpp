/*
 * Packs the player's files into a zip held in memory, and turns such a zip back into files in two
 * steps. BuildBackup lists the files of the areas, feeds their bytes to TZipWriter and adds the
 * manifest last; WriteBackup puts the result on disk. ReadBackup checks every entry against the
 * same kind of area list and compares it with the program folder, but writes nothing: its result
 * is a plan. DescribeRestore shows that plan and ApplyRestore carries it out, so a refusal by
 * ReadBackup comes before the first write. Problems with the archive raise EBackupError, problems
 * with files EFileError.
 */
#include "core/BackupArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "core/FileUtils.h"
#include "core/XmlDom.h"

namespace fs = std::filesystem;

namespace {

// No backup of lists, settings and pictures comes near this; an archive whose entries
// would unpack to more is refused before it fills memory.
constexpr std::uint64_t MaxUnpackedBytes = 4ull << 30;

// archive_free serves reading and writing handles alike, so one pointer type covers both and every
// throw releases the handle.
struct TArchiveDeleter {
  void operator()(archive* A) const { archive_free(A); }
};
using TArchivePtr = std::unique_ptr<archive, TArchiveDeleter>;
// For entries the writer creates itself. The entry that archive_read_next_header hands out belongs
// to the archive and must not be wrapped in this.
struct TEntryDeleter {
  void operator()(archive_entry* E) const { archive_entry_free(E); }
};
using TEntryPtr = std::unique_ptr<archive_entry, TEntryDeleter>;

// libarchive returns null when it has recorded no error, and a std::string must not be built from
// null.
std::string ArchiveError(archive* A) {
  const char* Text = archive_error_string(A);
  return Text ? Text : "unknown error";
}

std::string UtcNow() {
  const std::time_t Now = std::time(nullptr);
  std::tm Parts{};
  gmtime_r(&Now, &Parts);
  char Buffer[32];
  std::strftime(Buffer, sizeof Buffer, "%Y-%m-%d %H:%M:%S", &Parts);
  return Buffer;
}

// Matches anywhere in the file name, so "Main.xml.tmp-12" is left out of the backup.
bool IsTemporary(const std::string& Name) { return Name.find(".tmp-") != std::string::npos; }

// The files of the areas, as (entry name, area) in a stable order.
std::vector<std::pair<std::string, const TBackupArea*>> Collect(
    const fs::path& Folder, const std::vector<TBackupArea>& Areas) {
  // The pointers lead into the caller's Areas, which must outlive the result and not be resized
  // meanwhile.
  std::vector<std::pair<std::string, const TBackupArea*>> Files;
  for (const TBackupArea& Area : Areas) {
    const fs::path Root = Folder / Area.Path;
    std::error_code Ec;
    if (!Area.IsFolder) {
      if (fs::is_regular_file(Root, Ec)) Files.emplace_back(Area.Path, &Area);
      continue;
    }
    // An area that does not exist yet simply adds no files.
    if (!fs::is_directory(Root, Ec)) continue;
    std::vector<std::string> Names;
    for (auto It = fs::recursive_directory_iterator(Root, Ec); !Ec && It != fs::end(It);
         It.increment(Ec)) {
      // is_regular_file follows links, so a link to a file needs the second test to be left out.
      if (!It->is_regular_file(Ec) || It->is_symlink(Ec)) continue;
      const std::string Name = It->path().filename().string();
      if (IsTemporary(Name)) continue;
      // generic_string puts "/" between the parts on every platform; AreaOf compares names in that
      // form. The file "sub/Main.xml" below the area "HCInventories" becomes
      // "HCInventories/sub/Main.xml".
      Names.push_back(Area.Path + "/" + fs::relative(It->path(), Root).generic_string());
    }
    // A failed step of the walk ends the loop with Ec set. Raising here prevents a backup that
    // silently lacks the rest of the folder.
    if (Ec) throw EFileError("Cannot read the folder \"" + Root.string() + "\": " + Ec.message());
    // A directory walk has no defined order. Names are sorted within their area, while the areas
    // keep the order of the list.
    std::sort(Names.begin(), Names.end());
    for (std::string& Name : Names) Files.emplace_back(std::move(Name), &Area);
  }
  return Files;
}

std::string ManifestText(const TBackupManifest& M) {
  std::string Text = "<tavrolanbackup program=\"" + M.Program + "\" version=\"" + M.Version +
                     "\" date=\"" + M.Date + "\" files=\"" + std::to_string(M.Files) + "\"";
  // A kind becomes an attribute name, so it must be one that XML accepts: three files of the kind
  // "lists" give lists="3".
  for (const auto& [Kind, Count] : M.Counts)
    Text += " " + Kind + "=\"" + std::to_string(Count) + "\"";
  return Text + "/>\r\n";
}

// Collects the zip in FBytes through a callback that holds the address of that member, so a writer
// must stay where it was constructed. Use is Add for each file, then Finish once.
class TZipWriter {
 public:
  TZipWriter() : FArchive(archive_write_new()) {
    if (!FArchive || archive_write_set_format_zip(FArchive.get()) != ARCHIVE_OK ||
        archive_write_open(FArchive.get(), &FBytes, nullptr, &TZipWriter::Write, nullptr) !=
            ARCHIVE_OK)
      throw EBackupError("Cannot start an archive: " + ArchiveError(FArchive.get()));
  }
  void Add(const std::string& Name, const std::string& Bytes, std::time_t Time) {
    TEntryPtr Entry(archive_entry_new());
    archive_entry_set_pathname(Entry.get(), Name.c_str());
    // The size has to be known before the header is written. Add compares the count of bytes taken
    // with it, so a short write is an error too.
    archive_entry_set_size(Entry.get(), static_cast<la_int64_t>(Bytes.size()));
    archive_entry_set_filetype(Entry.get(), AE_IFREG);
    archive_entry_set_perm(Entry.get(), 0644);
    archive_entry_set_mtime(Entry.get(), Time, 0);
    if (archive_write_header(FArchive.get(), Entry.get()) != ARCHIVE_OK ||
        (!Bytes.empty() && archive_write_data(FArchive.get(), Bytes.data(), Bytes.size()) !=
                               static_cast<la_ssize_t>(Bytes.size())))
      throw EBackupError("Cannot add \"" + Name +
                         "\" to the archive: " + ArchiveError(FArchive.get()));
  }
  std::string Finish() {
    // Closing writes the zip's central directory and whatever is still buffered; before that
    // FBytes is not a complete archive.
    if (archive_write_close(FArchive.get()) != ARCHIVE_OK)
      throw EBackupError("Cannot finish the archive: " + ArchiveError(FArchive.get()));
    return std::move(FBytes);
  }

 private:
  static la_ssize_t Write(archive*, void* Data, const void* Buffer, size_t Length) {
    static_cast<std::string*>(Data)->append(static_cast<const char*>(Buffer), Length);
    // Reporting the full length tells libarchive that the whole block was taken.
    return static_cast<la_ssize_t>(Length);
  }
  // Declared before FArchive so that it is destroyed after it: freeing an archive that was not
  // closed, as after a throw, may still write through the callback.
  std::string FBytes;
  TArchivePtr FArchive;
};

// An entry name that stays inside the program folder: relative, no empty, "." or ".."
// parts, no backslash (a separator elsewhere) and no drive letter.
bool IsSafeName(const std::string& Name) {
  if (Name.empty() || Name.front() == '/' || Name.find('\\') != std::string::npos ||
      Name.find('\0') != std::string::npos)
    return false;
  if (Name.size() >= 2 && Name[1] == ':') return false;
  size_t Start = 0;
  // The "<=" gives a trailing slash its empty last part: for "a/" the second round starts at 2,
  // the size, finds an empty part and refuses the name. For "a/b" Start ends at 4, past the size
  // of 3.
  while (Start <= Name.size()) {
    size_t End = Name.find('/', Start);
    if (End == std::string::npos) End = Name.size();
    const std::string Part = Name.substr(Start, End - Start);
    if (Part.empty() || Part == "." || Part == "..") return false;
    Start = End + 1;
  }
  return true;
}

// Finds the first area that covers the name, or null. A folder area needs its path, a slash and at
// least one more character, so "HCInventoriesOld/x" does not match "HCInventories".
const TBackupArea* AreaOf(const std::string& Name, const std::vector<TBackupArea>& Areas) {
  for (const TBackupArea& Area : Areas) {
    if (!Area.IsFolder && Name == Area.Path) return &Area;
    if (Area.IsFolder && Name.size() > Area.Path.size() + 1 &&
        Name.compare(0, Area.Path.size() + 1, Area.Path + "/") == 0)
      return &Area;
  }
  return nullptr;
}

TBackupManifest ParseManifest(const std::string& Bytes, const std::string& ArchiveName) {
  TBackupManifest M;
  try {
    const std::unique_ptr<TXmlElement> Root = XmlParse(Bytes);
    if (Root && Root->Name() == "tavrolanbackup") {
      M.Program = Root->GetAttribute("program");
      M.Version = Root->GetAttribute("version");
      M.Date = Root->GetAttribute("date");
      M.Files = std::atoi(Root->GetAttribute("files").c_str());
      for (const char* Kind : {"lists", "settings", "pictures"})
        if (!Root->GetAttribute(Kind).empty())
          M.Counts[Kind] = std::atoi(Root->GetAttribute(Kind).c_str());
    }
  } catch (const std::exception&) {
  }
  // Text that does not parse, another root element and another program all end here, because
  // Program is then empty or different. The version, date and counts are taken as they come; a
  // number that cannot be read becomes 0.
  if (M.Program != "Tavrolan")
    throw EBackupError("\"" + ArchiveName +
                       "\" is not a Tavrolan backup: its manifest is unreadable");
  return M;
}

}  // namespace

std::string BuildBackup(const std::string& ProgramFolder, const std::vector<TBackupArea>& Areas,
                        const std::string& Version, TBackupManifest* Manifest) {
  const auto Files = Collect(fs::path(ProgramFolder), Areas);
  TBackupManifest M;
  M.Program = "Tavrolan";
  M.Version = Version;
  M.Date = UtcNow();
  // Every kind gets its count, so that one without files appears as 0. emplace leaves the entry
  // alone when two areas share a kind.
  for (const TBackupArea& Area : Areas) M.Counts.emplace(Area.Kind, 0);
  TZipWriter Zip;
  // Entries carry the time of the backup, not the files' own times.
  const std::time_t Now = std::time(nullptr);
  for (const auto& [Name, Area] : Files) {
    Zip.Add(Name, ReadFileBytes((fs::path(ProgramFolder) / Name).string()), Now);
    ++M.Counts[Area->Kind];
    ++M.Files;
  }
  // Last, because its counts are complete only now. The manifest does not count itself: four files
  // give files="4" in an archive of five entries.
  Zip.Add(BackupManifestName, ManifestText(M), Now);
  if (Manifest) *Manifest = M;
  return Zip.Finish();
}

TBackupManifest WriteBackup(const std::string& ProgramFolder, const std::vector<TBackupArea>& Areas,
                            const std::string& ArchiveFile, const std::string& Version) {
  TBackupManifest M;
  // The archive is complete in memory before ArchiveFile is touched, so a file that cannot be read
  // leaves an earlier archive as it was.
  const std::string Bytes = BuildBackup(ProgramFolder, Areas, Version, &M);
  WriteFileAtomic(ArchiveFile, Bytes);
  return M;
}

int TRestorePlan::Count(TRestoreAction Action) const {
  return static_cast<int>(std::count_if(
      Entries.begin(), Entries.end(), [&](const TRestoreEntry& E) { return E.Action == Action; }));
}

TRestorePlan ReadBackup(const std::string& ArchiveBytes, const std::string& ArchiveName,
                        const std::string& ProgramFolder, const std::vector<TBackupArea>& Areas) {
  const auto Refuse = [&](const std::string& Why) {
    return EBackupError("The archive \"" + ArchiveName + "\" is refused: " + Why);
  };
  TArchivePtr Archive(archive_read_new());
  if (!Archive) throw Refuse("no memory");
  // Only the zip reader is switched on, so other archive formats are not recognised. The archive
  // reads from ArchiveBytes in place.
  archive_read_support_format_zip(Archive.get());
  if (archive_read_open_memory(Archive.get(), ArchiveBytes.data(), ArchiveBytes.size()) !=
      ARCHIVE_OK)
    throw Refuse("it is not a zip archive (" + ArchiveError(Archive.get()) + ")");
  TRestorePlan Plan;
  std::string ManifestBytes;
  bool HasManifest = false;
  std::uint64_t Unpacked = 0;
  for (;;) {
    archive_entry* Entry = nullptr;
    const int Status = archive_read_next_header(Archive.get(), &Entry);
    if (Status == ARCHIVE_EOF) break;
    // Strict on purpose: even a header that libarchive reads with a mere warning refuses the
    // archive.
    if (Status != ARCHIVE_OK) throw Refuse("it is damaged (" + ArchiveError(Archive.get()) + ")");
    const char* Path = archive_entry_pathname(Entry);
    std::string Name = Path ? Path : "";
    const bool Folder = archive_entry_filetype(Entry) == AE_IFDIR;
    // Zip marks a folder by a trailing slash, which IsSafeName would refuse as an empty last part.
    if (Folder && !Name.empty() && Name.back() == '/') Name.pop_back();
    if (!IsSafeName(Name)) throw Refuse("the entry \"" + Name + "\" points outside its folder");
    // Folder entries are checked but not planned; ApplyRestore creates the folders its files need.
    if (Folder) continue;
    if (archive_entry_filetype(Entry) != AE_IFREG)
      throw Refuse("the entry \"" + Name + "\" is not a plain file");
    const TBackupArea* Area = AreaOf(Name, Areas);
    if (!Area && Name != BackupManifestName)
      throw Refuse("the entry \"" + Name + "\" is not one of Tavrolan's files");
    std::string Bytes;
    char Buffer[65536];
    for (;;) {
      const la_ssize_t N = archive_read_data(Archive.get(), Buffer, sizeof Buffer);
      if (N == 0) break;
      if (N < 0)
        throw Refuse("it is damaged at \"" + Name + "\" (" + ArchiveError(Archive.get()) + ")");
      // Counts the bytes that really come out, over all entries together, instead of relying on
      // sizes the archive states.
      Unpacked += static_cast<std::uint64_t>(N);
      if (Unpacked > MaxUnpackedBytes) throw Refuse("it unpacks to more than 4 GB");
      Bytes.append(Buffer, static_cast<size_t>(N));
    }
    // After the check above, no area means that this is the manifest.
    if (!Area) {
      ManifestBytes = std::move(Bytes);
      HasManifest = true;
      continue;
    }
    // raNew is provisional until the comparison with the disk below.
    Plan.Entries.push_back({std::move(Name), std::move(Bytes), raNew, Area->AsideExtension});
  }
  // Checked after the loop because the manifest may stand anywhere; BuildBackup puts it last.
  if (!HasManifest) throw Refuse("it holds no Tavrolan manifest");
  Plan.Manifest = ParseManifest(ManifestBytes, ArchiveName);
  for (TRestoreEntry& E : Plan.Entries) {
    const fs::path Target = fs::path(ProgramFolder) / E.Name;
    std::error_code Ec;
    // symlink_status does not follow a link, so a link at the target is refused instead of being
    // read as the file behind it. A status that cannot be found out is not "regular" and is
    // refused as well.
    const fs::file_status Status = fs::symlink_status(Target, Ec);
    if (Status.type() == fs::file_type::not_found) continue;
    if (Status.type() != fs::file_type::regular)
      throw Refuse("\"" + Target.string() + "\" is in the way and is not a plain file");
    E.Action = ReadFileBytes(Target.string()) == E.Bytes ? raSame : raReplace;
  }
  return Plan;
}

// Uses the entry names as they stand, so the plan must come from ReadBackup, which checked them,
// and for the same folder.
std::vector<std::string> ApplyRestore(const TRestorePlan& Plan, const std::string& ProgramFolder) {
  std::vector<std::string> Kept;
  for (const TRestoreEntry& E : Plan.Entries) {
    // Decided by the plan alone; the file on disk is not looked at again.
    if (E.Action == raSame) continue;
    const fs::path Target = fs::path(ProgramFolder) / E.Name;
    std::error_code Ec;
    fs::create_directories(Target.parent_path(), Ec);
    if (Ec)
      throw EFileError("Cannot create the folder \"" + Target.parent_path().string() +
                       "\": " + Ec.message());
    // A file that came after the plan was made is kept too.
    if (fs::exists(Target, Ec)) {
      // The file has come to equal the entry since the plan was made, so it needs neither a copy
      // nor a write.
      if (ReadFileBytes(Target.string()) == E.Bytes) continue;
      // The copy comes before the write below, so the old content survives even if that write
      // fails.
      Kept.push_back(E.AsideExtension.empty()
                         ? KeepCopyAside(Target.string(), ReadFileBytes(Target.string()),
                                         "replaced", Target.extension().string())
                         : KeepCopyAside(Target.string(), ReadFileBytes(Target.string()),
                                         "replaced", E.AsideExtension));
    }
    WriteFileAtomic(Target.string(), E.Bytes);
  }
  return Kept;
}

std::vector<std::string> DescribeRestore(const TRestorePlan& Plan) {
  std::vector<std::string> Lines;
  // The words are padded to eight characters so that the names line up.
  for (const TRestoreEntry& E : Plan.Entries)
    Lines.push_back((E.Action == raNew       ? "add     "
                     : E.Action == raReplace ? "replace "
                                             : "same    ") +
                    E.Name);
  return Lines;
}
