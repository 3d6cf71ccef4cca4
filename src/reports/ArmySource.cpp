/*
 * Copies an army list, either one in memory or one read from a file, into the plain listing that
 * the document builders take.
 */
#include "reports/ArmySource.h"

#include "lists/FigureListDef.h"

TArmyListing ArmyListingOf(const TFigList& Army) {
  TArmyListing Listing;
  Listing.Name = Army.DisplayName();
  Listing.Points = Army.TotalPoints();
  Listing.Notes = Army.GetNotes();
  for (int I = Army.FirstIndex(); I <= Army.LastIndex(); ++I) {
    const int Count = Army.CountAt(I);
    // Added before the figure is looked up, so a position whose figure is not found still counts
    // in the total.
    Listing.FigureCount += Count;
    if (Count > 0) {
      if (IFigurePtr Figure = Army.FigureAt(I)) Listing.Figures.push_back({Figure, Count});
    }
  }
  return Listing;
}

TArmyListing ArmyListingFromFile(const std::string& FileName) {
  // This list ends with the call; the listing keeps its own strings and shared pointers to the
  // figures.
  const TFigListArmy Army(FileName);
  return ArmyListingOf(Army);
}
