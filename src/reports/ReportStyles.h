#pragma once
// The style sheets written into the HTML documents, each line ending CR LF.
#include <string>

enum class TStyleSheetKind {
  Report,     // the list report: cells aligned left, the rows of all clicks set apart
  Scorecard,  // cells not text-aligned, so templates can align them; rows to write in
  CribSheet,  // as the scorecard, with the dial's cells spaced and coloured in print too
};

std::string StyleSheet(TStyleSheetKind Kind);
