#pragma once
// The quotations the knocked-out cells' hint draws from.
#include <array>

struct TQuote {
  const char* Quotation;
  const char* Attribution;
};

inline constexpr int DeathQuoteCount = 37;
const std::array<TQuote, DeathQuoteCount>& DeathQuotes();
