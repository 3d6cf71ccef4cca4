/*
 * Reads a game's xml description into a TGameDescriptor. Each section has its own reader, which
 * appends entries in document order, so an entry's position is the index by which the default and
 * unique sets refer to it. A missing section leaves its part of the descriptor as it was
 * constructed. Flags and numbers go through DescriptorBool and DescriptorInt, which turn
 * unreadable text into false or 0 instead of failing.
 */
#include "game/GameDescriptor.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "core/XmlDom.h"

namespace {

// Searched from the top by AttributeKindFromXml; a name not listed here becomes akPlain.
constexpr std::array<std::pair<std::string_view, int>, 16> KindNames = {{
    {"count", akCount},
    {"sculpt", akSculpt},
    {"sculptcount", akSculptCount},
    {"trade", akTrade},
    {"want", akWant},
    {"faction", akFaction},
    {"release", akRelease},
    {"num", akNum},
    {"rank", akRank},
    {"mount", akMount},
    {"arc", akArc},
    {"rangedtargets", akRangedTargets},
    {"primarytargets", akPrimaryTargets},
    {"secondarytargets", akSecondaryTargets},
    {"points", akPoints},
    {"name", akName},
}};

// Team paragraphs are typed with ragged spacing; people should see single spaces.
std::string SingleSpaced(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (char C : Text) {
    // Only runs of the space character shrink; line breaks and tabs stay. A leading run keeps one
    // space. The test for empty guards back(), which must not be called on an empty string.
    if (C == ' ' && !Out.empty() && Out.back() == ' ') continue;
    Out += C;
  }
  return Out;
}

// The section's entries: every child element, whatever its tag. A missing
// section has none.
std::span<const TXmlElement* const> Entries(const TXmlElement& Root, std::string_view Section) {
  // The pointers handed out belong to the xml tree, so Root must outlive their use.
  const TXmlElement* E = Root.FindChild(Section);
  if (!E) return {};
  return E->Children();
}

void ReadConsts(const TXmlElement& Root, TGameDescriptor& D) {
  const TXmlElement* C = Root.FindChild("consts");
  if (!C) return;
  D.MasterXml = C->ReadProperty("masterxml");
  D.ScreenSaverName = C->ReadProperty("ssname");
  D.VexholmsName = C->ReadProperty("vexholms");
  D.PicturesSubfolder = C->ReadProperty("picssubfolder");
  D.Victory1Text = C->ReadProperty("victory1text");
  D.Victory2Text = C->ReadProperty("victory2text");
  D.Victory3Text = C->ReadProperty("victory3text");
}

void ReadFactions(const TXmlElement& Root, TGameDescriptor& D) {
  for (const auto& E : Entries(Root, "factions")) {
    TFactionData F;
    F.Name = E->ReadProperty("name");
    F.Text = SingleSpaced(E->Text());
    F.SmallImage = E->ReadProperty("smallimage");
    // The picture name is derived from the faction name, and it also stands in for a missing small
    // image.
    F.Image = MakeResourceName(F.Name);
    if (F.SmallImage.empty()) F.SmallImage = F.Image;
    F.DungeonMode = DescriptorBool(E->ReadProperty("dungeonmode"));
    // Taken before push_back, so it is the position this faction will have. A faction beyond the
    // size of the set is still loaded but cannot be marked as a default.
    size_t Index = D.Factions.size();
    if (DescriptorBool(E->ReadProperty("default")) && Index < D.DefaultFactions.size())
      D.DefaultFactions.set(Index);
    F.Foreground = static_cast<std::uint32_t>(DescriptorInt(E->ReadProperty("foreground")));
    D.Factions.push_back(std::move(F));
  }
}

void ReadAttributes(const TXmlElement& Root, TGameDescriptor& D) {
  for (const auto& E : Entries(Root, "attribs")) {
    auto A = std::make_shared<TAttribute>();
    A->Hidden = DescriptorBool(E->ReadProperty("hidden"));
    A->Index = static_cast<int>(D.Attributes.size());
    A->Name = E->ReadProperty("name");
    A->Numeric = DescriptorBool(E->ReadProperty("numeric"));
    A->Xml = E->ReadProperty("xml");
    // Depends on Xml, which therefore has to be read first.
    A->Kind = AttributeKindFromXml(A->Xml);
    D.Attributes.push_back(std::move(A));
  }
}

void ReadExpansions(const TXmlElement& Root, TGameDescriptor& D) {
  for (const auto& E : Entries(Root, "expansions")) {
    auto X = std::make_shared<TExpansion>();
    X->Index = static_cast<int>(D.Expansions.size());
    X->LargeImage = E->ReadProperty("largeimage");
    X->Name = E->ReadProperty("name");
    X->VexholmsPrefix = E->ReadProperty("vexholmsprefix");
    X->SmallImage = E->ReadProperty("smallimage");
    X->SortKey = E->ReadProperty("sortkey");
    X->Xml = E->ReadProperty("xml");
    D.Expansions.push_back(std::move(X));
  }
}

void ReadMounts(const TXmlElement& Root, TGameDescriptor& D) {
  for (const auto& E : Entries(Root, "mounts")) {
    auto M = std::make_shared<TMount>();
    M->Default = DescriptorBool(E->ReadProperty("default"));
    M->Image = E->ReadProperty("image");
    M->Index = static_cast<int>(D.Mounts.size());
    M->Name = E->ReadProperty("name");
    M->SortKey = E->ReadProperty("sortkey");
    M->Xml = E->ReadProperty("xml");
    D.Mounts.push_back(std::move(M));
  }
}

void ReadRanks(const TXmlElement& Root, TGameDescriptor& D) {
  for (const auto& E : Entries(Root, "ranks")) {
    TRankData R;
    R.Name = E->ReadProperty("name");
    R.Image = E->ReadProperty("image");
    R.SmallImage = E->ReadProperty("smallimage");
    if (R.SmallImage.empty()) R.SmallImage = R.Image;
    // An empty sort key reads as the zero character rather than failing.
    std::string SortKey = E->ReadProperty("sortkey");
    // Only the first character counts: "10" sorts as '1'.
    R.SortKey = SortKey.empty() ? '\0' : SortKey[0];
    R.Color = static_cast<std::uint32_t>(DescriptorInt(E->ReadProperty("color")));
    size_t Index = D.Ranks.size();
    if (DescriptorBool(E->ReadProperty("unique")) && Index < D.UniqueRanks.size())
      D.UniqueRanks.set(Index);
    // There is a single default rank, so the last one marked wins. Unique ranks gather in a set
    // instead.
    if (DescriptorBool(E->ReadProperty("default"))) D.DefaultRank = static_cast<int>(Index);
    D.Ranks.push_back(std::move(R));
  }
}

void ReadRows(const TXmlElement& Root, TGameDescriptor& D) {
  for (const auto& E : Entries(Root, "rows")) {
    auto R = std::make_shared<TRow>();
    R->Mounts = NewStringList();
    R->Mounts->SetCommaText(E->ReadProperty("mounts"));
    R->DrawCol = DescriptorInt(E->ReadProperty("drawcol"));
    R->DrawRow = DescriptorInt(E->ReadProperty("drawrow"));
    R->HeaderPic = E->ReadProperty("headerpic");
    R->Index = static_cast<int>(D.Rows.size());
    // The reverse of DescriptorBool: a row is on the main dial unless the text is exactly "false",
    // so a missing property means yes.
    R->MainDial = E->ReadProperty("maindial") != "false";
    R->Name = E->ReadProperty("name");
    R->Xml = E->ReadProperty("xml");
    D.Rows.push_back(std::move(R));
  }
}

}  // namespace

