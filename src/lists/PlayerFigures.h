#pragma once
// Figures the player adds because the figure database lacks them (a set that came out after
// it). They live in a file of the player's own beside the database, in the database's own
// layout, so that a newer database replaces the database and never the player's additions.
// The master list merges them after the database's figures; a number the database has
// already keeps the database's figure.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IGame;
class TXmlElement;

// The file name, beside the figure database.
inline constexpr char PlayerFiguresFileName[] = "hcmyfigs.xml";

// The player's figures file of the figure database DatabaseFile.
std::string PlayerFiguresFileOf(const std::string& DatabaseFile);

class TPlayerFigures {
 public:
  // Reads the file; a missing file holds no figures. A file that cannot be read holds none
  // either, and is kept aside under a new name before it is first saved over.
  explicit TPlayerFigures(std::string FileName);
  ~TPlayerFigures();
  TPlayerFigures(const TPlayerFigures&) = delete;
  TPlayerFigures& operator=(const TPlayerFigures&) = delete;

  const std::string& FileName() const { return FFileName; }
  // The figure elements, in file order.
  const TXmlElement& Root() const { return *FRoot; }
  const TXmlElement* Find(const std::string& Num) const;
  std::vector<std::string> Numbers() const;
  // Why the file could not be read; empty when it could (or did not exist).
  const std::string& Damage() const { return FDamage; }

  // Adds the figure elements of Figures, replacing one of the same number.
  void Add(const TXmlElement& Figures);
  // False when no figure of that number was added.
  bool Remove(const std::string& Num);
  // Writes the file whole or not at all.
  void Save();

 private:
  std::string FFileName;
  std::unique_ptr<TXmlElement> FRoot;
  std::string FDamage;
};

// A row of a figures spreadsheet that could not be made into a figure, and why.
struct TFigureRowError {
  int Row = 0;  // 1-based, as a spreadsheet numbers its rows
  std::string Reason;
};

struct TFiguresFromCsv {
  // A root holding one figure element per row, in the figure database's layout.
  std::unique_ptr<TXmlElement> Figures;
  std::vector<TFigureRowError> Errors;
};

// Reads a spreadsheet of figures: a header row naming the descriptor's attributes by caption
// or xml name (Number, Name, Rank, Points, Faction, Range, Targets, Rarity, Sculpt, ...; "set"
// names the set the number's letter gives), one column per dial row named as the descriptor
// names it (speed, attack, defense, damage) holding the clicks separated by "/", and an
// "abilities" column holding each click's abilities by name, clicks separated by "/" and
// abilities within a click by ";" or "+". Every row becomes a figure or an error; a number
// the figure database has, or that an earlier row has, is an error (one of the player's own
// figures is replaced when added). Throws ECsvError for bytes that are no CSV.
TFiguresFromCsv ReadFiguresCsv(const std::string& Bytes, IGame& Game);

struct TFigureFromCells {
  // A root holding the one figure element; null when the cells are at fault.
  std::unique_ptr<TXmlElement> Figures;
  std::string Fault;
};

// One figure from cells named as a spreadsheet's header names them ("Number", "Speed", ...),
// with the spreadsheet's rules: what the New Figure window gives.
TFigureFromCells FigureFromCells(const std::vector<std::pair<std::string, std::string>>& Cells,
                                 IGame& Game);

// "Row 4: points "abc" is not a whole number" for each error.
std::vector<std::string> DescribeErrors(const std::vector<TFigureRowError>& Errors);
