#pragma once
// A window's position and size kept in the settings, in a section named after the window.
#include <string>

class QWidget;

// Puts the window where the settings say, kept on the screen the stored place lies on (the
// window's own screen when it lies on none); missing values leave it as it is.
void RestoreWindowBounds(QWidget* Window, const std::string& Section);
void SaveWindowBounds(QWidget* Window, const std::string& Section);
// A dialog keeps the size the player gave it but always opens in the middle of the window that
// owns it (of the screen while that is not shown), kept on the screen.
void RestoreDialogBounds(QWidget* Dialog, const std::string& Section);
void CenterOnOwner(QWidget* Dialog);
