#pragma once
// The program's start-up as far as the tool needs it: the game object built on
// the program folder, the master list and the current inventory loaded, the
// settings open with the statistics mode at best click, and no window. Paths
// the user typed keep the meaning they had in the shell, although the tool
// works inside the program folder.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class IGame;
class IConfig;
class IUserPrompts;
class TFolderLock;

class TToolSession {
 public:
  // Folder is the --folder value; empty means the program's folder (ProgramFolder()).
  // The program folder is locked for the session's whole life, waiting at
  // most LockWait for another Tavrolan that holds it.
  TToolSession(const std::string& Folder, std::chrono::milliseconds LockWait);
  ~TToolSession();
  TToolSession(const TToolSession&) = delete;
  TToolSession& operator=(const TToolSession&) = delete;

  IGame& Game() const;
  IConfig& Config() const;

  // The program folder, with a trailing separator.
  std::string ProgramFolder() const;

  // A path typed on the command line, resolved against the folder the tool
  // was started in.
  std::filesystem::path UserPath(const std::string& Path) const;

  // Writes a generated document: to the user's Output file, to standard output
  // when Output is "-", or, when Output is empty, to DefaultName in the program
  // folder (replacing the previous document there, as the program does).
  void WriteDocument(std::string_view Text, const std::string& Output,
                     const std::string& DefaultName) const;

  // Saves the settings file, as the program does when it ends (after a first
  // start, the first army and inventory too), unless KeepSettingsFile was called (a restore
  // wrote the file the session read). Only a command that succeeded gets here: one that
  // fails writes nothing.
  void Finish();
  void KeepSettingsFile() { FKeepSettingsFile = true; }

 private:
  std::filesystem::path FCallerFolder;
  std::filesystem::path FProgramFolder;
  // Released last, after the game and the settings are gone.
  std::unique_ptr<TFolderLock> FLock;
  std::shared_ptr<IUserPrompts> FPrompts;
  std::shared_ptr<IGame> FGame;
  std::shared_ptr<IConfig> FConfig;
  bool FKeepSettingsFile = false;
  bool FFirstStart = false;
};
