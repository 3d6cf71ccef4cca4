#include "online/ImportFile.h"

#include <charconv>
#include <vector>

#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "reports/ReportText.h"

namespace {

// The count field: digits only, within the range of a count.
bool ReadCount(std::string_view Text, int& Count) {
  if (Text.empty()) return false;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Count);
  return error == std::errc() && end == Text.data() + Text.size();
}

}  // namespace

std::string BuildImportFile(const TFigList& Inventory) {
  std::vector<std::string> lines;
  for (int i = Inventory.FirstIndex(); i <= Inventory.LastIndex(); ++i) {
    const IFigurePtr figure = Inventory.FigureAt(i);
    if (!figure || figure->IsVirtual()) continue;
    const std::string code = figure->GetVexholmsCode();
    if (code.empty()) continue;
    lines.push_back(code + "," + std::to_string(Inventory.CountAt(i)));
  }
  std::string text;
  for (const std::string& line : SortedStrings(lines)) {
    text += line;
    text += CRLF;
  }
  return text;
}

IStringHashPtr BuildSiteCodeIndex(const TFigList& Master) {
  IStringHashPtr index = NewStringHash();
  for (int i = Master.FirstIndex(); i <= Master.LastIndex(); ++i) {
    const IFigurePtr figure = Master.FigureAt(i);
    if (!figure) continue;
    const std::string code = figure->GetVexholmsCode();
    if (!code.empty()) index->SetInfo(code, figure->GetNum());
  }
  return index;
}

void ResetSiteCounts(const TFigList& Master, TFigListInventory& Inventory) {
  for (int i = Master.FirstIndex(); i <= Master.LastIndex(); ++i) {
    const IFigurePtr figure = Master.FigureAt(i);
    if (figure && !figure->GetVexholmsCode().empty()) Inventory.SetCount(figure->GetNum(), 0);
  }
}

int ParseCollectionBody(std::string_view Body, const IStringHash& SiteCodes,
                        TFigListInventory& Inventory) {
  int set = 0;
  IStringListPtr fields = NewStringList();
  for (const std::string& line : SplitLines(Body)) {
    const std::size_t comma = line.find(',');
    fields->SetCommaText(comma == std::string::npos ? line : line.substr(comma + 1));
    if (fields->Count() <= 2) continue;
    const std::string& code = fields->GetString(0);
    if (code.empty() || !SiteCodes.Contains(code)) continue;
    const std::string& last = fields->GetString(fields->Count() - 1);
    int count = 0;
    if (last.size() < 4 || !ReadCount(std::string_view(last).substr(0, last.size() - 4), count)) {
      continue;
    }
    Inventory.SetCount(SiteCodes.GetInfo(code), count);
    ++set;
  }
  return set;
}
