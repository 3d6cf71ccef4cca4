// tavrolan-tool [--folder DIR] COMMAND [OPTIONS]
#include <CLI/CLI.hpp>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "ToolErrors.h"
#include "ToolSession.h"

namespace {

constexpr const char* ToolName = "tavrolan-tool";

// Messages go to a terminal or a script's log one per line; a message that
// carries line breaks (some of the program's message-box texts do) is joined.
std::string OneLine(std::string Text) {
  for (char& C : Text)
    if (C == '\r' || C == '\n') C = ' ';
  return Text;
}

// CLI11's message, with the help to read next; a first word that names no
// command is called what it is.
std::string UsageMessage(CLI::App& App, const CLI::ParseError& Error) {
  const std::vector<CLI::App*> Parsed = App.get_subcommands();
  const std::vector<std::string> Rest = App.remaining();
  if (Parsed.empty() && !Rest.empty())
    return "unknown command '" + Rest.front() + "' (see " + ToolName + " --help)";
  if (Parsed.empty() && dynamic_cast<const CLI::RequiredError*>(&Error))
    return std::string("no command given (see ") + ToolName + " --help)";
  const std::string Help =
      std::string(ToolName) + (Parsed.empty() ? "" : " " + Parsed.front()->get_name()) + " --help";
  return std::string(Error.what()) + " (see " + Help + ")";
}

int Fail(int Code, const std::string& Message) {
  std::cerr << ToolName << ": " << OneLine(Message) << "\n";
  return Code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App App{
      "Reports, the army check, the army search, concurrent armies, the site import file, the "
      "site download and the update check of the Tavrolan collection manager, without a window. "
      "Works on the program folder's lists "
      "and settings as the program does, and saves the settings when it ends.",
      ToolName};
  std::string Folder;
  App.add_option(
         "--folder", Folder,
         "Program folder: the folder holding hcfigdata.xml, hcconfig.xml and the list "
         "folders (default: the program's own, the folder of this executable, or for one in a "
         "system location such as /usr/bin the player's folder, ~/Tavrolan unless another "
         "was chosen)")
      ->option_text("DIR");
  int LockWait = 60;
  App.add_option("--wait", LockWait,
                 "Seconds to wait while another Tavrolan works on the program folder (default "
                 "60); after that the command fails")
      ->option_text("SECONDS")
      ->check(CLI::Range(0, 3600));
  App.require_subcommand(1);
  App.fallthrough();
  App.footer("Run '" + std::string(ToolName) + " COMMAND --help' for the options of a command.");

  TToolCommands Commands;
  AddReportCommands(App, Commands);
  AddListCommands(App, Commands);
  AddArmyCommands(App, Commands);
  AddDocumentCommands(App, Commands);
  AddOnlineCommands(App, Commands);
  AddImportCsvCommand(App, Commands);
  AddCollectorCommands(App, Commands);
  AddArmyTextCommands(App, Commands);
  AddPlayerFigureCommands(App, Commands);

  try {
    App.parse(argc, argv);
  } catch (const CLI::CallForHelp& E) {
    return App.exit(E);
  } catch (const CLI::ParseError& E) {
    return Fail(ExitUsage, UsageMessage(App, E));
  }

  const TToolCommand* Command = nullptr;
  for (const TToolCommand& C : Commands)
    if (C.Parser->parsed()) Command = &C;
  if (!Command)
    return Fail(ExitUsage, std::string("no command given (see ") + ToolName + " --help)");

  std::unique_ptr<TToolSession> Session;
  try {
    Session = std::make_unique<TToolSession>(Folder, std::chrono::seconds(LockWait));
    Command->Run(*Session);
  } catch (const EUsageError& E) {
    return Fail(ExitUsage,
                std::string(E.what()) + " (see " + Command->Parser->get_name() + " --help)");
  } catch (const std::exception& E) {
    // A command that fails leaves the settings file as it was: whatever it
    // changed in them on the way belongs to the work that did not happen.
    return Fail(ExitFailure, TerminalText(E.what()));
  }
  try {
    Session->Finish();
    return ExitSuccess;
  } catch (const std::exception& E) {
    // The command's own files are written; a script that ran it again would do the work
    // twice (count a figure twice).
    return Fail(ExitSettingsNotSaved,
                "The command's work was done and saved, but the settings were not saved: " +
                    std::string(E.what()));
  }
}