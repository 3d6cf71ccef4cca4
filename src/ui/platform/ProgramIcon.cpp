#include "ui/platform/ProgramIcon.h"

#include <QPixmap>
#include <optional>
#include <string_view>

#include "core/Resources.h"

QIcon ProgramIcon() {
  // Drawn at build time from data/svg/program_icon.svg at its own size and at twice that;
  // smaller sizes are scaled down from them.
  QIcon Icon;
  for (const char* Name : {"program_icon", "program_icon@2x"}) {
    const std::optional<std::string_view> Bytes = FindResource(Name);
    QPixmap Picture;
    if (Bytes && Picture.loadFromData(reinterpret_cast<const uchar*>(Bytes->data()),
                                      static_cast<uint>(Bytes->size())))
      Icon.addPixmap(Picture);
  }
  return Icon;
}
