#pragma once
// A portrait of one figure: a painted miniature on its round base, its costume colours and
// pose drawn from the collector number, so every sculpt looks its own and never changes.
#include <QImage>
#include <QString>

struct TPortraitSpec {
  QString Num, Name, Rank, Faction;
  int Range = 0;
  bool Flies = false, Swims = false, Giant = false;
};

// 153 x 153 pixels times Scale.
QImage DrawPortrait(const TPortraitSpec& Sitter, int Scale);
