// Renders the program's pictures at build time.
//
//   picrender svg SOURCE.svg OUT OUT@2x     the drawing at its own size and at twice that
//   picrender figures DATABASE.xml FOLDER   a portrait of every base sculpt of the database
//
// The format follows the output's extension: .jpg through libjpeg-turbo, anything else PNG.
#include <turbojpeg.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>

#include "FigurePortrait.h"

namespace {

// Returns true only when compression succeeded and every byte was accepted by the file.
bool SaveJpeg(const QImage& Source, const QString& Path) {
  const QImage Image = Source.convertToFormat(QImage::Format_RGB888);
  tjhandle Handle = tjInitCompress();
  if (!Handle) return false;
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  const int Result =
      tjCompress2(Handle, Image.constBits(), Image.width(), static_cast<int>(Image.bytesPerLine()),
                  Image.height(), TJPF_RGB, &Buffer, &Size, TJSAMP_444, 90, TJFLAG_ACCURATEDCT);
  bool Saved = false;
  if (Result == 0) {
    QFile File(Path);
    Saved = File.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            File.write(reinterpret_cast<const char*>(Buffer), static_cast<qint64>(Size)) ==
                static_cast<qint64>(Size);
  }
  // The library allocated Buffer, because it was passed in as null, so its own tjFree must release
  // it, whether or not the file was written.
  tjFree(Buffer);
  tjDestroy(Handle);
  return Saved;
}

bool Save(const QImage& Image, const QString& Path) {
  // Only this exact ending counts, in either case; a name ending in ".jpeg" gets PNG data.
  if (Path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) return SaveJpeg(Image, Path);
  return Image.save(Path, "PNG");
}

int RenderSvg(const QString& Source, const QString& Out1x, const QString& Out2x) {
  QSvgRenderer Renderer(Source);
  if (!Renderer.isValid()) {
    std::fprintf(stderr, "picrender: cannot read %s\n", qPrintable(Source));
    return 1;
  }
  const QSize Size = Renderer.defaultSize();
  // JPEG has no transparency, so its background is filled with white. The first path decides for
  // both sizes, so the two outputs should share a format.
  const bool Opaque = Out1x.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
  // The drawing is rendered afresh at each size instead of being enlarged, so the double one stays
  // sharp: 40 x 30 gives 80 x 60.
  for (int Scale : {1, 2}) {
    QImage Image(Size * Scale, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Opaque ? Qt::white : Qt::transparent);
    QPainter Painter(&Image);
    Renderer.render(&Painter, QRectF(QPointF(0, 0), QSizeF(Size * Scale)));
    Painter.end();
    if (!Save(Image, Scale == 1 ? Out1x : Out2x)) {
      std::fprintf(stderr, "picrender: cannot write the picture of %s\n", qPrintable(Source));
      return 1;
    }
  }
  return 0;
}

// Finds a double-quoted value within one line. The blank before the name stops "num" from matching
// the end of a longer name, and an absent attribute looks the same as an empty one.
QString Attribute(const QString& Line, const char* Name) {
  const QRegularExpression Pattern(QStringLiteral(" %1=\"([^\"]*)\"").arg(QLatin1String(Name)));
  const QRegularExpressionMatch Match = Pattern.match(Line);
  return Match.hasMatch() ? Match.captured(1) : QString();
}

// The resource name rule: blanks, apostrophes, hyphens and full stops become "_".
QString ResourceName(QString Text) {
  // Trimming comes first, so that outer blanks vanish instead of turning into "_".
  Text = Text.trimmed();
  for (QChar& C : Text)
    if (C == QLatin1Char(' ') || C == QLatin1Char('\'') || C == QLatin1Char('-') ||
        C == QLatin1Char('.'))
      C = QLatin1Char('_');
  return Text;
}

int RenderFigures(const QString& Database, const QString& Folder) {
  QFile File(Database);
  if (!File.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "picrender: cannot read %s\n", qPrintable(Database));
    return 1;
  }
  int Count = 0;
  while (!File.atEnd()) {
    const QString Line = QString::fromUtf8(File.readLine());
    // The file is read by lines, not as parsed XML, so a figure's tag and all its attributes must
    // stand on one line. A figure with a sculpt value gets no picture of its own.
    if (!Line.contains(QLatin1String("<fig ")) || !Attribute(Line, "sculpt").isEmpty()) continue;
    TPortraitSpec Sitter;
    Sitter.Num = Attribute(Line, "num");
    Sitter.Name = Attribute(Line, "name");
    Sitter.Rank = Attribute(Line, "rank");
    Sitter.Faction = Attribute(Line, "faction");
    // A missing or malformed range becomes 0, which leaves out the glow in the hand.
    Sitter.Range = Attribute(Line, "range").toInt();
    Sitter.Flies = Attribute(Line, "fixedabilities").contains(QLatin1String("flight"));
    Sitter.Swims = Attribute(Line, "fixedabilities").contains(QLatin1String("aquatic"));
    Sitter.Giant = !Attribute(Line, "mount").isEmpty();
    if (Sitter.Num.isEmpty()) continue;
    const QString Base =
        Folder + QLatin1Char('/') + ResourceName(Sitter.Num) + QStringLiteral("_jpg");
    for (int Scale : {1, 2}) {
      const QImage Image = DrawPortrait(Sitter, Scale);
      if (!Save(Image, Base + (Scale == 2 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg")))) {
        std::fprintf(stderr, "picrender: cannot write the picture of %s\n", qPrintable(Sitter.Num));
        return 1;
      }
    }
    ++Count;
  }
  // A database that yields no portrait counts as a failure, so a build does not go on without
  // pictures.
  return Count > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first. It
  // lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  const QStringList Args = App.arguments();
  // The count includes the program's own name.
  if (Args.size() == 5 && Args[1] == QLatin1String("svg"))
    return RenderSvg(Args[2], Args[3], Args[4]);
  if (Args.size() == 4 && Args[1] == QLatin1String("figures"))
    return RenderFigures(Args[2], Args[3]);
  std::fprintf(stderr,
               "usage: picrender svg SOURCE.svg OUT OUT@2x\n"
               "       picrender figures DATABASE.xml FOLDER\n");
  return 2;
}
