#pragma once
// Matching another player's trade list against ours. Their list says what they want
// (positive counts) and what they offer (negative), as our trade lists do; it comes as a
// list file of ours or as a CSV file whose first column names the figure (by number, or by
// name as the CSV import reads it) and whose second holds the count.
#include <stdexcept>
#include <string>
#include <vector>

class IGame;
class TFigList;

// The file is neither a list file nor a CSV file with figures and counts.
class ETradeMatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another player's counts, by actual figure (a virtual figure stands for its actual figure).
struct TTheirTrades {
  struct TEntry {
    std::string Num;
    int Count = 0;  // > 0 wanted, < 0 offered
  };
  std::vector<TEntry> Known;  // in the file's order, one entry per figure
  // Figures our database does not know, as the file names them, with their counts.
  struct TUnknown {
    std::string Key;
    int Count = 0;
  };
  std::vector<TUnknown> Unknown;
};

// Reads the bytes of a list file or of a CSV file (what it is shows in its first
// character). Raises ETradeMatchError naming FileName for anything else.
TTheirTrades ReadTheirTrades(const std::string& Bytes, const std::string& FileName);

struct TTradeMatchLine {
  std::string Num;
  std::string Text;  // "<rank> <name>"
  int Count = 0;     // copies that can change hands
  int Points = 0;    // the figure's points
  long long TotalPoints() const { return static_cast<long long>(Count) * Points; }
};

struct TTradeMatch {
  // What they offer that our trade list wants: as many as they offer and we want.
  std::vector<TTradeMatchLine> TheyOffer;
  // What they want that our trade list offers: as many as they want and we offer.
  std::vector<TTradeMatchLine> TheyWant;
  std::vector<TTheirTrades::TUnknown> Unknown;
  static long long Total(const std::vector<TTradeMatchLine>& Lines);
  static int Copies(const std::vector<TTradeMatchLine>& Lines);
};

// The figures that can change hands between Theirs and our trade list Ours, in number order.
TTradeMatch MatchTrades(const TTheirTrades& Theirs, const TFigList& Ours);

// The match as text to read or paste (two headed lists with their totals, then the unknown
// figures), or as CSV (one row per line: list, number, figure, count, points, total points).
std::string TradeMatchText(const TTradeMatch& Match);
std::string TradeMatchCsv(const TTradeMatch& Match);
