#include "ui/FigurePicture.h"

#include <QCache>
#include <memory>

#include "core/TextHelpers.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "ui/platform/JpegDecode.h"
#include "ui/platform/PictureCache.h"

namespace {

std::string JpegName(const std::string& Num) { return MakeResourceName(Num) + "_jpg"; }

// A figure without a picture shows an outline of the size of a figure picture, rather than
// the small placeholder of a missing resource.
void LoadNoPicture(QPixmap& Picture) { LoadJpegResource(NoFigurePicture, Picture); }

// A player's picture as decoded, with what the file was when it was read: a changed file
// is read again, an unchanged one never (also not one that failed to decode).
struct TPlayerPicture {
  QPixmap Picture;  // null when the file did not decode
  std::uintmax_t Size = 0;
  std::filesystem::file_time_type Written;
};

// Decoded pictures of the player's own, the most recently shown kept up to about 64 MB.
QCache<QString, TPlayerPicture>& PlayerPictures() {
  static QCache<QString, TPlayerPicture> Cache(64 * 1024);
  return Cache;
}

QPixmap PlayerPicture(const std::filesystem::path& File) {
  std::error_code Error;
  const std::uintmax_t Size = std::filesystem::file_size(File, Error);
  const auto Written = std::filesystem::last_write_time(File, Error);
  if (Error) return {};
  const QString Key = QString::fromStdString(File.string());
  if (const TPlayerPicture* Known = PlayerPictures().object(Key);
      Known && Known->Size == Size && Known->Written == Written)
    return Known->Picture;
  auto Entry = std::make_unique<TPlayerPicture>();
  Entry->Picture = QPixmap::fromImage(DecodeJpegFile(Key));
  Entry->Size = Size;
  Entry->Written = Written;
  QPixmap Picture = Entry->Picture;
  const qsizetype Cost = 1 + static_cast<qsizetype>(Picture.width()) * Picture.height() * 4 / 1024;
  PlayerPictures().insert(Key, Entry.release(), Cost);
  return Picture;
}

}  // namespace

std::filesystem::path PlayerPicturePath(const std::filesystem::path& PicturesFolder,
                                        const std::string& Num) {
  // A number from a damaged or foreign database must not reach outside the folder.
  if (Num.empty() || Num.find_first_of("/\\:") != std::string::npos ||
      Num.find("..") != std::string::npos)
    return {};
  return PicturesFolder / (Num + ".jpg");
}

TPictureSource LoadFigurePicture(const IFigure& Figure, const std::filesystem::path& PicturesFolder,
                                 QPixmap& Picture) {
  const std::filesystem::path File = PlayerPicturePath(PicturesFolder, Figure.GetNum());
  std::error_code Error;
  if (!File.empty() && std::filesystem::is_regular_file(File, Error)) {
    const QPixmap Decoded = PlayerPicture(File);
    if (!Decoded.isNull()) {
      Picture = Decoded;
      return psPlayerFile;
    }
    LoadNoPicture(Picture);
    return psPlaceholder;
  }
  if (LoadJpegResource(JpegName(Figure.GetNum()), Picture)) return psOwn;
  const std::string Sculpt = Figure.GetSculptRef();
  if (!Sculpt.empty() && LoadJpegResource(JpegName(Sculpt), Picture)) return psSculpt;
  LoadNoPicture(Picture);
  return psPlaceholder;
}

std::filesystem::path GamePicturesFolder() {
  IGame& Game = GetGame();
  // The descriptor writes the folder with a Windows separator.
  std::string Folder = Game.GetPicturesFolder();
  for (char& C : Folder)
    if (C == '\\') C = '/';
  return std::filesystem::path(Game.GetProgramFolder()) / Folder;
}
