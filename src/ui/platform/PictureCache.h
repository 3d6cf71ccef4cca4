#pragma once
// The program's picture resources loaded once by name and kept for the whole run. A name that
// has no resource (or one that cannot be decoded) gives the 5 x 5 placeholder "INA_BMP" for
// bitmaps and "INA_JPG" for JPEG pictures, never a null picture. Where a resource has a
// twice-as-large sibling ("name@2x") and the screen is dense, that one is used.
#include <QIcon>
#include <QPixmap>
#include <string>

class QLabel;

inline constexpr char PlaceholderBitmap[] = "INA_BMP";
inline constexpr char PlaceholderJpeg[] = "INA_JPG";

// Both put the picture (or the placeholder) into Picture; false when the placeholder was used.
bool LoadBitmapResource(const std::string& Name, QPixmap& Picture);
bool LoadJpegResource(const std::string& Name, QPixmap& Picture);
// An empty name hides the control (true). Otherwise the control shows the picture, takes its
// size unless it scales its contents, and is shown; false when the placeholder was used.
bool SetControlBitmap(QLabel* Control, const std::string& Name);
bool SetImageJpeg(QLabel* Image, const std::string& Name);
// Puts a picture into a control the same way.
void SetControlPicture(QLabel* Control, const QPixmap& Picture);
// True when the program carries a picture of that name (letter case ignored).
bool HasPictureResource(const std::string& Name);
// The program's icon, at its plain and its double size.
QIcon ProgramIcon();
