/*
 * Keeps the extended-analysis switch in file-local state that the memo's context command, the
 * caption and AnalyzeInMode all read. InstallExtendedCommand runs once per window and sets the
 * starting state. Later toggles go through SetExtendedAnalysis and are written to the settings.
 */
#include "ExtendedMode.h"

#include "Camera1.h"
#include "ExtendedLoad.h"
#include "MemoCommands.h"
#include "Settings.h"

using core::AnalysisState;
using core::ExtendedRefusalMessage;
using core::LoadAndAnalyze;
using core::LoadAndAnalyzeExtendedFile;
using core::RefusalMessage;
using platform::AddMemoCommand;
using platform::ReadBoolSetting;
using platform::TStrings;
using platform::WriteBoolSetting;

const char kExtendedCommandCaption[] = "拡張解析（モトローラ形式・GPS）";
const char kExtendedCaptionSuffix[] = "（拡張解析）";

namespace {

const char kSettingKey[] = "ExtendedAnalysis";

bool extendedOn = false;
std::string designedCaption;  // the main window's caption as designed

}  // namespace

void InstallExtendedCommand(TForm1& Form, bool OnForThisRun) {
  // Captured before any suffix is added, so switching off restores the designed caption.
  designedCaption = Form.Caption();
  // The check mark is read from extendedOn each time the menu asks. Form is captured by reference,
  // so it must outlive the memo's menu.
  AddMemoCommand(*Form.Memo1, {kExtendedCommandCaption, [] { return extendedOn; },
                               [&Form] { SetExtendedAnalysis(Form, !extendedOn, true); }});
  // Remember is false, so a run started with --extended does not overwrite the stored choice.
  SetExtendedAnalysis(Form, OnForThisRun || ReadBoolSetting(kSettingKey, false), false);
}

void SetExtendedAnalysis(TForm1& Form, bool On, bool Remember) {
  extendedOn = On;
  Form.SetCaption(On ? designedCaption + kExtendedCaptionSuffix : designedCaption);
  if (Remember) WriteBoolSetting(kSettingKey, On);
}

std::string AnalyzeInMode(AnalysisState& State, TStrings& Report) {
  if (!extendedOn) return RefusalMessage(LoadAndAnalyze(State, Report));
  return ExtendedRefusalMessage(LoadAndAnalyzeExtendedFile(State, Report));
}
