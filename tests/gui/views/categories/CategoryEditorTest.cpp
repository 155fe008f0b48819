#include <algorithm>

#include <gmock/gmock.h>
#include <wx/spinctrl.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

#include "gui/views/map/MapTest.h"
#include "support/Variables.h"
#include "support/gui/ScreenFit.h"
#include "views/categories/CatClassifFrame.h"
#include "views/categories/CatClassifHistCanvas.h"
#include "views/categories/CatClassifPanel.h"
#include "views/framework/ViewMenus.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class CategoryEditor : public MapTest {
 protected:
  /// A quantile map of four classes of POLYID, on a grid of 3 by 3.
  void OpenQuantileMap() {
    OpenLayer(WriteGrid(folder, 3, 3));
    ExpectVariables(user, "Variable Settings", {"POLYID"});
    ExpectNumClasses("Quantile Map", 4);
    OpenMap("ID_OPEN_MAPANALYSIS_CHOROPLETH_QUANTILE");
  }

  /// Answers the question for a title with `title`, after checking what it proposes.
  void ExpectTitle(const wxString& proposed, const wxString& title) {
    user.ExpectDialog("New Categories Title", [=](wxDialog& dialog) {
      auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
      EXPECT_EQ(entry.GetValue(), proposed);
      entry.SetValue(title);
      entry.EndModal(wxID_OK);
    });
  }

  static CatClassifFrame& Editor() { return *CatClassifFrame::Open(OpenProject()); }

  /// The controls of the panel of that XRC name, from the top down.
  template <class Control>
  static std::vector<Control*> Rows(const char* name) {
    std::vector<Control*> rows;
    for (wxWindow* child : Editor().GetPanel().GetChildren()) {
      if (child->GetId() == wxXmlResource::GetXRCID(name))
        rows.push_back(dynamic_cast<Control*>(child));
    }
    std::ranges::sort(rows, {}, [](const wxWindow* row) { return row->GetPosition().y; });
    return rows;
  }

  static void Send(wxWindow& control, wxEvent& event) {
    event.SetEventObject(&control);
    control.GetEventHandler()->ProcessEvent(event);
    Pump();
  }
  static void TypeBreak(int row, const wxString& text) {
    wxTextCtrl& entry = *Rows<wxTextCtrl>("ID_BRK_TXT")[row];
    entry.SetValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, entry.GetId());
    Send(entry, enter);
  }
  /// The focus passes through every break text.
  static void TabThroughBreaks() {
    for (wxTextCtrl* entry : Rows<wxTextCtrl>("ID_BRK_TXT")) {
      wxFocusEvent leave(wxEVT_KILL_FOCUS, entry->GetId());
      Send(*entry, leave);
    }
  }

  static std::vector<int> Counts(const MapNewCanvas& map) {
    std::vector<int> counts;
    for (int c = 0; c < map.cat_data.GetNumCategories(0); ++c) {
      counts.push_back(map.cat_data.GetNumObsInCategory(0, c));
    }
    return counts;
  }
};

