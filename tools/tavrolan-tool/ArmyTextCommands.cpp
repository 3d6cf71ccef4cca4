// army-export and army-import: an army as text for a forum or a friend, and such text made
// into a saved army.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ToolSession.h"
#include "core/CodePage.h"
#include "core/FileUtils.h"
#include "core/TextHelpers.h"
#include "game/GlobalSingletons.h"
#include "lists/ArmyText.h"
#include "lists/FigureListDef.h"

namespace {

// The parser writes into this object and the command reads it later; the default applies when
// --format is absent.
struct TExportArgs {
  std::string Format = "text";
};

struct TImportArgs {
  std::string File;
  std::string Name;
};

void RunExport(TToolSession& Session, const TExportArgs& Args) {
  TArmyTextFormat Format = TArmyTextFormat::Plain;
  // The option's check has already limited the name to three words; a new format has to be added
  // there as well.
  ArmyTextFormatByName(Args.Format, Format);
  TFigListArmy& Army = Session.Game().GetArmy();
  // Forums and chats take UTF-8.
  std::cout << Windows1252ToUtf8(ArmyAsText(Army, Army.DisplayName(), Format));
}

// Everything that can refuse the text or the name comes before OpenArmy, so a refused import
// leaves the current army as it was.
void RunImport(TToolSession& Session, const TImportArgs& Args) {
  const std::string Bytes = ReadFileBytes(Session.UserPath(Args.File).string());
  // The lists work in Windows-1252. When the conversion from UTF-8 gives no value, the bytes are
  // used unchanged, which suits a file already in that code page.
  const std::string Text = Utf8ToWindows1252(Bytes).value_or(Bytes);
  const TArmyTextImport Import = ReadArmyText(Text);
  // One bad line rejects the whole text, and all bad lines are reported together so the user can
  // mend them in one go.
  if (!Import.Rejected.empty()) {
    std::string Message = "No army was made; these lines match no single figure:";
    for (const std::string& Line : DescribeRejected(Import)) Message += "\n  " + Line;
    throw std::runtime_error(Message);
  }
  // Reached by a text without bad lines that still yields no figure, which would otherwise make an
  // empty army.
  if (Import.Figures.empty()) throw std::runtime_error("The file names no figure: " + Args.File);
  IGame& Game = Session.Game();
  const std::string& Name = Args.Name;
  // The name is compared through the file it maps to, and this must happen before OpenArmy so that
  // an existing army is not taken for the new one.
  const std::filesystem::path Path = Game.GetArmyFolder() + MakeListFileName(Name);
  if (std::filesystem::exists(Path))
    throw std::runtime_error("An army named \"" + Args.Name +
                             "\" exists already: " + Path.string());
  // From here on GetArmy returns the new army, so opening, filling and saving must keep this
  // order.
  Game.OpenArmy(Name);
  ApplyArmyText(Game.GetArmy(), Import);
  Game.GetArmy().Save();
  // The number is that of entries in the import, not of copies: a single line for two Megaliths
  // counts as one.
  std::cout << "Made the army " << Args.Name << " of " << Import.Figures.size()
            << (Import.Figures.size() == 1 ? " figure line" : " figure lines") << "\n";
}

}  // namespace

void AddArmyTextCommands(CLI::App& App, TToolCommands& Commands) {
  // The option keeps a reference to Format and the handler runs after this function has returned,
  // so the handler's copy of the shared pointer keeps the object alive. Import below works the
  // same way.
  auto Export = std::make_shared<TExportArgs>();
  CLI::App& ExportCmd = AddCommand(
      App, Commands, "army-export", "Print the current army as text for a forum or a friend",
      "Prints the current army in UTF-8: its name, its point target and total, one line per "
      "figure ('2 x Veteran Megalith (X113) - 90 pts', the points the line costs), the army "
      "check's warnings and the notes, as plain text, Markdown or BBCode.",
      [Export](TToolSession& Session) { RunExport(Session, *Export); });
  ExportCmd.add_option("--format", Export->Format, "text (default), markdown or bbcode")
      ->option_text("FORMAT")
      ->check(CLI::IsMember({"text", "markdown", "bbcode"}));

  auto Import = std::make_shared<TImportArgs>();
  CLI::App& ImportCmd = AddCommand(
      App, Commands, "army-import", "Make a saved army from army text",
      "Reads army text (what army-export prints, in any of its formats, or lines typed by hand "
      "such as '2 Megalith', 'X113' or '1x Thunderwick 52'; UTF-8 or Windows-1252) and saves it "
      "as the new army NAME, which becomes the current army. A figure is found by its number "
      "first, then by its name without regard to case, the rank leading or not; a point cost "
      "at the end of the line tells figures of one name apart. When any line matches no single "
      "figure, nothing is written and each such line is named.",
      [Import](TToolSession& Session) { RunImport(Session, *Import); });
  ImportCmd.add_option("FILE", Import->File, "the army text")->required();
  // Required because the army's name is not taken from the text, even when army-export wrote one
  // into it.
  ImportCmd.add_option("--name", Import->Name, "the new army's name")
      ->option_text("NAME")
      ->required();
}
