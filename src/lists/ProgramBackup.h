#pragma once
// What a backup of the program folder holds (every list, the settings, the player's
// pictures), and the daily backup of the lists and settings that the program makes at its
// first start of a day into the folder "backups", keeping the last few.
#include <chrono>
#include <string>
#include <vector>

#include "core/BackupArchive.h"

class IGame;
class IConfig;

// The lists' three folders, the settings file and, with Pictures, the pictures folder.
std::vector<TBackupArea> ProgramBackupAreas(const IGame& Game, bool Pictures = true);

// The folder of the daily backups, with a trailing separator.
std::string DailyBackupFolder(const IGame& Game);

// Settings: section "backup", "lastdaily" (the day of the last daily backup, "YYYY-MM-DD")
// and "keepdaily" (how many daily backups to keep, 7 when not set; at least 1).
int DailyBackupsKept(const IConfig& Config);

// At the first call on a day (by the settings), writes "tavrolan-YYYY-MM-DD.zip" of the lists
// and settings into the backups folder, remembers the day and removes the oldest daily
// backups beyond the number kept. Returns the archive written, empty when today's was made.
// Raises EFileError or EBackupError when the archive cannot be written; the day is then not
// remembered, so the next start tries again.
std::string MakeDailyBackup(const IGame& Game, IConfig& Config, const std::string& Version,
                            std::chrono::sys_days Today);
