#include "ui/formReportWizardDef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/config.h"
#include "lists/FigureListMapDef.h"
#include "lists/SettingSwitch.h"
#include "reports/ListReport.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"
#include "ui/DocumentOutput.h"
#include "ui/formProgressDef.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/TextConvert.h"
#include "ui/platform/WindowBounds.h"

namespace {

constexpr char BoundsSection[] = "formReportWizard";
constexpr char ProgressCaption[] = "Generating report";

bool ReadFlag(const std::string& Section, const char* Key) {
  return ReadSettingBool(GetConfig()->ReadString(Section, Key));
}

void WriteFlag(const std::string& Section, const char* Key, bool On) {
  GetConfig()->WriteString(Section, Key, On ? "-1" : "0");
}

// The progress window while a report is gathered. It stays away for work too short to need it,
// then moves a few times a second, which keeps the window painted and Cancel clickable without
// spending the time on event processing; it closes with the scope, also on an exception.
class TReportProgressWindow {
 public:
  TReportProgressWindow() { FClock.start(); }
  ~TReportProgressWindow() {
    if (FShown) ShowProgress(-1, 0, QString());
  }
  TReportProgressWindow(const TReportProgressWindow&) = delete;
  TReportProgressWindow& operator=(const TReportProgressWindow&) = delete;

  // True when the player asked to stop.
  bool Step(int Done, int Total) {
    const qint64 Now = FClock.elapsed();
    if (Now < FirstShowMs || (FShown && Now - FLastMs < StepMs)) return false;
    FShown = true;
    FLastMs = Now;
    return ShowProgress(Done, Total, QString::fromLatin1(ProgressCaption));
  }

 private:
  static constexpr qint64 FirstShowMs = 150;
  static constexpr qint64 StepMs = 50;
  QElapsedTimer FClock;
  qint64 FLastMs = 0;
  bool FShown = false;
};

}  // namespace

TformReportWizard::TformReportWizard(TFigList& List, const std::string& Kind, QWidget* Parent)
    : QDialog(Parent),
      pnDockView(new QWidget(this)),
      btGenerate(new QPushButton(QStringLiteral("&Generate"), this)),
      btCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cbShowTips(new QCheckBox(QStringLiteral("Include Play Tips"), this)),
      cbClicks(new QCheckBox(QStringLiteral("Show all clicks"), this)),
      cbFormat(new QComboBox(this)),
      FSection("generatereport-" + Kind) {
  setObjectName(QString::fromLatin1(BoundsSection));
  setWindowTitle(QStringLiteral("Report Wizard"));
  pnDockView->setObjectName(QStringLiteral("pnDockView"));
  btGenerate->setObjectName(QStringLiteral("btGenerate"));
  btCancel->setObjectName(QStringLiteral("btCancel"));
  cbShowTips->setObjectName(QStringLiteral("cbShowTips"));
  cbClicks->setObjectName(QStringLiteral("cbClicks"));
  cbFormat->setObjectName(QStringLiteral("cbFormat"));
  resize(639, 490);

  btGenerate->setDefault(true);
  connect(btGenerate, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (const char* Name : ReportFormatNames) cbFormat->addItem(QString::fromLatin1(Name));

  auto* Buttons = new QHBoxLayout();
  Buttons->addWidget(cbShowTips);
  Buttons->addWidget(cbClicks);
  Buttons->addStretch();
  Buttons->addWidget(cbFormat);
  Buttons->addWidget(btGenerate);
  Buttons->addWidget(btCancel);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(pnDockView, 1);
  Layout->addLayout(Buttons);

  cbShowTips->setChecked(ReadFlag(FSection, "showtips"));
  cbClicks->setChecked(ReadFlag(FSection, "showclicks"));
  // The player shapes the report with the filters, so they are open at every start; the list
  // statistics have nothing to do with the report and start closed.
  GetConfig()->WriteString(FSection, "filterpanelstatus", "<");
  GetConfig()->WriteString(FSection, "statpanelstatus", "<");

  // The report never edits counts; the master list has none to show.
  FListView =
      NewFigureListView(List, pnDockView, Kind != "master", nullptr, QString(), nullptr, FSection);
  FListView->SetCountsEditable(false);
  FListView->GetGrid().setAccessibleName(QStringLiteral("Figures of the report"));

  const int Stored = ReportFormatIndex(GetConfig()->ReadString(FSection, "reportformat"));
  cbFormat->setCurrentIndex(Stored < 0 ? 0 : Stored);
}

void TformReportWizard::StoreOptions() {
  WriteFlag(FSection, "showtips", cbShowTips->isChecked());
  WriteFlag(FSection, "showclicks", cbClicks->isChecked());
  GetConfig()->WriteString(FSection, "reportformat", FromQString(cbFormat->currentText()));
  GetConfig()->Save();
}

bool TformReportWizard::Generate() {
  TReportOptions Options;
  Options.ShowTips = cbShowTips->isChecked();
  Options.ShowClicks = cbClicks->isChecked();
  Options.WebSite = ProductWebSite(*GetConfig());
  const auto Format = static_cast<TReportFormat>(std::max(0, cbFormat->currentIndex()));
  // Gathering the rows and writing them out take about as long each, so each fills half the bar.
  std::optional<std::string> Text;
  {
    TReportProgressWindow Progress;
    const std::optional<TReportData> Data = ReportDataFromMap(
        FListView->GetMap(), Options,
        [&Progress](int Done, int Total) { return Progress.Step(Done, 2 * Total); });
    if (!Data) return false;
    Text = BuildReport(*Data, Format, Options, [&Progress](int Done, int Total) {
      return Progress.Step(Total + Done, 2 * Total);
    });
  }
  return Text && SaveAndOpenDocument(ReportFileName(Format), *Text);
}

void TformReportWizard::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  RestoreDialogBounds(this, BoundsSection);
}

void TformReportWizard::hideEvent(QHideEvent* Event) {
  SaveWindowBounds(this, BoundsSection);
  QDialog::hideEvent(Event);
}

bool RunReportWizard(QWidget* Parent, TFigList& List, const std::string& Kind) {
  TformReportWizard Wizard(List, Kind, Parent);
  const int Result = Wizard.exec();
  Wizard.StoreOptions();
  return Result == QDialog::Accepted && Wizard.Generate();
}
