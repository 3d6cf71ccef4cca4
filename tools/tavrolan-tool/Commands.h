#pragma once
// The commands of the tool. Each group registers its subcommands on the
// command-line parser; a command runs only after the whole command line has
// parsed, so that a usage error never touches the program folder.
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI
class TToolSession;

struct TToolCommand {
  CLI::App* Parser = nullptr;
  std::function<void(TToolSession&)> Run;
};
using TToolCommands = std::vector<TToolCommand>;

// Registers a command: a one-line summary for the tool's command list, the
// details for the command's own --help, and what it does.
CLI::App& AddCommand(CLI::App& App, TToolCommands& Commands, const std::string& Name,
                     const std::string& Summary, const std::string& Details,
                     std::function<void(TToolSession&)> Run);
// The KIND argument: one of Kinds.
void AddKindArgument(CLI::App& Command, std::string& Kind, const std::vector<std::string>& Kinds);
// --output FILE; without it the document goes to DefaultName in the program folder.
void AddOutputOption(CLI::App& Command, std::string& Output, const std::string& DefaultName);

// A game text typed on the command line (a list name, a player's field) as the program keeps it:
// UTF-8 becomes the code page with references (core/CodePage.h); bytes that are not UTF-8 are
// taken to be in the code page already.
std::string ProgramText(const std::string& Typed);
// Converts the option's values with ProgramText before any check sees them.
void TakesProgramText(CLI::Option& Option);
// A message for the terminal (UTF-8). The program's messages mix its own text (the code page)
// with file paths (UTF-8): text that is valid UTF-8 keeps its bytes, and the references of
// characters the code page lacks become those characters either way.
std::string TerminalText(const std::string& Text);

// report
void AddReportCommands(CLI::App& App, TToolCommands& Commands);
// open, count, check
void AddListCommands(CLI::App& App, TToolCommands& Commands);
// randomize, concurrent
void AddArmyCommands(CLI::App& App, TToolCommands& Commands);
// import-file, scorecard, cribsheet
void AddDocumentCommands(CLI::App& App, TToolCommands& Commands);
// update-check, sync
void AddOnlineCommands(CLI::App& App, TToolCommands& Commands);
// import-csv
void AddImportCsvCommand(CLI::App& App, TToolCommands& Commands);
// completion, trade-match, backup, restore
void AddCollectorCommands(CLI::App& App, TToolCommands& Commands);
// army-export, army-import
void AddArmyTextCommands(CLI::App& App, TToolCommands& Commands);
// add-figures, remove-figure
void AddPlayerFigureCommands(CLI::App& App, TToolCommands& Commands);