TEST_F(CategoryEditor, EditsReachEveryMapOfTheClassificationAndStayAfterTabbing) {
  OpenQuantileMap();
  MapNewCanvas& first = Map();
  ExpectTitle("Custom Breaks (POLYID)", "Custom Breaks (POLYID)");
  Command("ID_NEW_CUSTOM_CAT_CLASSIF_A");
  EXPECT_THAT(Editor().GetPanel().GetEditedDef().breaks,
              ElementsAre(2.75, 5, DoubleNear(7.25, 1e-12)));
  // The histogram shows the map's variable in the map's categories.
  EXPECT_EQ(Editor().GetHistogram().bins().Count(0, 0), 2);

  // A second map on the same classification.
  ExpectVariables(user, "Variable Settings", {"POLYID"});
  ExpectNumClasses("Quantile Map", 4);
  Command("ID_OPEN_MAPANALYSIS_CHOROPLETH_QUANTILE");
  TakeUpMap();
  MapNewCanvas& second = Map();
  ASSERT_NE(&first, &second);
  ChooseItemOf(MenuIds::kCustomCatClassifA.first);
  EXPECT_EQ(Frame().GetTitle(), "Custom Breaks (POLYID): POLYID");

  TypeBreak(2, "6.996");
  EXPECT_THAT(Counts(first), ElementsAre(2, 3, 1, 3));
  EXPECT_THAT(Counts(second), ElementsAre(2, 3, 1, 3));
  // The text shows three digits, which are not read back.
  EXPECT_EQ(Rows<wxTextCtrl>("ID_BRK_TXT")[2]->GetValue(), "7");
  TabThroughBreaks();
  EXPECT_THAT(Editor().GetPanel().GetEditedDef().breaks, ElementsAre(2.75, 5, 6.996));
  EXPECT_THAT(Counts(second), ElementsAre(2, 3, 1, 3));

  // A value above the next break reorders them, and the break keeps its place in the choice.
  TypeBreak(0, "6");
  EXPECT_THAT(Editor().GetPanel().GetEditedDef().breaks, ElementsAre(5, 6, 6.996));
  EXPECT_TRUE(Rows<wxRadioButton>("ID_BRK_RAD")[1]->GetValue());
  // A value on the lower half of the breaks goes up, on the rest down.
  EXPECT_THAT(Counts(first), ElementsAre(4, 2, 0, 3));
  TypeBreak(1, "not a number");
  EXPECT_EQ(Rows<wxTextCtrl>("ID_BRK_TXT")[1]->GetValue(), "6");

  user.ExpectMessage("Error", HasSubstr("is currently in use by another view"));
  wxCommandEvent click(wxEVT_BUTTON, wxID_DELETE);
  Send(*Editor().FindWindow(wxID_DELETE), click);
  EXPECT_NE(OpenProject().GetCatClassifManager()->FindClassifState("Custom Breaks (POLYID)"),
            nullptr);

  user.ExpectColour("Choose Cateogry Color", *wxRED);
  wxMouseEvent release(wxEVT_LEFT_UP);
  Send(*Rows<wxWindow>("ID_CAT_BUT")[0], release);
  EXPECT_EQ(first.cat_data.GetCategoryColor(0, 0), *wxRED);
  EXPECT_EQ(second.cat_data.GetCategoryColor(0, 0), *wxRED);
  EXPECT_EQ(Editor().GetPanel().GetEditedDef().color_scheme,
            CatClassification::custom_color_scheme);

  // Opened again, it shows the variable that its choice names, and not a sample.
  Editor().Destroy();
  WaitUntil([] {
    return !TemplateFrame::GetActiveFrame() ||
           !dynamic_cast<CatClassifFrame*>(TemplateFrame::GetActiveFrame());
  });
  Pump();
  EXPECT_EQ(Editor().GetPanel().GetEditedState()->GetTitle(), "Custom Breaks (POLYID)");
  EXPECT_THAT(Editor().GetHistogram().bins().Ids(0, 0), ElementsAre(0, 1, 2, 3));
}

TEST_F(CategoryEditor, LabelsOfLargeValuesShowWhole) {
  OpenQuantileMap();
  ExpectTitle("Custom Breaks (POLYID)", "Custom Breaks (POLYID)");
  Command("ID_NEW_CUSTOM_CAT_CLASSIF_A");
  TypeBreak(2, "7320");
  TypeBreak(0, "1310");
  ASSERT_THAT(Editor().GetPanel().GetEditedDef().breaks, ElementsAre(5, 1310, 7320));

  // The slider runs from 5 - 3657.5 to 7320 + 3657.5.
  wxPanel& panel = Editor().GetPanel();
  const std::vector<wxStaticText*> range = {Rows<wxStaticText>("ID_MIN_LBL")[0],
                                            Rows<wxStaticText>("ID_MAX_LBL")[0]};
  EXPECT_EQ(range[0]->GetLabel(), "-3.65e+03");
  EXPECT_EQ(range[1]->GetLabel(), "1.1e+04");
  for (const wxStaticText* label : range) {
    const wxRect place = label->GetRect();
    EXPECT_LE(label->GetTextExtent(label->GetLabel()).x, place.width) << label->GetLabel();
    EXPECT_TRUE(wxRect(panel.GetClientSize()).Contains(place)) << label->GetLabel();
    for (const wxWindow* other : panel.GetChildren()) {
      if (other != label && other->IsShown() && other->GetRect().Intersects(place)) {
        ADD_FAILURE() << label->GetLabel() << " lies under " << other->GetName();
      }
    }
  }

  // The break values under the bars read upwards from 10 pixels below them: the room down to the
  // bottom edge holds the longest.
  CatClassifHistCanvas& histogram = Editor().GetHistogram();
  const PixelBuffer pixels = PixelsOf(histogram);
  const wxColour bar = ColourAt(pixels, {histogram.GetSize().x / 4, histogram.GetSize().y / 2});
  int base = histogram.GetSize().y / 2;
  while (ColourAt(pixels, {histogram.GetSize().x / 4, base + 1}) == bar) ++base;
  int width = 0;
  int height = 0;
  histogram.GetTextExtent("7.32e+03", &width, &height, nullptr, nullptr, &PlexaConst::small_font);
  EXPECT_GE(histogram.GetSize().y - (base + 10), width);
}

