#include "app/MyFrame.h"

#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/CommandRules.h"
#include "app/ViewCommands.h"
#include "ui/GeneralWxUtils.h"
#include "ui/Resources.h"
#include "views/framework/TemplateFrame.h"

namespace {

constexpr const char* kTitle = "Plexa";
constexpr long kFixedSizeStyle = wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX);

}  // namespace

MyFrame::MyFrame(const wxPoint& position)
    : wxFrame(nullptr, wxID_ANY, kTitle, position, wxDefaultSize, kFixedSizeStyle) {
  wxXmlResource& resources = *wxXmlResource::Get();
  SetIcon(resources.LoadIcon("ID_WINDOW_ICON"));
  SetMenuBar(resources.LoadMenuBar("ID_SHARED_MAIN_MENU"));
  SetToolBar(resources.LoadToolBar(this, "ToolBar"));

  // The theme decides how wide a tool is, and those that do not fit vanish into an overflow menu.
  SetClientSize(GetToolBar()->GetBestSize().x, 1);

  BindCommands();
  BindViewCommands(*this);
  UpdateToolbarAndMenus();
}

MyFrame::~MyFrame() { theFrame = nullptr; }

void MyFrame::UpdateToolbarAndMenus() {
  ApplyCommandRules(*this, ProjectState{});
  if (TemplateFrame::InstallActiveView()) return;
  SetTitle(kTitle);
  GeneralWxUtils::ReplaceMenu(GetMenuBar(), "Options", LoadMenuResource("ID_DEFAULT_MENU_OPTIONS"));
}

void MyFrame::BindCommands() {
  const struct {
    const char* id;
    void (MyFrame::*handler)();
  } commands[] = {
      {"wxID_EXIT", &MyFrame::OnQuit},
      {"wxID_ABOUT", &MyFrame::OnAbout},
  };
  for (const auto& command : commands) {
    Bind(
        wxEVT_MENU, [=, this](wxCommandEvent&) { (this->*command.handler)(); }, XRCID(command.id));
  }

  const struct {
    const char* id;
    const char* menu;
  } choice_tools[] = {
      {"ID_OPEN_CHOICES", "ID_OPEN_CHOICES_MENU"},
      {"ID_MAP_CHOICES", GeneralWxUtils::isMac() ? "ID_MAP_CHOICES" : "ID_MAP_CHOICES_NO_ICONS"},
      {"ID_COND_PLOT_CHOICES", "ID_COND_MENU"},
      {"ID_MORAN_MENU", "ID_MORAN_MENU"},
      {"ID_LISA_MENU", "ID_LISA_MENU"},
  };
  for (const auto& tool : choice_tools) {
    Bind(
        wxEVT_MENU, [=, this](wxCommandEvent&) { ShowChoices(tool.menu); }, XRCID(tool.id));
  }
}

void MyFrame::OnQuit() { Close(); }

void MyFrame::OnAbout() {
  wxDialog dialog;
  if (wxXmlResource::Get()->LoadDialog(&dialog, this, "IDD_ABOUTBOX")) dialog.ShowModal();
}

void MyFrame::ShowChoices(const wxString& menu_name) {
  const std::unique_ptr<wxMenu> menu = LoadMenuResource(menu_name);
  if (!menu) return;
  // Each choice is also an item of the menu bar, and is enabled when that is.
  for (wxMenuItem* choice : menu->GetMenuItems()) {
    if (const wxMenuItem* twin = GetMenuBar()->FindItem(choice->GetId())) {
      choice->Enable(twin->IsEnabled());
    }
  }
  PopupMenu(menu.get());
}
