/*
 * Shows what restoring a backup archive would change and, once the player agrees, does it.
 * LoadArchive turns the archive into FPlan and describes it, Execute opens the dialog only if that
 * worked, and Restore applies the same plan. The Restored signal goes out after a success and
 * after a failure part way, as files may have changed in both cases.
 */
#include "ui/formRestoreDef.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BackupArchive.h"
#include "core/FileUtils.h"
#include "game/GlobalSingletons.h"
#include "lists/ProgramBackup.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/TextConvert.h"

TformRestore::TformRestore(QWidget* Parent)
    : QDialog(Parent),
      lblManifest(new QLabel(this)),
      lbEntries(new QListWidget(this)),
      lblSummary(new QLabel(this)),
      btRestore(new QPushButton(QStringLiteral("&Restore"), this)) {
  setObjectName(QStringLiteral("formRestore"));
  setWindowTitle(QStringLiteral("Restore"));
  lblManifest->setObjectName(QStringLiteral("lblManifest"));
  lblManifest->setWordWrap(true);
  lbEntries->setObjectName(QStringLiteral("lbEntries"));
  lbEntries->setAccessibleName(QStringLiteral("What the archive holds"));
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  lblSummary->setWordWrap(true);
  btRestore->setObjectName(QStringLiteral("btRestore"));
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  Buttons->addButton(btRestore, QDialogButtonBox::AcceptRole);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(lblManifest);
  Layout->addWidget(lbEntries, 1);
  Layout->addWidget(lblSummary);
  Layout->addWidget(Buttons);
  resize(560, 440);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TformRestore::~TformRestore() = default;

bool TformRestore::LoadArchive(const QString& FileName) {
  // The old plan goes first, so an archive that fails to load leaves none behind and Restore
  // cannot apply the previous one.
  FPlan.reset();
  try {
    IGame& Game = GetGame();
    const std::string Name = PathFromQString(FileName);
    FPlan = std::make_unique<TRestorePlan>(
        ReadBackup(ReadFileBytes(Name), Name, Game.GetProgramFolder(), ProgramBackupAreas(Game)));
  } catch (const std::exception& Error) {
    ShowError(MessageToQString(Error.what()) + QStringLiteral("\nNothing was changed."));
    return false;
  }
  const TBackupManifest& M = FPlan->Manifest;
  QString Counts;
  // Each count brings its own leading comma, as the text follows the file total: 12 files with 3
  // of kind "army" read "12 files, 3 army".
  for (const auto& [Kind, Count] : M.Counts)
    Counts += QStringLiteral(", %1 %2").arg(Count).arg(ToQString(Kind));
  lblManifest->setText(QStringLiteral("%1\nWritten by Tavrolan %2 on %3 UTC: %4 files%5")
                           .arg(FileName, ToQString(M.Version), ToQString(M.Date))
                           .arg(M.Files)
                           .arg(Counts));
  lbEntries->clear();
  for (const std::string& Line : DescribeRestore(*FPlan)) lbEntries->addItem(ToQString(Line));
  // These numbers come from the plan made above, before the player has answered.
  lblSummary->setText(
      QStringLiteral("%1 files are added, %2 replaced (each kept beside it as "
                     "NAME.replaced-N first) and %3 are the same already. Files the archive does "
                     "not hold stay as they are.")
          .arg(FPlan->Count(raNew))
          .arg(FPlan->Count(raReplace))
          .arg(FPlan->Count(raSame)));
  return true;
}

void TformRestore::Execute(const QString& FileName) {
  if (LoadArchive(FileName) && exec() == QDialog::Accepted) Restore();
}

bool TformRestore::Restore() {
  // There is no plan before a successful load or after a completed restore, so one plan is not
  // carried out again after it succeeded.
  if (!FPlan) return false;
  std::vector<std::string> Kept;
  try {
    Kept = ApplyRestore(*FPlan, GetGame().GetProgramFolder());
  } catch (const std::exception& Error) {
    ShowError(QStringLiteral("The restore stopped: ") + MessageToQString(Error.what()) +
              QStringLiteral("\nEvery file it replaced was kept aside first."));
    // ApplyRestore may have replaced some files before it threw, so listeners are told here too.
    // The plan stays in place until the next load.
    emit Restored();
    return false;
  }
  QString Text = QStringLiteral("The backup was restored.");
  // Kept is empty when no file had to be set aside, and the message then stops at its first line.
  if (!Kept.empty()) {
    Text += QStringLiteral("\nThe files it replaced were kept as:");
    for (const std::string& File : Kept) Text += QStringLiteral("\n") + PathToQString(File);
  }
  ShowInformation(Text);
  // Dropped before the signal, so a slot that calls Restore again finds no plan and gets false.
  FPlan.reset();
  emit Restored();
  return true;
}
