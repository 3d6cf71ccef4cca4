#include "reports/ArmySource.h"

#include "lists/FigureListDef.h"

TArmyListing ArmyListingOf(const TFigList& Army) {
  TArmyListing listing;
  listing.Name = Army.DisplayName();
  listing.Points = Army.TotalPoints();
  listing.Notes = Army.GetNotes();
  for (int i = Army.FirstIndex(); i <= Army.LastIndex(); ++i) {
    const int count = Army.CountAt(i);
    listing.FigureCount += count;
    if (count > 0) {
      if (IFigurePtr figure = Army.FigureAt(i)) listing.Figures.push_back({figure, count});
    }
  }
  return listing;
}

TArmyListing ArmyListingFromFile(const std::string& FileName) {
  const TFigListArmy army(FileName);
  return ArmyListingOf(army);
}
