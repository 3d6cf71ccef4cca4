#include "core/Installation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Escapes of every string value of a .desktop file (backslash and control characters).
std::string EscapeDesktopString(std::string_view Text) {
  std::string Out;
  for (char C : Text) {
    switch (C) {
      case '\\':
        Out += "\\\\";
        break;
      case '\n':
        Out += "\\n";
        break;
      case '\r':
        Out += "\\r";
        break;
      case '\t':
        Out += "\\t";
        break;
      default:
        Out += C;
    }
  }
  return Out;
}

// One argument of an Exec line: quoted, its reserved characters escaped, a percent sign
// doubled so that it is no field code; the string escapes come on top.
std::string ExecArgument(std::string_view Text) {
  std::string Quoted = "\"";
  for (char C : Text) {
    if (C == '"' || C == '`' || C == '$' || C == '\\') Quoted += '\\';
    Quoted += C;
    if (C == '%') Quoted += '%';
  }
  Quoted += '"';
  return EscapeDesktopString(Quoted);
}

std::string ErrorText(const std::error_code& Ec) { return Ec.message(); }

// Writes Bytes to Path through a new temporary file beside it (never through a link someone
// planted there), so that a failure leaves the old file (or none) and never half of a new
// one. Empty on success, else what went wrong.
std::string WriteWhole(const fs::path& Path, std::string_view Bytes, fs::perms Perms) {
  try {
    WriteFileAtomic(Path.string(), Bytes, static_cast<unsigned>(Perms));
    return {};
  } catch (const EFileError& Error) {
    return Error.what();
  }
}

// Copies the executable beside the target and renames it over the target: a copy of the
// program that is running from the target is replaced, not written into.
std::string CopyExecutable(const fs::path& From, const fs::path& To) {
  try {
    return WriteWhole(To, ReadFileBytes(From.string()),
                      fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec);
  } catch (const EFileError& Error) {
    return Error.what();
  }
}

// Leaves an empty marker file unless one is there; a symbolic link at its name is not
// followed. Empty on success, else the system's error text.
std::string CreateMarker(const fs::path& Marker) {
  const int Fd = ::open(Marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (Fd >= 0) {
    ::close(Fd);
    return {};
  }
  if (errno == EEXIST) {
    std::error_code Ec;
    if (fs::is_regular_file(fs::symlink_status(Marker, Ec))) return {};
    return "a link or a folder is in its place";
  }
  return std::strerror(errno);
}

// True when both name the same file, however their paths are written.
bool SameFile(const fs::path& A, const fs::path& B) {
  std::error_code Ec;
  return fs::exists(A, Ec) && fs::exists(B, Ec) && fs::equivalent(A, B, Ec) && !Ec;
}

constexpr fs::perms EntryPerms = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;

}  // namespace

bool IsInstalledFolder(const fs::path& Folder) {
  std::error_code Ec;
  return fs::is_regular_file(Folder / InstalledMarkerName, Ec);
}

fs::path DefaultInstallFolder(std::string_view HomeFolder) {
  if (HomeFolder.empty()) return {};
  return fs::path(HomeFolder) / "Tavrolan";
}

std::string DesktopEntryText(const fs::path& Executable, const fs::path& Icon) {
  std::string Text = "[Desktop Entry]\n";
  Text += "Type=Application\n";
  Text += "Version=1.0\n";
  Text += std::string("Name=") + ShortcutName + "\n";
  Text += "GenericName=HeroClix collection manager\n";
  Text += "Comment=Collection manager and army builder for HeroClix\n";
  Text += "Exec=" + ExecArgument(Executable.string()) + "\n";
  Text += "Path=" + EscapeDesktopString(Executable.parent_path().string()) + "\n";
  if (!Icon.empty()) Text += "Icon=" + EscapeDesktopString(Icon.string()) + "\n";
  Text += "Terminal=false\n";
  Text += "Categories=Game;BoardGame;\n";
  return Text;
}

TInstallResult Install(const TInstallRequest& Request) {
  TInstallResult Result;
  const fs::path& Destination = Request.Destination;
  std::error_code Ec;
  fs::create_directories(Destination, Ec);
  if (Ec || !fs::is_directory(Destination)) {
    Result.Errors.push_back("Unable to create " + Destination.string());
    return Result;
  }

  Result.Target = Destination / InstalledExecutableName;
  if (!SameFile(Result.Target, Request.RunningExecutable)) {
    const std::string Why = CopyExecutable(Request.RunningExecutable, Result.Target);
    if (!Why.empty()) {
      Result.Errors.push_back("Unable to create " + Result.Target.string() + "\r" + Why);
      return Result;
    }
    Result.Copied = true;
  }

  const fs::path Marker = Destination / InstalledMarkerName;
  if (const std::string Why = CreateMarker(Marker); !Why.empty()) {
    Result.Errors.push_back("Unable to create " + Marker.string() + "\r" + Why);
    return Result;
  }
  Result.Installed = true;

  // The icon is a nicety of the entries: without it they show the desktop's default icon.
  fs::path Icon;
  if (!Request.IconBytes.empty()) {
    Icon = Destination / InstalledIconName;
    if (!WriteWhole(Icon, Request.IconBytes,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read)
             .empty())
      Icon.clear();
  }

  if (Request.ApplicationsFolder.empty() ||
      (Request.DesktopShortcut && Request.DesktopFolder.empty())) {
    Result.Errors.push_back(NoShellFoldersText);
    return Result;
  }
  const std::string Entry = DesktopEntryText(Result.Target, Icon);
  const auto Shortcut = [&](const fs::path& Folder, const char* What) {
    const fs::path Path = Folder / DesktopEntryFileName;
    std::error_code FolderEc;
    fs::create_directories(Folder, FolderEc);
    // Desktops start only entries that may be executed.
    const std::string Why = FolderEc ? ErrorText(FolderEc) : WriteWhole(Path, Entry, EntryPerms);
    if (!Why.empty()) Result.Errors.push_back(std::string(What) + " " + Path.string() + "\r" + Why);
  };
  Shortcut(Request.ApplicationsFolder, "Unable to create startup shortcut");
  if (Request.DesktopShortcut) Shortcut(Request.DesktopFolder, "Unable to create desktop shortcut");
  return Result;
}
