/*
 * Keeps a slider, a label and the table's curr_time_step in agreement. Moves made here write the
 * period and then notify the frames manager's observers; moves made elsewhere arrive through
 * update, which only redraws. As this dialog is one of those observers, is_notifying_ separates
 * the two directions.
 */
#include "dialogs/spacetime/TimeChooserDlg.h"

#include <wx/stattext.h>

#include "project/Project.h"

namespace {

// The delay runs from 3000 ms at speed 0 through 900 ms at speed 50 to 200 ms at speed 100.
constexpr Player::Pace kPace = {.spread_ms = 2800, .fastest_ms = 200};

}  // namespace

TimeChooserDlg::TimeChooserDlg(Project& project)
    : BaseDlg(nullptr, "ID_TIME_CHOOSER_DLG"),
      project_(project),
      player_(*this, project, kPace, [this](int period, bool dragged) {
        if (!dragged) {
          ChangeTime(period);
        } else if (period != project_.GetGridBase()->curr_time_step) {
          // The slider already stands at the dragged position, so only the label, the period and
          // the observers follow. A drag event within the same period does nothing.
          ShowLabel(period);
          project_.GetGridBase()->curr_time_step = period;
          Announce();
          Refresh();
        }
      }) {
  // The window manager keeps it over every window of the program, the menus that it covers too.
  OpenClearOfTheMenus();
  const DbfGridTableBase& table = *project.GetGridBase();
  const int periods = table.GetTimeSteps();
  Find<wxStaticText>("ID_MIN_TXT").SetLabel(table.GetTimeString(0));
  Find<wxStaticText>("ID_MAX_TXT").SetLabel(table.GetTimeString(periods - 1));
  ShowLabel(table.curr_time_step);
  // Positions are period indexes, so four periods give the range 0 to 3.
  player_.Reset(periods - 1, table.curr_time_step);

  project.GetFramesManager()->registerObserver(this);
  SetMinSize(wxSize(100, 50));
}

TimeChooserDlg::~TimeChooserDlg() {
  player_.Stop();
  project_.GetFramesManager()->removeObserver(this);
}

void TimeChooserDlg::ShowLabel(int period) {
  Find<wxStaticText>("ID_CUR_TXT").SetLabel(project_.GetGridBase()->GetTimeString(period));
  // Ids differ in width.
  Layout();
}

void TimeChooserDlg::Announce() {
  // Set around the call because notifyObservers reaches this dialog's own update as well, which
  // would repeat work already done.
  is_notifying_ = true;
  project_.GetFramesManager()->notifyObservers();
  is_notifying_ = false;
}

void TimeChooserDlg::ChangeTime(int new_time) {
  player_.ShowPosition(new_time);
  ShowLabel(new_time);
  // Editing is finished while the old period is still current, so the order of these two lines
  // matters.
  project_.GetGridBase()->FinishEditing();
  project_.GetGridBase()->curr_time_step = new_time;
  Announce();
  Refresh();
}

void TimeChooserDlg::update(FramesManager*) {
  if (is_notifying_) return;
  const int period = project_.GetGridBase()->curr_time_step;
  ShowLabel(period);
  player_.ShowPosition(period);
  Refresh();
}
