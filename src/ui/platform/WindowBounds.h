#pragma once
// A window's position and size kept in the settings, in a section named after the window.
#include <string>

class QWidget;

// Puts the window where the settings say, kept on the screen; missing values leave it as it is.
void RestoreWindowBounds(QWidget* Window, const std::string& Section);
void SaveWindowBounds(QWidget* Window, const std::string& Section);
