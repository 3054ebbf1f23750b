/*
 * Builds the main window and routes its four buttons. "ファイル選択" shows Form2's chooser modally and
 * then analyses the file it left in the shared Analysis state, in the current mode, into Memo1's
 * lines. Printing and saving hand those lines to their dialog helpers. A dropped file, or one
 * passed to AnalyseFile, goes through Form2->ChooseFile, so it gets the same checks and report as
 * a chosen file. Form2 must exist before any of these commands runs.
 */
#include "Camera1.h"

#include "ExtendedMode.h"
#include "FileDrop.h"
#include "FileSystemLists.h"
#include "Fonts.h"
#include "LoadFile.h"
#include "ReportPrinting.h"
#include "ReportSaving.h"
#include "StartArguments.h"
#include "Unit2.h"

using core::AnalysisState;
using platform::AcceptDroppedFiles;
using platform::alClient;
using platform::alTop;
using platform::Application;
using platform::Bind;
using platform::CurrentDirectory;
using platform::DesignFont;
using platform::TButton;
using platform::TMemo;
using platform::TObject;
using platform::TPanel;
using platform::TPrintDialog;
using platform::TSaveDialog;

// Form2 writes SelectedFile into this state and AnalyzeInMode reads it, so the chooser and the
// analysis meet only here.
AnalysisState Analysis;
TForm1* Form1 = nullptr;

// The window as designed at 120 pixels per inch.
TForm1::TForm1() {
  SetBounds(286, 290, 700, 512);
  SetCaption("Exif 分析　Ｖｅｒ１.０１　　2010.3.26");
  Widget()->setFont(DesignFont("ＭＳ Ｐゴシック", -15));

  Panel1 = Make<TPanel>(this);
  Panel1->SetBounds(0, 0, 682, 25);
  Panel1->SetAlign(alTop);

  Button1 = Make<TButton>(Panel1);
  Button1->SetBounds(96, 0, 113, 25);
  Button1->SetCaption("ファイル選択");
  Button1->OnClick = Bind(this, &TForm1::Button1Click);

  Button2 = Make<TButton>(Panel1);
  Button2->SetBounds(0, 1, 89, 25);
  Button2->SetCaption("終了");
  Button2->OnClick = Bind(this, &TForm1::Button2Click);

  Memo1 = Make<TMemo>(this);
  Memo1->SetBounds(0, 25, 682, 442);
  Memo1->SetAlign(alClient);
  Memo1->SetFont("Terminal", -18);

  Button3 = Make<TButton>(Panel1);
  Button3->SetBounds(216, 0, 73, 25);
  Button3->SetCaption("印刷");
  Button3->OnClick = Bind(this, &TForm1::Button3Click);

  // The dialogs are owned here; the raw pointers only serve as the public fields.
  printDialog_ = std::make_unique<TPrintDialog>(Widget());
  PrintDialog1 = printDialog_.get();

  Button4 = Make<TButton>(Panel1);
  Button4->SetBounds(296, 0, 129, 25);
  Button4->SetCaption("フアイルに保存");
  Button4->OnClick = Bind(this, &TForm1::Button4Click);

  saveDialog_ = std::make_unique<TSaveDialog>(Widget());
  SaveDialog1 = saveDialog_.get();

  SetTabOrder({Button1, Button2, Button3, Button4, Memo1});
  // This must follow SetCaption, because the extended mode keeps the caption it finds now as its
  // base; false leaves the remembered setting to decide.
  InstallExtendedCommand(*this, false);

  // A file dropped from a file manager is analysed as if chosen; of several, the first.
  AcceptDroppedFiles(*this,
                     [this](const std::vector<std::string>& Paths) { AnalyseFile(Paths.front()); });
}

void TForm1::Button2Click(TObject*) {
  Close();
}

void TForm1::Button1Click(TObject*) {
  // ShowModal returns only after the chooser closes, so SelectedFile already holds the clicked
  // file, or is empty after "中止".
  Form2->ShowModal();
  AnalyseSelectedFile();
}

void TForm1::AnalyseFile(const std::string& Path) {
  // The path is made absolute against the current directory, with its folder resolved, before the
  // chooser lists move to it.
  Form2->ChooseFile(ChooserPath(Path, CurrentDirectory()));
  AnalyseSelectedFile();
}

void TForm1::AnalyseSelectedFile() {
  const std::string message = AnalyzeInMode(Analysis, *Memo1->Lines);
  // An empty message means the file was analysed; any other text is shown as a warning.
  if (!message.empty()) Application->MessageBox(message, "警告");
}

void TForm1::Button3Click(TObject*) {
  PrintReport(*Memo1->Lines, *PrintDialog1);
}

void TForm1::Button4Click(TObject*) {
  SaveReport(*Memo1->Lines, *SaveDialog1);
}
