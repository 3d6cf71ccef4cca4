#pragma once
// Backing up the program folder from the window: what is open is saved first (the lists
// as the program asks "Save Differences?", the settings at once), so that the archive holds
// what the player sees; the daily backup at the program's first start of a day.
#include <QString>

// The name the file dialog offers: "tavrolan-backup-YYYY-MM-DD.zip".
QString DefaultBackupName();
// Saves the settings and offers to save the army, the inventory and the trade list.
void SaveBeforeBackup();
// SaveBeforeBackup, then the archive; tells the player what it holds, or why it failed.
bool BackUpTo(const QString& FileName);
// The daily backup, when today's is not made yet; a failure is told and the program goes on.
void RunDailyBackup();