int AttributeKindFromXml(std::string_view Xml) {
  for (const auto& [Name, Kind] : KindNames)
    if (Name == Xml) return Kind;
  return akPlain;
}

// The match is against the mount's xml name. A row without a mount list applies to no mount.
bool TRow::AppliesToMount(const std::string& MountXml) const {
  return Mounts && Mounts->IndexOf(MountXml) >= 0;
}

// Exact match: "True", "1" and the empty text are all false.
bool DescriptorBool(const std::string& Value) { return Value == "true"; }

// Accepts decimal, or hexadecimal after a dollar sign: "$FF" gives 255. Empty, malformed or
// overflowing text gives 0, so a caller cannot tell it from a written 0.
int DescriptorInt(const std::string& Value) {
  std::string_view V = Value;
  if (V.empty()) return 0;
  if (V[0] == '$') {
    V.remove_prefix(1);
    // Eight digits fill 32 bits; longer text is refused even when its extra digits are zeros.
    if (V.empty() || V.size() > 8) return 0;
    std::uint32_t U = 0;
    auto [P, Ec] = std::from_chars(V.data(), V.data() + V.size(), U, 16);
    if (Ec != std::errc() || P != V.data() + V.size()) return 0;
    // Values from $80000000 up turn negative here: "$FFFFFFFF" gives -1. The colour readers cast
    // back to unsigned and regain the same bits.
    return static_cast<int>(U);
  }
  // from_chars takes a minus sign but no plus, so a plus is removed first.
  if (V[0] == '+') V.remove_prefix(1);
  int N = 0;
  auto [P, Ec] = std::from_chars(V.data(), V.data() + V.size(), N, 10);
  // The whole text has to be used up: "12px" gives 0, not 12.
  if (Ec != std::errc() || P != V.data() + V.size()) return 0;
  return N;
}

TGameDescriptor ReadGameDescriptor(std::string_view Bytes) {
  // The parser sees only the text before the first zero byte, so a buffer padded with zeros can be
  // passed as it is.
  size_t Zero = Bytes.find('\0');
  if (Zero != std::string_view::npos) Bytes = Bytes.substr(0, Zero);
  auto Root = XmlParse(Bytes);
  return ReadGameDescriptor(*Root);
}

TGameDescriptor ReadGameDescriptor(const TXmlElement& Root) {
  TGameDescriptor D;
  ReadConsts(Root, D);
  ReadFactions(Root, D);
  ReadAttributes(Root, D);
  ReadExpansions(Root, D);
  ReadMounts(Root, D);
  ReadRanks(Root, D);
  ReadRows(Root, D);
  return D;
}
