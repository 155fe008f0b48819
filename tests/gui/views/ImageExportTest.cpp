/*
 * Saves and copies the picture of a test canvas and compares the result with what the canvas
 * shows. The file dialog and the messages are answered by expectations, which must be set before
 * the save command runs. Bitmaps are compared pixel by pixel, while the SVG file is parsed as XML
 * and searched for the expected shapes.
 */
#include <gmock/gmock.h>
#include <wx/clipbrd.h>
#include <wx/xml/xml.h>

#include "drawing/MyText.h"
#include "gui/views/TestView.h"
#include "support/FailingDisk.h"
#include "support/TempFolder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

// The values are passed as the index of the dialog's filter, so their order matters.
enum Filter { kBmp, kPng, kSvg };

class ImageExportTest : public ViewTest {
 protected:
  void ExpectFile(const wxString& name, std::optional<int> filter = std::nullopt) {
    user.ExpectFile("Save Image to File", folder.Path(name), filter);
  }
  static void Save() { Command("ID_SAVE_CANVAS_IMAGE_AS"); }

  TempFolder folder;
};

TEST_F(ImageExportTest, BitmapsAreThePictureOfTheCanvasAlsoWhenZoomed) {
  TestCanvas& canvas = Open();
  SetSelection({1});
  Command("ID_ZOOM_MODE");
  Drag(canvas, {110, 110}, {130, 130});
  const PixelBuffer shown = PixelsOf(canvas);
  EXPECT_EQ(shown.size(), wxSize(440, 240));

  ExpectFile("result.jpg", kPng);
  Save();
  EXPECT_EQ(user.LastFileRequest().name, "zonesTestFrame.svg");
  ExpectFile("a.b.png", kBmp);
  Save();
  // The filter decides the format, and its extension replaces the last one typed: "result.jpg"
  // becomes "result.png", and "a.b.png" becomes "a.b.bmp".
  ASSERT_THAT(folder.Contents(), ElementsAre(Key("a.b.bmp"), Key("result.png")));
  EXPECT_TRUE(PixelsOf(wxImage(folder.Path("result.png"), wxBITMAP_TYPE_PNG)) == shown);
  EXPECT_TRUE(PixelsOf(wxImage(folder.Path("a.b.bmp"), wxBITMAP_TYPE_BMP)) == shown);

  Command("ID_COPY_IMAGE_TO_CLIPBOARD");
  wxBitmapDataObject pasted;
  // The clipboard must be open for GetData; the locker closes it when the test ends.
  const wxClipboardLocker clipboard;
  ASSERT_TRUE(wxTheClipboard->GetData(pasted));
  EXPECT_TRUE(PixelsOf(pasted.GetBitmap().ConvertToImage()) == shown);
}

TEST_F(ImageExportTest, AsksAboutTheFinalNameAndReportsFailure) {
  Open();
  folder.Write("result.png", "old");
  ExpectFile("result.jpg", kPng);
  user.ExpectMessage("Overwrite?", HasSubstr("result.png"), wxID_NO);
  Save();

  // The extension is added before the question about overwriting, so a bare "result" also meets
  // the existing file.
  ExpectFile("result", kPng);
  user.ExpectMessage("Overwrite?", HasSubstr("result.png"), wxID_YES);
  user.ExpectMessage("Message", StartsWith("Can't Save file\nProblem writing \"" +
                                           folder.Path("result.png").utf8_string() + "\": "));
  {
    // The scope limits the failing disk to this one save, so that the next one fails for its
    // missing folder alone.
    const FailingDisk disk(1);
    Save();
  }
  ExpectFile("missing/result.svg");
  user.ExpectMessage("Message", "Can't Save file\nProblem opening \"" +
                                    folder.Path("missing/result.svg").utf8_string() +
                                    "\": No such file or directory");
  Save();
  // The old content outlives both the refusal and the failed write, and no partial file is left
  // behind.
  EXPECT_THAT(folder.Contents(), ElementsAre(Pair("result.png", "old")));
}

/// Draws in a way of its own, as a histogram does.
class BarCanvas : public TestCanvas {
 public:
  using TestCanvas::TestCanvas;

 private:
  void DrawSelectableShapes(ShapePainter& painter) override {
    painter.SetStyle({.fill = wxColour(1, 2, 3)});
    painter.DrawRectangle({30, 30, 50, 177});
  }
  void DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle&, const DirtyArea&) override {
    // The height grows by 11 for each highlighted item, so the three selected below give 33, which
    // the SVG must contain. No style is set here, so the bar takes the one that the painter
    // already has.
    painter.DrawRectangle({30, 30, 50, 11 * highlight_state.GetTotalHighlighted()});
  }
};

TEST_F(ImageExportTest, AnSvgFileIsValidAndHoldsWhatTheCanvasDraws) {
  BarCanvas& canvas = Open<BarCanvas>();
  canvas.selectable_shps_type = ShpsType::rectangles;
  AddShape(canvas.foreground_shps,
           MyText(wxString::FromUTF8("<é> & \x01\"b\""), PlexaConst::small_font, {2, 1}));
  canvas.ResizeSelectableShps();
  EXPECT_EQ(ColourAt(PixelsOf(canvas), {30, 40}), wxColour(1, 2, 3));
  SetSelection({3, 6, 7});
  EXPECT_EQ(ColourAt(PixelsOf(canvas), {30, 40}), PlexaConst::highlight_color);

  ExpectFile("bars.svg");
  Save();
  // The label holds markup characters and the control character \x01, which XML 1.0 forbids even
  // when escaped, so loading fails if it reaches the file.
  EXPECT_TRUE(wxXmlDocument().Load(folder.Path("bars.svg")));
  const std::string svg = folder.Read("bars.svg");
  EXPECT_THAT(svg, HasSubstr(R"(height="177")"));
  EXPECT_THAT(svg, HasSubstr(R"(height="33")"));
  EXPECT_THAT(svg, HasSubstr("fill:#FFFF00"));
  EXPECT_THAT(svg, Not(HasSubstr("<pattern"))) << "highlights are solid";
  EXPECT_THAT(svg, HasSubstr("&lt;é&gt; &amp; "));
}

}  // namespace
