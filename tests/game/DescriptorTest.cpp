/*
 * Feeds short XML texts to ReadGameDescriptor and checks the descriptor it builds: where a
 * property is taken from, how its text becomes a boolean, number or colour, and what stands in
 * when it is absent. Most tests go through Read, which supplies the root element; the test of
 * document edges calls the reader directly, because the root and the raw bytes matter there.
 * Entries keep their document order, and the position of a faction or rank is also its bit number
 * in the sets of defaults and unique ranks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/XmlDom.h"
#include "game/GameDescriptor.h"

namespace {

TGameDescriptor Read(const std::string& Body) {
  // XML allows a single root, so the wrapper lets a test place several sections side by side.
  return ReadGameDescriptor("<doc>" + Body + "</doc>");
}

TEST(Descriptor, PropertyPrefersChildElementOverAttribute) {
  TGameDescriptor D = Read(
      "<consts masterxml=\"attr.xml\"><masterxml>child.xml</masterxml>"
      "<ssname>saver</ssname></consts>"
      "<mounts><mount xml=\"attr\"><xml>child</xml></mount></mounts>"
      "<consts><masterxml>second.xml</masterxml></consts>");
  EXPECT_EQ(D.MasterXml, "child.xml");  // the first consts section only
  EXPECT_EQ(D.ScreenSaverName, "saver");
  // A property found neither as child nor as attribute reads as an empty string and is no error.
  EXPECT_EQ(D.VexholmsName, "");
  ASSERT_EQ(D.Mounts.size(), 1u);
  EXPECT_EQ(D.Mounts[0]->GetXml(), "child");
}

TEST(Descriptor, BooleansAreTrueOnlyForLowerCaseTrue) {
  TGameDescriptor D = Read(
      "<factions><f name=\"A\" default=\"TRUE\"/><f name=\"B\" default=\"yes\"/>"
      "<f name=\"C\" default=\"true\"/></factions>"
      "<mounts><m xml=\"a\" default=\"yes\"/><m xml=\"b\" default=\"true\"/></mounts>"
      "<rows><r xml=\"a\" maindial=\"no\"/><r xml=\"b\" maindial=\"false\"/>"
      "<r xml=\"c\"/><r xml=\"d\" maindial=\"FALSE\"/></rows>"
      "<attribs><a xml=\"x\" hidden=\"True\" numeric=\"true\"/></attribs>");
  EXPECT_FALSE(D.DefaultFactions.test(0));
  EXPECT_FALSE(D.DefaultFactions.test(1));
  EXPECT_TRUE(D.DefaultFactions.test(2));
  EXPECT_FALSE(D.Mounts[0]->IsDefault());
  EXPECT_TRUE(D.Mounts[1]->IsDefault());
  // This flag works the other way round: a row is on the main dial unless the text is exactly
  // "false". So "no", a missing attribute and "FALSE" all give true.
  const std::vector<bool> MainDial = {true, false, true, true};
  for (size_t I = 0; I < MainDial.size(); ++I) EXPECT_EQ(D.Rows[I]->IsMainDial(), MainDial[I]) << I;
  EXPECT_FALSE(D.Attributes[0]->IsHidden());
  EXPECT_TRUE(D.Attributes[0]->IsNumeric());
}

TEST(Descriptor, FactionsTextImagesAndDefaults) {
  TGameDescriptor D = Read(
      "<factions><faction name=\"Spider-Man\">Moves   up  walls\r\n\tand\tdown.</faction>"
      "<faction name=\" Mr. O'Neil \" smallimage=\"tiny\" dungeonmode=\"true\" "
      "foreground=\"$0000FF\"/></factions>");
  ASSERT_EQ(D.Factions.size(), 2u);
  // Each run of blanks, tabs and line breaks shrinks to one blank.
  EXPECT_EQ(D.Factions[0].Text, "Moves up walls and down.");
  EXPECT_EQ(D.Factions[0].Image, "Spider_Man");
  // With no small image given, the faction's image name is used.
  EXPECT_EQ(D.Factions[0].SmallImage, "Spider_Man");
  // The image name is derived from the faction's name: outer blanks are trimmed, then the dot, the
  // blank and the apostrophe each become an underscore, which is why two stand after "Mr".
  EXPECT_EQ(D.Factions[1].Image, "Mr__O_Neil");
  EXPECT_EQ(D.Factions[1].SmallImage, "tiny");
  EXPECT_TRUE(D.Factions[1].DungeonMode);
  EXPECT_EQ(D.Factions[1].Foreground, 0x0000FFu);
  EXPECT_TRUE(D.DefaultFactions.none());
}

TEST(Descriptor, RankColoursUniqueAndDefault) {
  struct TCase {
    std::string Color;
    std::uint32_t Expected;
  };
  // A dollar sign marks hexadecimal and plain digits are decimal, so "255" is 0x0000FF. The whole
  // text must be a number: "12abc" gives 0, not 12.
  const std::vector<TCase> Colours = {
      {"$009999", 0x009999},     {"255", 0x0000FF}, {"blue", 0}, {"", 0}, {"$", 0},
      {"$12345678", 0x12345678}, {"12abc", 0}};
  std::string Ranks;
  for (const TCase& C : Colours)
    Ranks += "<rank name=\"r\" sortkey=\"xy\" color=\"" + C.Color + "\"/>";
  TGameDescriptor D = Read("<ranks>" + Ranks + "</ranks>");
  ASSERT_EQ(D.Ranks.size(), Colours.size());
  for (size_t I = 0; I < Colours.size(); ++I)
    EXPECT_EQ(D.Ranks[I].Color, Colours[I].Expected) << Colours[I].Color;
  // Only the first character of the sort key is kept.
  EXPECT_EQ(D.Ranks[0].SortKey, 'x');
  // No rank here is marked as default, and the index then stays 0.
  EXPECT_EQ(D.DefaultRank, 0);

  D = Read(
      "<ranks><rank name=\"a\" sortkey=\"a\" default=\"true\" image=\"big\"/>"
      "<note name=\"b\" sortkey=\"b\" unique=\"true\"/>"
      "<rank name=\"c\" sortkey=\"\" default=\"true\" smallimage=\"s\"/></ranks>");
  ASSERT_EQ(D.Ranks.size(), 3u);  // the note element is an entry too
  // Entries 0 and 2 are both marked as default; the later one wins.
  EXPECT_EQ(D.DefaultRank, 2);
  EXPECT_TRUE(D.UniqueRanks.test(1));
  EXPECT_EQ(D.Ranks[0].SmallImage, "big");
  EXPECT_EQ(D.Ranks[2].SmallImage, "s");
  EXPECT_EQ(D.Ranks[2].SortKey, '\0');
}

TEST(Descriptor, EntriesBeyondTheSetRangeAreNeitherDefaultNorUnique) {
  std::string Factions, Ranks;
  for (int I = 0; I < 258; ++I) {
    // Entries 255, 256 and 257 carry both flags. The sets end at bit 255, so just the first of the
    // three can be recorded in them.
    const char* Flag = I >= 255 ? " default=\"true\" unique=\"true\"" : "";
    Factions += std::string("<f name=\"f\"") + Flag + "/>";
    Ranks += std::string("<r name=\"r\" sortkey=\"a\"") + Flag + "/>";
  }
  TGameDescriptor D = Read("<factions>" + Factions + "</factions><ranks>" + Ranks + "</ranks>");
  // Entries past the set range are still kept in the list; only their flags are lost.
  EXPECT_EQ(D.Factions.size(), 258u);
  EXPECT_EQ(D.DefaultFactions.count(), 1u);
  EXPECT_TRUE(D.DefaultFactions.test(255));
  EXPECT_EQ(D.UniqueRanks.count(), 1u);
  EXPECT_EQ(D.DefaultRank, 257);  // the default rank is an index, not a set member
}

TEST(Descriptor, AttributeKindsFollowTheExactXmlName) {
  struct TCase {
    std::string Xml;
    int Kind;
  };
  const std::vector<TCase> Cases = {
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
      {"Name", akPlain},
      {"speed", akPlain},
      {"", akPlain},
  };
  std::string Attribs;
  // One attribute per case, in the same order, so the position in Cases is also the expected
  // index.
  for (const TCase& C : Cases) Attribs += "<attrib name=\"n\" xml=\"" + C.Xml + "\"/>";
  TGameDescriptor D = Read("<attribs>" + Attribs + "</attribs>");
  ASSERT_EQ(D.Attributes.size(), Cases.size());
  for (size_t I = 0; I < Cases.size(); ++I) {
    EXPECT_EQ(D.Attributes[I]->GetKind(), Cases[I].Kind) << Cases[I].Xml;
    EXPECT_EQ(D.Attributes[I]->GetIndex(), static_cast<int>(I));
  }
}

TEST(Descriptor, RowsAndExpansions) {
  TGameDescriptor D = Read(
      "<rows><row name=\"Speed\" xml=\"speed\" drawcol=\"2\" drawrow=\"$10\" "
      "headerpic=\"move_bmp\" "
      "mounts=\"superhero,&quot;super hero&quot;\"/></rows>"
      "<expansions><expansion name=\"Hyper\" xml=\"hyper\" vexholmsprefix=\"ht\" sortkey=\"B\" "
      "largeimage=\"big\" smallimage=\"small\"/></expansions>");
  ASSERT_EQ(D.Rows.size(), 1u);
  const IRow& R = *D.Rows[0];
  EXPECT_EQ(R.GetDrawCol(), 2);
  // "$10" is hexadecimal, hence 16.
  EXPECT_EQ(R.GetDrawRow(), 16);
  EXPECT_EQ(R.GetHeaderPic(), "move_bmp");
  EXPECT_TRUE(R.AppliesToMount("superhero"));
  // The mounts text is a comma list in which quotes keep a name with a blank in one piece; the XML
  // reader has already turned each &quot; into a quote.
  EXPECT_TRUE(R.AppliesToMount("super hero"));
  EXPECT_FALSE(R.AppliesToMount("titan"));
  const IExpansion& X = *D.Expansions[0];
  EXPECT_EQ(X.GetName(), "Hyper");
  EXPECT_EQ(X.GetVexholmsPrefix(), "ht");
  EXPECT_EQ(X.GetSortKey(), "B");
  EXPECT_EQ(X.GetLargeImage(), "big");
  EXPECT_EQ(X.GetSmallImage(), "small");
}

TEST(Descriptor, DocumentEdges) {
  // Everything after a zero byte is ignored; sections may be missing; the
  // root may have any name.
  std::string Bytes = "<other><consts><ssname>s</ssname></consts></other>";
  // Appended on its own, since a string built from a literal would end at an embedded zero and
  // lose the garbage after it.
  Bytes += '\0';
  Bytes += "garbage <<<";
  TGameDescriptor D = ReadGameDescriptor(Bytes);
  EXPECT_EQ(D.ScreenSaverName, "s");
  EXPECT_TRUE(D.Factions.empty());
  EXPECT_TRUE(D.Rows.empty());
  // A missing section is accepted, but elements left unclosed or an empty document throw.
  EXPECT_THROW(ReadGameDescriptor(std::string("<data><consts>")), EXmlError);
  EXPECT_THROW(ReadGameDescriptor(std::string("")), EXmlError);
}

TEST(Descriptor, IntegerRule) {
  struct TCase {
    std::string Text;
    int Value;
  };
  const std::vector<TCase> Cases = {
      {"12", 12}, {"-3", -3}, {"+4", 4}, {"$ff", 255},       {"$FFFFFFFF", -1}, {"", 0},
      {"x", 0},   {"1.5", 0}, {" 7", 0}, {"99999999999", 0}, {"$1FFFFFFFF", 0}};
  // Hexadecimal may fill all 32 bits and is then read as signed, so "$FFFFFFFF" is -1. A ninth
  // digit, a decimal too large for an int, a leading blank or a fraction makes the result 0;
  // nothing is clamped or cut short.
  for (const TCase& C : Cases) EXPECT_EQ(DescriptorInt(C.Text), C.Value) << C.Text;
}

}  // namespace
