#pragma once
// The game descriptor: attributes (list columns), expansions, factions, mounts,
// ranks, dial rows and constants, read once from an XML document.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/Interfaces.h"
#include "core/TextHelpers.h"

class TXmlElement;

// Attribute kinds, derived from an attribute's xml name (case-sensitive).
enum TAttributeKind : int {
  akPlain = 0,
  akCount = 1,
  akSculpt = 2,
  akSculptCount = 3,
  akTrade = 4,
  akWant = 5,
  akFaction = 6,
  akRelease = 7,
  akNum = 8,
  akRank = 9,
  akMount = 10,
  akArc = 11,
  akRangedTargets = 12,
  akPrimaryTargets = 13,
  akSecondaryTargets = 14,
  akPoints = 15,
  akName = 16,
};

// The kind of an attribute with this xml name; akPlain for any other name.
int AttributeKindFromXml(std::string_view Xml);

class IAttribute : public IInterface {
 public:
  virtual bool IsHidden() const = 0;
  virtual int GetIndex() const = 0;
  virtual const std::string& GetName() const = 0;
  virtual bool IsNumeric() const = 0;
  virtual int GetKind() const = 0;
  virtual const std::string& GetXml() const = 0;
};
using IAttributePtr = std::shared_ptr<IAttribute>;

class IExpansion : public IInterface {
 public:
  virtual int GetIndex() const = 0;
  virtual const std::string& GetLargeImage() const = 0;
  virtual const std::string& GetName() const = 0;
  virtual const std::string& GetVexholmsPrefix() const = 0;
  virtual const std::string& GetSmallImage() const = 0;
  virtual const std::string& GetSortKey() const = 0;
  virtual const std::string& GetXml() const = 0;
};
using IExpansionPtr = std::shared_ptr<IExpansion>;

class IMount : public IInterface {
 public:
  virtual bool IsDefault() const = 0;
  virtual const std::string& GetImage() const = 0;
  virtual int GetIndex() const = 0;
  virtual const std::string& GetName() const = 0;
  virtual const std::string& GetSortKey() const = 0;
  virtual const std::string& GetXml() const = 0;
};
using IMountPtr = std::shared_ptr<IMount>;

class IRow : public IInterface {
 public:
  virtual bool AppliesToMount(const std::string& MountXml) const = 0;
  virtual int GetDrawCol() const = 0;
  virtual int GetDrawRow() const = 0;
  virtual const std::string& GetHeaderPic() const = 0;
  virtual int GetIndex() const = 0;
  virtual bool IsMainDial() const = 0;
  virtual const std::string& GetName() const = 0;
  virtual const std::string& GetXml() const = 0;
};
using IRowPtr = std::shared_ptr<IRow>;

struct TFactionData {
  std::string Name;
  std::string Text;        // the team ability paragraph, runs of spaces reduced to one
  std::string SmallImage;  // the derived image name when the descriptor gives none
  std::string Image;       // derived image name (MakeResourceName of the name)
  bool DungeonMode = false;
  std::uint32_t Foreground = 0;
};

struct TRankData {
  std::string Name;
  std::string Image;
  std::string SmallImage;   // the image when the descriptor gives none
  char SortKey = '\0';      // first character of sortkey
  std::uint32_t Color = 0;  // 0x00BBGGRR
};

// Plain implementations of the entry interfaces; fields are set by the reader.
class TAttribute : public IAttribute {
 public:
  bool Hidden = false;
  int Index = 0;
  std::string Name;
  bool Numeric = false;
  int Kind = akPlain;
  std::string Xml;

  bool IsHidden() const override { return Hidden; }
  int GetIndex() const override { return Index; }
  const std::string& GetName() const override { return Name; }
  bool IsNumeric() const override { return Numeric; }
  int GetKind() const override { return Kind; }
  const std::string& GetXml() const override { return Xml; }
};

class TExpansion : public IExpansion {
 public:
  int Index = 0;
  std::string LargeImage;
  std::string Name;
  std::string VexholmsPrefix;
  std::string SmallImage;
  std::string SortKey;
  std::string Xml;

  int GetIndex() const override { return Index; }
  const std::string& GetLargeImage() const override { return LargeImage; }
  const std::string& GetName() const override { return Name; }
  const std::string& GetVexholmsPrefix() const override { return VexholmsPrefix; }
  const std::string& GetSmallImage() const override { return SmallImage; }
  const std::string& GetSortKey() const override { return SortKey; }
  const std::string& GetXml() const override { return Xml; }
};

class TMount : public IMount {
 public:
  bool Default = false;
  std::string Image;
  int Index = 0;
  std::string Name;
  std::string SortKey;
  std::string Xml;

  bool IsDefault() const override { return Default; }
  const std::string& GetImage() const override { return Image; }
  int GetIndex() const override { return Index; }
  const std::string& GetName() const override { return Name; }
  const std::string& GetSortKey() const override { return SortKey; }
  const std::string& GetXml() const override { return Xml; }
};

class TRow : public IRow {
 public:
  IStringListPtr Mounts;
  int DrawCol = 0;
  int DrawRow = 0;
  std::string HeaderPic;
  int Index = 0;
  bool MainDial = true;
  std::string Name;
  std::string Xml;

  bool AppliesToMount(const std::string& MountXml) const override;
  int GetDrawCol() const override { return DrawCol; }
  int GetDrawRow() const override { return DrawRow; }
  const std::string& GetHeaderPic() const override { return HeaderPic; }
  int GetIndex() const override { return Index; }
  bool IsMainDial() const override { return MainDial; }
  const std::string& GetName() const override { return Name; }
  const std::string& GetXml() const override { return Xml; }
};

// Everything the descriptor holds, in descriptor order.
struct TGameDescriptor {
  std::vector<TFactionData> Factions;
  TIndexSet DefaultFactions;
  std::vector<IExpansionPtr> Expansions;
  std::vector<TRankData> Ranks;
  int DefaultRank = 0;
  TIndexSet UniqueRanks;
  std::vector<IAttributePtr> Attributes;
  std::vector<IMountPtr> Mounts;
  std::vector<IRowPtr> Rows;

  std::string MasterXml;
  std::string ScreenSaverName;
  std::string VexholmsName;
  std::string PicturesSubfolder;
  std::string Victory1Text;
  std::string Victory2Text;
  std::string Victory3Text;
};

// Reads a descriptor document (bytes up to the first zero byte). A document that
// is not XML raises EXmlError; a missing section reads as an empty one.
TGameDescriptor ReadGameDescriptor(std::string_view Bytes);
TGameDescriptor ReadGameDescriptor(const TXmlElement& Root);

// The descriptor's reading rules, shared with the figure database reader.
// Booleans: true only for exactly "true".
bool DescriptorBool(const std::string& Value);
// Decimal, or hexadecimal after a leading "$"; empty or invalid gives 0.
int DescriptorInt(const std::string& Value);
