#pragma once
// How a stored switch reads: the settings are written with "-1" and "0", but older files and
// hand edits hold "1" or "true" as well.
#include <string>

// An integer other than 0, or "true" in any letter case.
bool ReadSettingBool(const std::string& Text);
