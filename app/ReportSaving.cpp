/*
 * Saves the report text to a file named in the save dialog, warning when there is nothing to save
 * or the write fails.
 */
#include "ReportSaving.h"

#include "FileReplace.h"
#include "Forms.h"

using platform::Application;
using platform::MB_OK;
using platform::ReplaceFileContents;
using platform::TSaveDialog;
using platform::TStrings;

namespace {
const char kWarningCaption[] = "警告";
const char kNoData[] = "デ－タが無いようです";
const char kNotSaved[] = "ファイルに保存できませんでした";
}  // namespace

void SaveReport(TStrings& Report, TSaveDialog& Dialog) {
  // An empty report is refused before the dialog opens, so no file is created.
  if (Report.Text().size() < 1) {
    Application->MessageBox(kNoData, kWarningCaption, MB_OK);
    return;
  }
  if (!Dialog.Execute()) return;
  // A cancelled dialog is silent; only a failed replacement warns.
  if (!ReplaceFileContents(Dialog.FileName, Report.Text())) {
    Application->MessageBox(kNotSaved, kWarningCaption, MB_OK);
  }
}
