#pragma once
// File helpers shared by every part that reads or replaces a user's file.
#include <stdexcept>
#include <string>
#include <string_view>

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole file; raises EFileError naming the file when it cannot.
std::string ReadFileBytes(const std::string& fileName);

// Replaces the file's content so that a failed write never leaves it half
// written: the bytes go to a temporary file beside it, which is then renamed
// over the old one. Raises EFileError naming the file on any failure.
void WriteFileAtomic(const std::string& fileName, std::string_view bytes);

// Copies a file that the program could not read to a new name beside it
// ("<name>.damaged-<n><ext>", the first n not taken) so that nothing the
// program writes later can overwrite it. Returns the new path.
std::string KeepAside(const std::string& fileName);
// The same with the copy's extension replaced ("<name>.damaged-<n><extension>"), for
// files in folders that the program lists by extension, where the kept copy must not
// pass for a file of that kind.
std::string KeepAside(const std::string& fileName, const std::string& extension);
// The copy KeepAside(fileName, extension) made earlier that holds exactly what the file
// holds now; empty when there is none.
std::string FindKeptCopy(const std::string& fileName, const std::string& extension);

bool FileExists(const std::string& fileName);

// The folder of the running executable, with a trailing separator.
std::string ProgramFolder();
