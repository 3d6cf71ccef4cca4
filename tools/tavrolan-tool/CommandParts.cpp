/*
 * Holds the steps that the command groups share when they register subcommands, and the conversion
 * of text between the terminal and the program. AddCommand pairs a parser node with the function
 * to run later. The argument helpers bind options to the caller's strings, which must stay alive
 * until parsing ends.
 */
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Commands.h"
#include "core/CodePage.h"

CLI::App& AddCommand(CLI::App& App, TToolCommands& Commands, const std::string& Name,
                     const std::string& Summary, const std::string& Details,
                     std::function<void(TToolSession&)> Run) {
  CLI::App* Command = App.add_subcommand(Name, Summary);
  Command->footer(Details);
  Commands.push_back({Command, std::move(Run)});
  return *Command;
}

void AddKindArgument(CLI::App& Command, std::string& Kind, const std::vector<std::string>& Kinds) {
  std::string Text;
  // Kinds a, b and c give "a, b or c", while a single kind stands alone.
  for (size_t I = 0; I < Kinds.size(); ++I)
    Text += (I == 0 ? "" : I + 1 == Kinds.size() ? " or " : ", ") + Kinds[I];
  Command.add_option("KIND", Kind, Text)->required()->check(CLI::IsMember(Kinds));
}

void AddOutputOption(CLI::App& Command, std::string& Output, const std::string& DefaultName) {
  Command
      .add_option("--output", Output,
                  "Write to FILE, or to standard output when FILE is '-' (default: " + DefaultName +
                      " in the program folder)")
      ->option_text("FILE");
}

std::string ProgramText(const std::string& Typed) {
  std::optional<std::string> Text = Utf8ToWindows1252(Typed);
  return Text ? *Text : Typed;
}

void TakesProgramText(CLI::Option& Option) {
  Option.transform([](std::string Typed) { return ProgramText(Typed); });
}

std::string TerminalText(const std::string& Text) {
  if (!Utf8ToWindows1252(Text)) return Windows1252ToUtf8(Text);
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t At = 0; At < Text.size();) {
    char32_t C;
    // A length of zero means that no reference starts here; the byte is then copied as it is, so
    // multi-byte characters pass through unchanged.
    if (const std::size_t Length = KeptReferenceAt(std::string_view(Text).substr(At), C)) {
      Out += Windows1252ToUtf8(Text.substr(At, Length));
      At += Length;
    } else {
      Out += Text[At++];
    }
  }
  return Out;
}
