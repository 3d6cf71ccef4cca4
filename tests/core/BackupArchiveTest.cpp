// The backup archive: a round trip byte for byte, the replaced files kept aside, and every
// archive that is damaged, foreign or points outside its folders refused with nothing
// changed.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/BackupArchive.h"
#include "core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The third field is the key the manifest counts files under, so both list folders add to one
// "lists" total. The last field is the extension a kept-aside file gets. Where it is empty the
// file keeps its own, as with hcconfig.replaced-1.xml.
const std::vector<TBackupArea> Areas = {
    {"HCInventories", true, "lists", ".bak"},
    {"Teams", true, "lists", ".bak"},
    {"hcconfig.xml", false, "settings", ""},
    {"hcpics", true, "pictures", ""},
};

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& Folder) {
  // Keys are relative paths with forward slashes in sorted order, so the snapshots of two
  // different folders compare with a plain ==. Empty folders leave no trace in it.
  std::map<std::string, std::string> Files;
  for (const auto& E : fs::recursive_directory_iterator(Folder))
    if (E.is_regular_file())
      Files[fs::relative(E.path(), Folder).generic_string()] = ReadFileBytes(E.path().string());
  return Files;
}

// A zip archive of the named entries, written here so that it can hold what ours never do.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& Entries, bool Tar = false) {
  std::string Bytes;
  // libarchive hands its output to the write callback piece by piece, and the callback appends it
  // to Bytes. The lambda captures nothing, because the library takes a plain function pointer;
  // Bytes reaches it as the client data.
  archive* A = archive_write_new();
  Tar ? archive_write_set_format_pax_restricted(A) : archive_write_set_format_zip(A);
  archive_write_open(
      A, &Bytes, nullptr,
      [](archive*, void* Data, const void* Buffer, size_t Length) -> la_ssize_t {
        static_cast<std::string*>(Data)->append(static_cast<const char*>(Buffer), Length);
        // Returning the full length tells libarchive that the whole piece was taken.
        return static_cast<la_ssize_t>(Length);
      },
      nullptr);
  for (const auto& [Name, Text] : Entries) {
    archive_entry* E = archive_entry_new();
    archive_entry_set_pathname(E, Name.c_str());
    // The size belongs to the header, so it has to be set before archive_write_header.
    archive_entry_set_size(E, static_cast<la_int64_t>(Text.size()));
    archive_entry_set_filetype(E, AE_IFREG);
    archive_entry_set_perm(E, 0644);
    archive_write_header(A, E);
    archive_write_data(A, Text.data(), Text.size());
    archive_entry_free(E);
  }
  // Closing writes the zip's central directory through the callback, so Bytes is a complete
  // archive only after this.
  archive_write_close(A);
  archive_write_free(A);
  return Bytes;
}

// Bytes that do not compress.
std::string Noise(size_t Size) {
  std::string Bytes(Size, '\0');
  // The fixed seed gives the same bytes on every run. The unsigned arithmetic wraps at 32 bits by
  // definition, and the byte comes from bits 16 to 23, as the low bits of such a generator repeat
  // after short periods.
  unsigned State = 12345;
  for (char& B : Bytes) {
    State = State * 1103515245u + 12345u;
    B = static_cast<char>(State >> 16);
  }
  return Bytes;
}

// It announces one file. The archives with an escaping name hold two beside it, yet the test
// expects the message about the path, not one about the number.
const std::pair<std::string, std::string> Manifest = {
    BackupManifestName, "<tavrolanbackup program=\"Tavrolan\" version=\"3.18\" files=\"1\"/>"};

// Each test gets two fresh temporary folders: FFrom holds the files to back up, FTo starts empty
// and receives the restore.
class BackupArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    for (fs::path* Dir : {&FFrom, &FTo}) {
      // mkdtemp overwrites the six X in place with a unique ending, so it needs a writable string,
      // and Pattern holds the real folder name only after the call.
      std::string Pattern = (fs::temp_directory_path() / "tavrolan-backup-XXXXXX").string();
      ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
      *Dir = Pattern;
    }
    Put(FFrom, "HCInventories/Main.xml", "<army notes=\"Caf\xE9\">\r\n</army>\r\n");
    Put(FFrom, "HCInventories/Spare Figures.xml", "<army/>");
    Put(FFrom, "Teams/Saturday Strike.xml", "<army pointlimit=\"300\"/>");
    Put(FFrom, "hcconfig.xml", "<config version=\"7\"/>");
    // The length is passed because the bytes contain zeros; without it the string would end after
    // the fourth byte.
    Put(FFrom, "hcpics/I001.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\xFF\xD9", 13));
    Put(FFrom, "hcpics/more/deep.png", Noise(200000));
    // Neither the figure database, nor what an unfinished save left, nor other folders.
    Put(FFrom, "hcfigdata.xml", "<heroclix/>");
    Put(FFrom, "HCInventories/Main.xml.tmp-99999", "half");
    Put(FFrom, "backups/old.zip", "zip");
  }
  void TearDown() override {
    fs::remove_all(FFrom);
    fs::remove_all(FTo);
  }
  static void Put(const fs::path& Dir, const std::string& Name, const std::string& Bytes) {
    // The parent folders are made first, so a test can name a file in a folder that does not exist
    // yet. An existing file is overwritten.
    fs::create_directories((Dir / Name).parent_path());
    WriteFileAtomic((Dir / Name).string(), Bytes);
  }
  // The restore is refused with a message saying Why, and the folder stays as it was.
  void ExpectRefused(const std::string& Archive, const std::string& Why) {
    // Reading and applying stand in the same try block, so either step may refuse. An exception of
    // another type is not caught and fails the test. The failure inside the block is not fatal, so
    // the folder is compared in any case.
    const auto Before = Snapshot(FTo);
    try {
      ApplyRestore(ReadBackup(Archive, "x.zip", FTo.string(), Areas), FTo.string());
      ADD_FAILURE() << "restored, expected: " << Why;
    } catch (const EBackupError& Error) {
      EXPECT_NE(std::string(Error.what()).find(Why), std::string::npos) << Error.what();
    }
    EXPECT_EQ(Snapshot(FTo), Before);
  }
  fs::path FFrom, FTo;
};

