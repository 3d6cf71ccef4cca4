#include "core/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::function<bool(const std::string&)>& WriteFailureHook() {
  static std::function<bool(const std::string&)> Hook;
  return Hook;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Writes all bytes to Fd and syncs them; false with errno set when it cannot.
bool WriteAllAndSync(int fd, std::string_view bytes, const std::string& target) {
  size_t limit = bytes.size();
  const bool injected = WriteFailureHook() && WriteFailureHook()(target);
  if (injected) limit /= 2;
  size_t done = 0;
  while (done < limit) {
    const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (injected) {
    errno = ENOSPC;
    return false;
  }
  return ::fsync(fd) == 0;
}

// Fills the new file Path (open as Fd, which is closed) with the bytes; when
// it cannot, removes the file and returns the reason.
std::optional<std::string> FillNewFile(int fd, const std::string& path, std::string_view bytes,
                                       const std::string& target) {
  bool ok = WriteAllAndSync(fd, bytes, target);
  int why = errno;
  if (::close(fd) != 0 && ok) ok = false, why = errno;
  if (ok) return std::nullopt;
  std::remove(path.c_str());
  return std::string(std::strerror(why));
}

// A rename is only durable once the folder holding both names is synced. Some
// file systems cannot sync a folder; the file itself is whole either way.
void SyncFolderOf(const std::string& fileName) {
  fs::path folder = fs::path(fileName).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The id of the process that wrote a temporary file "<name>.xml.tmp-<id>"; 0
// for any other name.
pid_t TemporaryFileOwner(const std::string& name) {
  const size_t at = name.rfind(kTemporaryMark);
  if (at == std::string::npos || at < 4 || name.compare(at - 4, 4, ".xml") != 0) return 0;
  const std::string digits = name.substr(at + kTemporaryMark.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

}  // namespace

std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFileError("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
  // A folder opens like a file here but reads as nothing; an empty result would
  // pass for an empty file.
  std::error_code ec;
  if (fs::is_directory(fileName, ec))
    throw EFileError("Cannot read file \"" + fileName + "\": it is a folder");
  // Read straight into a string of the file's size: a stream buffer growing by
  // doubling would copy a large figure database several times over and leave the
  // heap at the size of its last step.
  std::string Bytes;
  std::error_code SizeError;
  const std::uintmax_t Expected = fs::file_size(fileName, SizeError);
  if (!SizeError) Bytes.resize(static_cast<size_t>(Expected));
  in.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  const bool Whole = in.gcount() == static_cast<std::streamsize>(Bytes.size());
  Bytes.resize(static_cast<size_t>(in.gcount()));
  // A file that grew meanwhile, or tells no size, reads on to its end.
  if (Whole) {
    std::array<char, 65536> Chunk;
    do {
      in.read(Chunk.data(), Chunk.size());
      Bytes.append(Chunk.data(), static_cast<size_t>(in.gcount()));
    } while (in);
  }
  if (in.bad()) throw EFileError("Cannot read file \"" + fileName + "\"");
  return Bytes;
}

void WriteFileAtomic(const std::string& fileName, std::string_view bytes) {
  const std::string temp = fileName + std::string(kTemporaryMark) + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw EFileError("Cannot create file \"" + fileName + "\": " + std::strerror(errno));
  if (const auto why = FillNewFile(fd, temp, bytes, fileName))
    throw EFileError("Cannot write file \"" + fileName + "\": " + *why);
  if (std::rename(temp.c_str(), fileName.c_str()) != 0) {
    const std::string message = std::strerror(errno);
    std::remove(temp.c_str());
    throw EFileError("Cannot replace file \"" + fileName + "\": " + message);
  }
  SyncFolderOf(fileName);
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const pid_t owner = TemporaryFileOwner(entry.path().filename().string());
    if (owner <= 0 || owner == ::getpid()) continue;
    // A process that still runs may be writing it this moment.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
  }
}

std::string KeepAside(const std::string& fileName) {
  return KeepAside(fileName, fs::path(fileName).extension().string());
}

std::string KeepAside(const std::string& fileName, const std::string& ext) {
  const std::string bytes = ReadFileBytes(fileName);
  const fs::path p(fileName);
  const std::string stem = (p.parent_path() / p.stem()).string();
  for (int n = 1;; ++n) {
    std::string candidate = stem + ".damaged-" + std::to_string(n) + ext;
    // O_EXCL: an existing copy is never written over, also when another
    // process takes the same name at the same moment.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0)
      throw EFileError("Cannot keep a copy of \"" + fileName + "\": " + std::strerror(errno));
    // A partial copy would pass for the kept file: it goes too.
    if (const auto why = FillNewFile(fd, candidate, bytes, candidate))
      throw EFileError("Cannot keep a copy of \"" + fileName + "\": " + *why);
    SyncFolderOf(candidate);
    return candidate;
  }
}

bool FileExists(const std::string& fileName) {
  std::error_code ec;
  return fs::is_regular_file(fileName, ec);
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path folder = ec ? fs::current_path() : exe.parent_path();
  std::string s = folder.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

void SetWriteFailureForTests(std::function<bool(const std::string& fileName)> fails) {
  WriteFailureHook() = std::move(fails);
}
