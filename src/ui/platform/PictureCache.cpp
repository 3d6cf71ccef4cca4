/*
 * Finds pictures by resource name, decodes them once and keeps the pixmaps in one cache per kind.
 * Load looks in the cache, then decodes the resource, then falls back to the placeholder. The
 * label functions build on Load and also show, hide or resize the label. An entry keeps the dense
 * or plain variant chosen when it was first loaded.
 */
#include "ui/platform/PictureCache.h"

#include <QGuiApplication>
#include <QLabel>
#include <unordered_map>

#include "core/Resources.h"
#include "ui/platform/JpegDecode.h"

namespace {

enum TKind { pkBitmap, pkJpeg };

qreal ScreenRatio() {
  // qGuiApp casts without checking, so the application's type is tested first; without a GUI
  // application the ratio is 1.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio()
                                                                      : 1.0;
}

QPixmap Decode(std::string_view Bytes, TKind Kind) {
  if (Kind == pkJpeg) return QPixmap::fromImage(DecodeJpeg(Bytes));
  QPixmap Pixmap;
  Pixmap.loadFromData(reinterpret_cast<const uchar*>(Bytes.data()),
                      static_cast<uint>(Bytes.size()));
  return Pixmap;
}

// The picture of that resource: its dense sibling on a dense screen, else the plain one;
// null when neither decodes.
QPixmap DecodeResource(const std::string& Name, TKind Kind) {
  // A ratio of exactly 1.25 still takes the plain picture, while 1.5 looks for the dense one
  // first.
  if (ScreenRatio() > 1.25) {
    if (auto Bytes = FindPicture(Name + "@2x")) {
      QPixmap Dense = Decode(*Bytes, Kind);
      if (!Dense.isNull()) {
        // A dense picture 64 pixels wide then counts as 32 units wide, so it takes the same room
        // as a plain one of 32.
        Dense.setDevicePixelRatio(2.0);
        return Dense;
      }
    }
  }
  if (auto Bytes = FindPicture(Name)) return Decode(*Bytes, Kind);
  return {};
}

using TCache = std::unordered_map<std::string, QPixmap>;

TCache& Cache(TKind Kind) {
  // Indexed by TKind, so a bitmap and a JPEG of the same name stay apart; a further kind needs a
  // larger array.
  static TCache Caches[2];
  return Caches[Kind];
}

// The returned reference points into the cache. It stays valid as entries are added, since
// unordered_map does not move its elements when it rehashes.
const QPixmap& Placeholder(TKind Kind) {
  TCache& Pictures = Cache(Kind);
  const std::string Name = Kind == pkJpeg ? PlaceholderJpeg : PlaceholderBitmap;
  auto It = Pictures.find(Name);
  if (It != Pictures.end()) return It->second;
  QPixmap Picture = DecodeResource(Name, Kind);
  if (Picture.isNull()) {
    // Even without its resource the placeholder is a picture, so no caller sees null.
    Picture = QPixmap(5, 5);
    Picture.fill(Qt::lightGray);
  }
  return Pictures.emplace(Name, Picture).first->second;
}

bool Load(const std::string& Name, QPixmap& Picture, TKind Kind) {
  TCache& Pictures = Cache(Kind);
  if (!Name.empty()) {
    auto It = Pictures.find(Name);
    if (It != Pictures.end()) {
      Picture = It->second;
      return true;
    }
    QPixmap Loaded = DecodeResource(Name, Kind);
    if (!Loaded.isNull()) {
      Picture = Pictures.emplace(Name, Loaded).first->second;
      return true;
    }
  }
  // The placeholder is kept under its own name only, so a picture added later is still found.
  Picture = Placeholder(Kind);
  // False means Picture now holds the placeholder, which is also the result for an empty name.
  return false;
}

bool SetControl(QLabel* Control, const std::string& Name, TKind Kind) {
  if (!Control) return false;
  // An empty name means no picture is wanted, so the label is hidden and this counts as success,
  // unlike in Load.
  if (Name.empty()) {
    Control->hide();
    return true;
  }
  QPixmap Picture;
  const bool Found = Load(Name, Picture, Kind);
  SetControlPicture(Control, Picture);
  return Found;
}

}  // namespace

bool LoadBitmapResource(const std::string& Name, QPixmap& Picture) {
  return Load(Name, Picture, pkBitmap);
}

bool LoadJpegResource(const std::string& Name, QPixmap& Picture) {
  return Load(Name, Picture, pkJpeg);
}

bool SetControlBitmap(QLabel* Control, const std::string& Name) {
  return SetControl(Control, Name, pkBitmap);
}

bool SetImageJpeg(QLabel* Image, const std::string& Name) {
  return SetControl(Image, Name, pkJpeg);
}

void SetControlPicture(QLabel* Control, const QPixmap& Picture) {
  // The label takes the size in logical units, not pixels: 64 by 64 at ratio 2 gives 32 by 32. A
  // label that scales its contents keeps its own size.
  if (!Control->hasScaledContents()) Control->resize(Picture.deviceIndependentSize().toSize());
  Control->setPixmap(Picture);
  Control->show();
}

// Looks up the plain name without decoding it, so true says only that the bytes exist.
bool HasPictureResource(const std::string& Name) { return FindPicture(Name).has_value(); }

QIcon ProgramIcon() {
  QIcon Icon;
  // The icon is given both sizes, leaving Qt to pick the one that suits each use.
  for (const char* Name : {"MAINICON", "MAINICON@2x"})
    if (auto Bytes = FindPicture(Name)) Icon.addPixmap(Decode(*Bytes, pkBitmap));
  return Icon;
}
