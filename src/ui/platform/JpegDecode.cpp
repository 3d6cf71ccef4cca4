#include "ui/platform/JpegDecode.h"

#include <turbojpeg.h>

#include <QFile>
#include <memory>

namespace {

// Larger pictures are refused rather than allocated: no figure or background comes near it.
constexpr int MaxSide = 8192;

struct TDecompressor {
  tjhandle Handle = tjInitDecompress();
  ~TDecompressor() {
    if (Handle) tjDestroy(Handle);
  }
};

}  // namespace

QImage DecodeJpeg(std::string_view Bytes) {
  if (Bytes.size() < 4 || Bytes.size() > 0x7FFFFFFF) return {};
  TDecompressor Decompressor;
  if (!Decompressor.Handle) return {};
  auto* Data = reinterpret_cast<const unsigned char*>(Bytes.data());
  const auto Size = static_cast<unsigned long>(Bytes.size());
  int Width = 0, Height = 0, Subsampling = 0, Colorspace = 0;
  if (tjDecompressHeader3(Decompressor.Handle, Data, Size, &Width, &Height, &Subsampling,
                          &Colorspace) != 0)
    return {};
  if (Width < 1 || Height < 1 || Width > MaxSide || Height > MaxSide) return {};
  QImage Image(Width, Height, QImage::Format_RGB888);
  if (Image.isNull()) return {};
  // A warning (a truncated or damaged stream) counts as failure too: the picture would show
  // grey or garbled rows. A progressive picture of more scans than any encoder writes (the
  // library's limit is 500) is refused: each scan walks the whole picture again, and a
  // small file of thousands of them costs seconds of the window's thread.
  if (tjDecompress2(Decompressor.Handle, Data, Size, Image.bits(), Width,
                    static_cast<int>(Image.bytesPerLine()), Height, TJPF_RGB,
                    TJFLAG_ACCURATEDCT | TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0)
    return {};
  return Image;
}

QImage DecodeJpegFile(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) return {};
  // A picture file this large is not a figure picture; leave it alone.
  if (File.size() > 64 * 1024 * 1024) return {};
  const QByteArray Bytes = File.readAll();
  return DecodeJpeg(std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
}
