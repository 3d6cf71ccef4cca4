#pragma once
// The style sheets written into the HTML documents, each line ending CR LF.
#include <string>

enum class TStyleSheetKind {
  Report,     // the list report
  Scorecard,  // cells not text-aligned, so templates can align them
  CribSheet,  // as the scorecard, without the two span colours it never uses
};

std::string StyleSheet(TStyleSheetKind Kind);