TEST_F(BackupArchive, RoundTripByteForByteAndReplacedFilesKeptAside) {
  TBackupManifest M;
  const std::string Archive = BuildBackup(FFrom.string(), Areas, "3.18", &M);
  // Three lists from two folders, one settings file and two pictures, one of them in a subfolder.
  // The other three files from SetUp are not counted.
  EXPECT_EQ(M.Files, 6);
  EXPECT_EQ(M.Counts.at("lists"), 3);
  EXPECT_EQ(M.Counts.at("settings"), 1);
  EXPECT_EQ(M.Counts.at("pictures"), 2);

  // What the restore should produce is the source folder without the three files that no backup
  // takes.
  auto Expected = Snapshot(FFrom);
  for (const char* Left : {"hcfigdata.xml", "HCInventories/Main.xml.tmp-99999", "backups/old.zip"})
    Expected.erase(Left);
  TRestorePlan Plan = ReadBackup(Archive, "x.zip", FTo.string(), Areas);
  EXPECT_EQ(Plan.Manifest.Version, "3.18");
  EXPECT_EQ(Plan.Manifest.Files, 6);
  EXPECT_EQ(Plan.Count(raNew), 6);
  // ApplyRestore returns the files it kept aside; with an empty target nothing is replaced, so the
  // result is empty.
  EXPECT_TRUE(ApplyRestore(Plan, FTo.string()).empty());
  EXPECT_EQ(Snapshot(FTo), Expected);

  // Again over a changed list and settings: those two are replaced, each kept aside first.
  Put(FTo, "HCInventories/Main.xml", "<army>mine</army>");
  Put(FTo, "hcconfig.xml", "<config version=\"7\">mine</config>");
  Put(FTo, "Teams/Newer.xml", "<army/>");
  Plan = ReadBackup(Archive, "x.zip", FTo.string(), Areas);
  // Two replaced and four unchanged make up the six files of the archive. Teams/Newer.xml is in no
  // archive entry and so counts as neither.
  EXPECT_EQ(Plan.Count(raReplace), 2);
  EXPECT_EQ(Plan.Count(raSame), 4);
  const std::vector<std::string> Kept = ApplyRestore(Plan, FTo.string());
  ASSERT_EQ(Kept.size(), 2u);
  EXPECT_EQ(ReadFileBytes((FTo / "HCInventories/Main.replaced-1.bak").string()),
            "<army>mine</army>");
  EXPECT_EQ(ReadFileBytes((FTo / "hcconfig.replaced-1.xml").string()),
            "<config version=\"7\">mine</config>");
  auto Now = Snapshot(FTo);
  EXPECT_EQ(Now.at("HCInventories/Main.xml"), Expected.at("HCInventories/Main.xml"));
  EXPECT_EQ(Now.at("hcconfig.xml"), Expected.at("hcconfig.xml"));
  EXPECT_EQ(Now.count("Teams/Newer.xml"), 1u);  // a restore removes nothing
}

TEST_F(BackupArchive, DamagedForeignAndEscapingArchivesAreRefused) {
  // One file of the user's own gives the unchanged-folder check something to lose.
  Put(FTo, "HCInventories/Main.xml", "<army>mine</army>");
  const std::string Good = BuildBackup(FFrom.string(), Areas, "3.18");
  std::string Flipped = Good;
  // A byte inside the stored data of the large picture (noise, which no compression
  // shrinks): its checksum no longer matches.
  const size_t At = Good.find("hcpics/more/deep.png") + 100000;
  // The first match of the name is in the entry's own header, and 100000 bytes on lies about the
  // middle of its 200000 bytes. XOR with a nonzero value is sure to change the byte.
  Flipped[At] = static_cast<char>(Flipped[At] ^ 0x55);
  ExpectRefused(Flipped, "damaged");
  // A zip keeps its directory at the end, so half the archive has lost it.
  ExpectRefused(Good.substr(0, Good.size() / 2), "refused");
  ExpectRefused("", "not a zip archive");
  ExpectRefused("PK\x03\x04 but nothing else", "refused");
  ExpectRefused(Zip({{"HCInventories/Main.xml", "<army/>"}}), "no Tavrolan manifest");
  // The content is acceptable and the manifest is present; only the container is a tar.
  ExpectRefused(Zip({Manifest, {"HCInventories/Main.xml", "<army/>"}}, true), "not a zip");
  ExpectRefused(Zip({{BackupManifestName, "<other/>"}, {"hcconfig.xml", "x"}}),
                "not a Tavrolan backup");
  ExpectRefused(Zip({Manifest, {"notes.txt", "x"}}), "not one of Tavrolan's files");
  for (const char* Escaping :
       {"../evil.xml", "/etc/evil.xml", "HCInventories/../../evil.xml", "Teams/./x.xml",
        "HCInventories//x.xml", "C:/evil.xml", "HCInventories\\..\\..\\evil.xml"})
    ExpectRefused(Zip({Manifest, {"HCInventories/Main.xml", "<army/>"}, {Escaping, "x"}}),
                  "points outside its folder");
  // "../evil.xml" would land beside the target folder, where the snapshot of FTo does not look.
  EXPECT_FALSE(fs::exists(FTo.parent_path() / "evil.xml"));
}

}  // namespace
