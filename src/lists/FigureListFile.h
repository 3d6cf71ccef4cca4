#pragma once
// The file format shared by inventories, armies and trade lists: a root
// element (named "army" for every kind) with the optional attributes notes and
// pointlimit, and one child per figure with the attributes count and id.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class TXmlElement;

// A number in a list file that is not an integer.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A whole decimal integer with an optional sign; raises EConvertError
// "'<text>' is not a valid integer value" for anything else.
int StrToInt(std::string_view Text);

// The figure number an entry's id stands for; nothing for an id shorter than
// two characters. Older files wrote virtual figures as "*001L" and numbers
// without their set letter as "001"; both read as today's numbers.
std::optional<std::string> ListIdToNumber(const std::string& Id);

// No collection holds more copies of one figure; a larger count in a file is
// damage, and sums of counts times points stay far from the integer limits.
inline constexpr int MaxListCount = 1000000;

// A sum of counts times points, made in 64 bits, as an int: capped at the
// limits, never wrapped round.
inline int ClampToInt(std::int64_t Value) {
  return static_cast<int>(std::clamp<std::int64_t>(Value, INT_MIN, INT_MAX));
}

// Hands every entry of a list document to Store, in document order, whatever
// the element names; a later entry with the same number wins when Store
// overwrites. Raises EConvertError at the first count that is not an integer
// or lies beyond MaxListCount either way, after the entries before it were stored.
void ReadCounts(const TXmlElement& Root,
                const std::function<void(const std::string& Num, int Count)>& Store);

// What of a list file the reader does not take in, which a save would therefore drop:
// anything but the root's notes and pointlimit, entries holding exactly a count and an id
// of two characters or more, and white space (a comment, text, a damaged attribute name,
// an element inside an entry). Empty when the reader takes in the whole file; else the
// first such part, for a message ("an attribute 'hd'"). Bytes is the file's text.
std::string UnreadListContent(const TXmlElement& Root, std::string_view Bytes);

// Every line break (CR LF, a lone CR or a lone LF) as CR LF, the form in which
// a list file keeps the line breaks of its notes.
std::string CrLfLineBreaks(std::string_view Text);
