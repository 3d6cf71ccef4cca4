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
  for (char C : Text) {
    if (C < '0' || C > '9') return false;
  }
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Count);
  return Error == std::errc() && End == Text.data() + Text.size();
}

}  // namespace

bool IsUsableSiteCode(std::string_view Code) {
  if (Code.empty()) return false;
  for (const char C : Code) {
    const auto B = static_cast<unsigned char>(C);
    if (B < 0x20 || B == 0x7F || C == ',' || C == ';' || C == '"') return false;
  }
  return true;
}

std::string BuildImportFile(const TFigList& Inventory) {
  std::vector<std::string> Lines;
  for (int I = Inventory.FirstIndex(); I <= Inventory.LastIndex(); ++I) {
    const IFigurePtr Figure = Inventory.FigureAt(I);
    if (!Figure || Figure->IsVirtual()) continue;
    const std::string Code = Figure->GetVexholmsCode();
    // A code from a damaged or foreign database must not add lines or fields of its own.
    if (!IsUsableSiteCode(Code)) continue;
    Lines.push_back(Code + "," + std::to_string(Inventory.CountAt(I)));
  }
  std::string Text;
  for (const std::string& Line : SortedStrings(Lines)) {
    Text += Line;
    Text += CRLF;
  }
  return Text;
}

IStringHashPtr BuildSiteCodeIndex(const TFigList& Master) {
  IStringHashPtr Index = NewStringHash();
  for (int I = Master.FirstIndex(); I <= Master.LastIndex(); ++I) {
    const IFigurePtr Figure = Master.FigureAt(I);
    if (!Figure) continue;
    const std::string Code = Figure->GetVexholmsCode();
    if (IsUsableSiteCode(Code)) Index->SetInfo(Code, Figure->GetNum());
  }
  return Index;
}

void ResetSiteCounts(const TFigList& Master, TFigListInventory& Inventory) {
  for (int I = Master.FirstIndex(); I <= Master.LastIndex(); ++I) {
    const IFigurePtr Figure = Master.FigureAt(I);
    if (Figure && !Figure->GetVexholmsCode().empty()) Inventory.SetCount(Figure->GetNum(), 0);
  }
}

int ParseCollectionBody(std::string_view Body, const IStringHash& SiteCodes,
                        TFigListInventory& Inventory) {
  int Set = 0;
  IStringListPtr Fields = NewStringList();
  for (const std::string& Line : SplitLines(Body)) {
    const std::size_t Comma = Line.find(',');
    Fields->SetCommaText(Comma == std::string::npos ? Line : Line.substr(Comma + 1));
    if (Fields->Count() <= 2) continue;
    const std::string& Code = Fields->GetString(0);
    if (Code.empty() || !SiteCodes.Contains(Code)) continue;
    const std::string& Last = Fields->GetString(Fields->Count() - 1);
    int Count = 0;
    if (Last.size() < 4 || !ReadCount(std::string_view(Last).substr(0, Last.size() - 4), Count)) {
      continue;
    }
    Inventory.SetCount(SiteCodes.GetInfo(Code), Count);
    ++Set;
  }
  return Set;
}
