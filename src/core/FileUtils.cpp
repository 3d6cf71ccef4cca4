#include "core/FileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFileError("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
  // A folder opens like a file here but reads as nothing; an empty result would
  // pass for an empty file.
  std::error_code ec;
  if (fs::is_directory(fileName, ec))
    throw EFileError("Cannot read file \"" + fileName + "\": it is a folder");
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw EFileError("Cannot read file \"" + fileName + "\"");
  return std::move(out).str();
}

void WriteFileAtomic(const std::string& fileName, std::string_view bytes) {
  const std::string temp = fileName + ".tmp-" + std::to_string(::getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw EFileError("Cannot create file \"" + fileName + "\": " + std::strerror(errno));
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(::fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    throw EFileError("Cannot write file \"" + fileName + "\": " + why);
  }
  if (std::rename(temp.c_str(), fileName.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    throw EFileError("Cannot replace file \"" + fileName + "\": " + why);
  }
}

std::string KeepAside(const std::string& fileName) {
  return KeepAside(fileName, fs::path(fileName).extension().string());
}

namespace {
std::string KeptName(const std::string& fileName, const std::string& ext, int n) {
  const fs::path p(fileName);
  return (p.parent_path() / p.stem()).string() + ".damaged-" + std::to_string(n) + ext;
}
}  // namespace

std::string FindKeptCopy(const std::string& fileName, const std::string& ext) {
  const std::string bytes = ReadFileBytes(fileName);
  for (int n = 1;; ++n) {
    std::string candidate = KeptName(fileName, ext, n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return {};
    if (fs::file_size(candidate, ec) == bytes.size() && !ec && ReadFileBytes(candidate) == bytes)
      return candidate;
  }
}

std::string KeepAside(const std::string& fileName, const std::string& ext) {
  for (int n = 1;; ++n) {
    std::string candidate = KeptName(fileName, ext, n);
    std::error_code ec;
    if (fs::exists(candidate, ec)) continue;
    fs::copy_file(fileName, candidate, ec);
    if (ec) throw EFileError("Cannot keep a copy of \"" + fileName + "\": " + ec.message());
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
