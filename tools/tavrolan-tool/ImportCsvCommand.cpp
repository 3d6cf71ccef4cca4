// import-csv: the current inventory from a spreadsheet saved as CSV, as the program's
// import window does it.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ToolErrors.h"
#include "ToolSession.h"
#include "core/FileUtils.h"
#include "game/GlobalSingletons.h"
#include "lists/CsvImport.h"
#include "lists/FigureListDef.h"

namespace {

// Columns are counted from 1, as the user types them, and 0 means that the option was not given.
struct TImportCsvArgs {
  std::string File;
  int NumberColumn = 0;
  int NameColumn = 0;
  int CountColumn = 0;
  bool Add = false;
  bool IgnoreUnmatched = false;
};

void RunImportCsv(TToolSession& Session, const TImportCsvArgs& Args) {
  // The two tests are equal when both columns are missing or both are given, and either case is
  // refused. The parser cannot report this by itself, as neither option is marked as required.
  if ((Args.NumberColumn == 0) == (Args.NameColumn == 0))
    throw EUsageError("give either --number-column or --name-column");
  const std::string File = Session.UserPath(Args.File).string();
  TCsvTable Table;
  try {
    // Only a CSV error is reworded to name the file; other exceptions, such as those from reading
    // it, pass through as they are.
    Table = ParseCsv(ReadFileBytes(File));
  } catch (const ECsvError& Error) {
    throw std::runtime_error("The CSV file \"" + File + "\" cannot be imported: " + Error.what());
  }
  TCsvMapping Mapping;
  Mapping.KeyKind = Args.NumberColumn != 0 ? ckNumber : ckName;
  // The mapping counts from 0, so --number-column 3 becomes 2. The check above guarantees that
  // exactly one of the two columns is set.
  Mapping.KeyColumn = (Args.NumberColumn != 0 ? Args.NumberColumn : Args.NameColumn) - 1;
  Mapping.CountColumn = Args.CountColumn - 1;
  // Needs the count column already converted, and must be set before MatchCsv reads the mapping.
  Mapping.HeaderRow = CsvHasHeader(Table, Mapping.CountColumn);
  const TCsvImport Import = MatchCsv(Table, Mapping);
  // Listed before the refusal below, so that the user sees which rows stopped the import.
  for (const std::string& Line : DescribeRejected(Import)) std::cerr << Line << "\n";
  if (!Import.Unmatched.empty() && !Args.IgnoreUnmatched)
    throw std::runtime_error(std::to_string(Import.Unmatched.size()) +
                             " rows match no figure; nothing was imported "
                             "(--ignore-unmatched imports the other rows)");
  // Replacing the counts with nothing would empty the inventory.
  if (Import.Matched.empty())
    throw std::runtime_error("The CSV file \"" + File +
                             "\" has no row that can be imported; nothing was changed");
  // The refusals above come before the inventory is touched, so a file that is turned down leaves
  // it as it was.
  TFigListInventory& Inventory = Session.Game().GetInventory();
  // For a figure held twice and listed with 3, --add gives 5 and a plain import gives 3. The
  // change is kept on disk by the Save that follows, and success is reported after that.
  ApplyCsvImport(Inventory, Import, Args.Add);
  Inventory.Save();
  std::cout << (Args.Add ? "Added " : "Imported ") << Import.Matched.size() << " figures from "
            << Import.RowsRead << " rows to " << Inventory.DisplayName() << "\n";
  // Unmatched rows get this far only with --ignore-unmatched; otherwise the check above has
  // thrown.
  if (!Import.Unmatched.empty())
    std::cout << Import.Unmatched.size() << " rows matched no figure and were left out\n";
}

}  // namespace

void AddImportCsvCommand(CLI::App& App, TToolCommands& Commands) {
  auto Args = std::make_shared<TImportCsvArgs>();
  CLI::App& Command = AddCommand(
      App, Commands, "import-csv", "Fill the current inventory from a spreadsheet's CSV file",
      "Reads FILE (comma or semicolon separated, quoted fields, UTF-8 or Windows-1252; a first "
      "row whose count is no number is taken for a header unless another of its cells names a "
      "figure) and matches each row to a figure by its number or its name, without regard to "
      "case. The inventory then holds exactly the file's counts, or with --add the file's "
      "counts on top of its own, and is saved. Rows that cannot be imported are listed on "
      "standard error; when there are any, nothing is imported and the tool ends with 1, unless "
      "--ignore-unmatched is given. A file with no row to import changes nothing and ends with "
      "1.",
      [Args](TToolSession& Session) { RunImportCsv(Session, *Args); });
  Command.add_option("FILE", Args->File, "the CSV file")->required();
  // The lower bound of 1 keeps 0 free as the mark for an option not given, which RunImportCsv
  // relies on.
  Command.add_option("--number-column", Args->NumberColumn, "the column holding figure numbers")
      ->option_text("N")
      ->check(CLI::Range(1, 10000));
  Command.add_option("--name-column", Args->NameColumn, "the column holding figure names")
      ->option_text("N")
      ->check(CLI::Range(1, 10000));
  // Required, so subtracting 1 in RunImportCsv cannot give a negative column.
  Command.add_option("--count-column", Args->CountColumn, "the column holding the counts")
      ->option_text("N")
      ->required()
      ->check(CLI::Range(1, 10000));
  Command.add_flag("--add", Args->Add, "add to the inventory's counts instead of replacing them");
  Command.add_flag("--ignore-unmatched", Args->IgnoreUnmatched,
                   "import the rows that match a figure and leave out the others");
}
