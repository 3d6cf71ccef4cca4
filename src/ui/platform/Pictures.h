#pragma once
// The program's picture resources as pixmaps, decoded once and kept for the whole run.
#include <QPixmap>
#include <string>

// The picture resource of that name (letter case ignored); null when there is none or it
// cannot be decoded.
const QPixmap* FindPixmap(const std::string& Name);
// The same picture with the colour of its bottom-left pixel left out, the way the program's
// bitmaps mark their background.
const QPixmap* FindTransparentPixmap(const std::string& Name);
