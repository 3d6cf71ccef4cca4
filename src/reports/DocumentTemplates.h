#pragma once
// The formatting templates of the two army documents. Every literal percent
// sign is doubled, since the templates are filled with FillTemplate.
#include <string>

// Ten "%s": title, name, phone, screen name, email, army section, the three
// victory-point captions, the round rows.
std::string ScorecardTemplate(const std::string& WebSite);

// Five "%s": title, heading, figure blocks, power key cell, notes row.
std::string CribSheetTemplate(const std::string& WebSite);
