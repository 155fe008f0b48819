#pragma once

#include <string>
#include <vector>

#include "gui/dialogs/DialogTest.h"
#include "io/PolygonLayers.h"
#include "project/ProjectLoading.h"

class WeightsDialogTest : public DialogTest {
 protected:
  static constexpr char kOutputPrompt[] = "Choose an output weights file name.";

  /// "my grid.shp": 3 by 3 unit squares, which POLYID numbers from the top left.
  void OpenGrid() {
    const double lines[] = {0, 1, 2, 3};
    ASSERT_TRUE(CreateGridShapefile(folder.Path("my grid.shp"), lines, lines));
    project = LoadShapefileProject(folder.Path("my grid.shp")).project;
  }

  WeightsManager& Manager() const { return *project->GetWeightsManager(); }

  /// Presses "Create", types the name and is told of the file that was `written`.
  void Create(wxDialog& dialog, const wxString& name, const std::string& written) {
    user.ExpectFile(kOutputPrompt, folder.Path(name));
    ExpectSuccess(written);
    PressButton(dialog, "wxID_OK");
  }

  void ExpectSuccess(const std::string& file) {
    user.ExpectMessage("Success", "Weights file \"" + file + "\" created successfully.");
  }
};
