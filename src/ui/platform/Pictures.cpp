/*
 * Both finders share one cache that lives for the whole run. The first request for a name decodes
 * the picture and builds its masked twin together. The pointers returned stay valid, because
 * std::map never moves its entries and none is removed.
 */
#include "ui/platform/Pictures.h"

#include <QBitmap>
#include <QImage>
#include <map>
#include <optional>

#include "core/Resources.h"

namespace {

struct TCached {
  std::optional<QPixmap> Plain;
  std::optional<QPixmap> Transparent;
};

std::string Lower(const std::string& Name) {
  std::string Result = Name;
  for (char& C : Result)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Result;
}

TCached& Lookup(const std::string& Name) {
  static std::map<std::string, TCached> Cache;
  auto [It, Added] = Cache.try_emplace(Lower(Name));
  // A name that fails is remembered too, with both pictures empty, so it is not looked for again.
  if (Added) {
    if (auto Bytes = FindPicture(Name)) {
      QPixmap Pixmap;
      if (Pixmap.loadFromData(reinterpret_cast<const uchar*>(Bytes->data()),
                              static_cast<uint>(Bytes->size())) &&
          !Pixmap.isNull()) {
        It->second.Plain = Pixmap;
        const QImage Image = Pixmap.toImage();
        // Rows count from the top: a 16 x 16 picture gives its pixel at (0, 15).
        const QColor Key = Image.pixelColor(0, Image.height() - 1);
        QPixmap Masked = Pixmap;
        Masked.setMask(Pixmap.createMaskFromColor(Key, Qt::MaskInColor));
        It->second.Transparent = Masked;
      }
    }
  }
  return It->second;
}

}  // namespace

const QPixmap* FindPixmap(const std::string& Name) {
  TCached& Entry = Lookup(Name);
  return Entry.Plain ? &*Entry.Plain : nullptr;
}

const QPixmap* FindTransparentPixmap(const std::string& Name) {
  TCached& Entry = Lookup(Name);
  return Entry.Transparent ? &*Entry.Transparent : nullptr;
}
