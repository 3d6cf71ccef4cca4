#pragma once
// The community site's side of an inventory: the import file the player
// pastes into the site's bulk-import form, and the reading of the collection
// text the site sends back on download.
#include <string>
#include <string_view>

#include "core/CollectionUtils.h"

class TFigList;
class TFigListInventory;

inline constexpr const char* ImportFileName = "vexholms-import.csv";

// The message shown once the import file has been written.
inline constexpr const char* ImportFileCreatedText =
    "The file 'vexholms-import.csv' has been created in this program's folder.  This should "
    "allow you to import your complete inventory into Vexholms.  This data has also been "
    "copied into your clipboard so that you can just paste it into their browser form.";

// False for an empty code and one holding a control character (a line break),
// a comma, a semicolon or a double quote: such a code would break the import
// file's lines and fields, and the figure is left out.
bool IsUsableSiteCode(std::string_view Code);

// One line "<site code>,<count>" per figure of the index space that is not a
// virtual figure and has a usable site code, counts of 0 included; the lines sorted
// as strings, each ending with CR LF.
std::string BuildImportFile(const TFigList& Inventory);

// Site code -> figure number (as the key's Info) over every figure of the master list.
IStringHashPtr BuildSiteCodeIndex(const TFigList& Master);

// Before a download: every figure of the master list that has a site code
// gets the count 0, so that figures the site does not report end at 0.
void ResetSiteCounts(const TFigList& Master, TFigListInventory& Inventory);

// Reads one collection body and sets the inventory count of every figure it
// reports. A line counts when, after its first comma, it holds more than two
// comma-text fields, the first a known site code, and the last a whole number
// of 0 or more once its last four characters are dropped; every other line is
// skipped. Returns the number of counts set. Does not notify.
int ParseCollectionBody(std::string_view Body, const IStringHash& SiteCodes,
                        TFigListInventory& Inventory);

// How a reply to a collection request reads. Lines: the collection lines, those from which
// ParseCollectionBody can read a count (their site code known or not). NotACollection:
// empty when the reply is a collection text, which holds nothing but collection lines,
// blank lines and, first, one header line naming the columns (commas, no markup, no digit
// in its count field); else what came back instead, for a message ("an empty reply", "a line
// beginning '<html>Down for maintenance</html>'").
struct TCollectionBodyCheck {
  int Lines = 0;
  std::string NotACollection;
};
TCollectionBodyCheck CheckCollectionBody(std::string_view Body);