TEST_F(CategoryEditor, ATitleMustBeNewAndOneNotInUseCanBeDeleted) {
  OpenQuantileMap();
  const MapNewCanvas& map = Map();
  CatClassifFrame& editor = Editor();
  // Opening it again raises the same window.
  EXPECT_EQ(&Editor(), &editor);
  // Its buttons are in sight at the size it opens with.
  EXPECT_THAT(OffTheScreenOnceLaidOut(editor), IsEmpty());

  ExpectTitle("Custom Breaks", "  Custom Breaks ");
  wxCommandEvent click(wxEVT_BUTTON, wxID_NEW);
  Send(*editor.FindWindow(wxID_NEW), click);
  EXPECT_NE(editor.GetPanel().GetEditedState(), nullptr);

  // A taken title is refused, and asked for again; lower case is another title.
  ExpectTitle("Custom Breaks 1", "Custom Breaks");
  user.ExpectMessage("Error",
                     "Categories title \"Custom Breaks\" already exists. Please choose a "
                     "different title.");
  user.ExpectDialog("New Categories Title", [](wxDialog& dialog) {
    dynamic_cast<wxTextEntryDialog&>(dialog).SetValue("custom breaks");
    dialog.EndModal(wxID_OK);
  });
  Send(*editor.FindWindow(wxID_NEW), click);
  EXPECT_THAT(OpenProject().GetCatClassifManager()->GetTitles(),
              ElementsAre("Custom Breaks", "custom breaks"));

  // A new title reaches the state; the same one changes nothing.
  user.ExpectDialog("Change Categories Title", [](wxDialog& dialog) {
    auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
    EXPECT_EQ(entry.GetValue(), "custom breaks");
    entry.SetValue("Renamed");
    entry.EndModal(wxID_OK);
  });
  wxCommandEvent rename(wxEVT_BUTTON, XRCID("ID_CHANGE_TITLE"));
  Send(*editor.GetPanel().FindWindow(XRCID("ID_CHANGE_TITLE")), rename);
  EXPECT_THAT(OpenProject().GetCatClassifManager()->GetTitles(),
              ElementsAre("Custom Breaks", "Renamed"));

  // Copying a theme works on the preview data, and not on the map.
  user.ExpectPopupMenu([](const wxMenu&) { return XRCID("ID_MAPANALYSIS_CHOROPLETH_PERCENTILE"); });
  wxCommandEvent copy(wxEVT_BUTTON, XRCID("ID_COPY_FROM_EXISTING"));
  Send(*editor.GetPanel().FindWindow(XRCID("ID_COPY_FROM_EXISTING")), copy);
  EXPECT_EQ(editor.GetPanel().GetEditedDef().num_cats, 6);
  EXPECT_EQ(map.cat_data.GetNumCategories(0), 4);

  // Fewer categories keep the first breaks; more go on by the last step.
  wxSpinCtrl& count =
      *dynamic_cast<wxSpinCtrl*>(editor.GetPanel().FindWindow(XRCID("ID_NUM_CATS")));
  const std::vector<double> six = editor.GetPanel().GetEditedDef().breaks;
  for (const int n : {3, 6}) {
    count.SetValue(n);
    wxSpinEvent spin(wxEVT_SPINCTRL, count.GetId());
    spin.SetPosition(n);
    Send(count, spin);
  }
  const std::vector<double> again = editor.GetPanel().GetEditedDef().breaks;
  ASSERT_EQ(again.size(), 5u);
  EXPECT_EQ(again[1], six[1]);
  EXPECT_DOUBLE_EQ(again[4], six[1] + 3 * (six[1] - six[0]));
  EXPECT_FALSE(Rows<wxTextCtrl>("ID_BRK_TXT")[5]->IsShown());

  wxCommandEvent remove(wxEVT_BUTTON, wxID_DELETE);
  Send(*editor.FindWindow(wxID_DELETE), remove);
  Send(*editor.FindWindow(wxID_DELETE), remove);
  EXPECT_THAT(OpenProject().GetCatClassifManager()->GetTitles(), testing::IsEmpty());
  EXPECT_EQ(editor.GetPanel().GetEditedState(), nullptr);
  EXPECT_FALSE(Rows<wxTextCtrl>("ID_BRK_TXT")[0]->IsEnabled());
  EXPECT_EQ(editor.GetHistogram().bins().num_ivals(), 6);
}

}  // namespace
