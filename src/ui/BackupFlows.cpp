/*
 * Runs the backups started from the window and tells the player how they went. BackUpTo first
 * saves what is open, then writes the archive and reports the counts from its manifest;
 * RunDailyBackup hands the work to MakeDailyBackup and speaks up only on failure. Both turn a
 * std::exception into a message, so that it does not reach the caller.
 */
#include "ui/BackupFlows.h"

#include <QDate>

#include "core/BackupArchive.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/ProgramBackup.h"
#include "ui/ProgramInfo.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/TextConvert.h"

QString DefaultBackupName() {
  return QStringLiteral("tavrolan-backup-%1.zip")
      .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void SaveBeforeBackup() {
  IGame& Game = GetGame();
  Game.GetArmy().CheckSave();
  Game.GetInventory().CheckSave();
  Game.GetTrade().CheckSave();
  GetConfig()->Save();
}

bool BackUpTo(const QString& FileName) {
  try {
    // Inside the try, so a save that throws is reported like a failed archive and no archive is
    // begun.
    SaveBeforeBackup();
    IGame& Game = GetGame();
    const TBackupManifest M = WriteBackup(Game.GetProgramFolder(), ProgramBackupAreas(Game),
                                          PathFromQString(FileName), ProgramVersion);
    const auto Count = [&M](const char* Kind) {
      // A kind that the manifest does not list is shown as 0.
      auto It = M.Counts.find(Kind);
      return It == M.Counts.end() ? 0 : It->second;
    };
    ShowInformation(QStringLiteral("Backed up %1 lists, %2 settings file and %3 pictures to\n%4")
                        .arg(Count("lists"))
                        .arg(Count("settings"))
                        .arg(Count("pictures"))
                        .arg(FileName));
    return true;
  } catch (const std::exception& Error) {
    ShowError(QStringLiteral("The backup could not be written: ") + MessageToQString(Error.what()));
    return false;
  }
}

void RunDailyBackup() {
  try {
    // SaveBeforeBackup is not called here, so this path asks none of its questions about unsaved
    // lists.
    MakeDailyBackup(GetGame(), *GetConfig(), ProgramVersion, LocalToday());
  } catch (const std::exception& Error) {
    ShowError(QStringLiteral("Today's backup of the lists and settings could not be written: ") +
              MessageToQString(Error.what()));
  }
}
