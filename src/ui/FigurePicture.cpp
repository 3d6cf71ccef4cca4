#include "ui/FigurePicture.h"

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
    const QImage Image = DecodeJpegFile(QString::fromStdString(File.string()));
    if (!Image.isNull()) {
      Picture = QPixmap::fromImage(Image);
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
