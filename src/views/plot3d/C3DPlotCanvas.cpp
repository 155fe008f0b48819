/*
 * Draws three variables as points in a cube from -1 to 1 and lets the mouse turn the scene or move
 * a selection box. Scaled values are kept per period; from them come the sphere centres, which are
 * cached until the time, the scale or the highlight changes. Painting and picture export share one
 * path: make the context current, set up OpenGL state once, set the camera, apply the arcball's
 * rotation, render, and pop the matrix. Mouse events change the arcball or the box and then ask
 * for a repaint. Whatever issues OpenGL calls relies on the canvas's own context being current.
 */
#include "views/plot3d/C3DPlotCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <wx/dcclient.h>

#include "views/framework/ViewMenus.h"
#include "views/plot3d/C3DPlotFrame.h"

namespace {

/// The toolkit's defaults, which hold a depth buffer.
wxGLAttributes DefaultAttributes() {
  wxGLAttributes attributes;
  attributes.PlatformDefaults().Defaults().EndList();
  return attributes;
}

constexpr float kSphereRadius = 0.03f;
constexpr double kDiskRadius = 0.02;
constexpr double kFieldOfView = 60;
constexpr int kTextureSide = 32;
// As the light of the scene falls on a sphere: from in front, a little above.
const std::array<double, 3> kLight{0, 0.5 / std::hypot(0.5, 1.0), 1 / std::hypot(0.5, 1.0)};

/// An OpenGL function that the headers declare only as an extension; null when there is none.
template <class Function>
Function GlFunction(const char* name) {
  return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

/// A frame buffer of colour and depth in the current context, which is drawn into while it
/// lives. It belongs to that context alone, and nothing on the screen covers it.
class OffScreenTarget {
 public:
  // Leaves the new frame buffer bound, so that later drawing and reading go to it. If a function
  // is missing it returns early with ok_ false and framebuffer_ 0, which tells the destructor that
  // there is nothing to undo.
  OffScreenTarget(int width, int height) {
    if (!gen_framebuffers_ || !bind_framebuffer_ || !check_status_ || !delete_framebuffers_ ||
        !gen_renderbuffers_ || !bind_renderbuffer_ || !renderbuffer_storage_ ||
        !framebuffer_renderbuffer_ || !delete_renderbuffers_) {
      return;
    }
    gen_framebuffers_(1, &framebuffer_);
    bind_framebuffer_(GL_FRAMEBUFFER, framebuffer_);
    gen_renderbuffers_(2, renderbuffers_.data());
    // Each pair is a storage format and the place where it is attached. The depth part is needed
    // because the scene is drawn with the depth test on, and a frame buffer without depth would
    // let far points cover near ones.
    const std::array<std::pair<GLenum, GLenum>, 2> kinds{
        {{GL_RGBA8, GL_COLOR_ATTACHMENT0}, {GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT}}};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      bind_renderbuffer_(GL_RENDERBUFFER, renderbuffers_[k]);
      renderbuffer_storage_(GL_RENDERBUFFER, kinds[k].first, width, height);
      framebuffer_renderbuffer_(GL_FRAMEBUFFER, kinds[k].second, GL_RENDERBUFFER,
                                renderbuffers_[k]);
    }
    bind_renderbuffer_(GL_RENDERBUFFER, 0);
    // Stays false when the driver cannot supply this combination or size, and the caller must
    // check it before drawing.
    ok_ = check_status_(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~OffScreenTarget() {
    // Zero means that the constructor gave up, in which case the function pointers below may be
    // null.
    if (framebuffer_ == 0) return;
    // Gives drawing back to the window before the buffers go. The context that was current in the
    // constructor must still be current here.
    bind_framebuffer_(GL_FRAMEBUFFER, 0);
    delete_renderbuffers_(2, renderbuffers_.data());
    delete_framebuffers_(1, &framebuffer_);
  }
  OffScreenTarget(const OffScreenTarget&) = delete;
  OffScreenTarget& operator=(const OffScreenTarget&) = delete;

  bool IsOk() const { return ok_; }

 private:
  // Part of OpenGL since 3.0.
  inline static const auto gen_framebuffers_ =
      GlFunction<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
  inline static const auto bind_framebuffer_ =
      GlFunction<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
  inline static const auto check_status_ =
      GlFunction<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
  inline static const auto delete_framebuffers_ =
      GlFunction<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
  inline static const auto gen_renderbuffers_ =
      GlFunction<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
  inline static const auto bind_renderbuffer_ =
      GlFunction<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
  inline static const auto renderbuffer_storage_ =
      GlFunction<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
  inline static const auto framebuffer_renderbuffer_ =
      GlFunction<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
  inline static const auto delete_renderbuffers_ =
      GlFunction<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");

  GLuint framebuffer_ = 0;
  std::array<GLuint, 2> renderbuffers_{};
  bool ok_ = false;
};

// Channels of 0 to 255 become 0 to 1, so 255 gives 1 and 51 gives 0.2. The colour stays current
// for everything drawn until the next call.
void SetColor(const wxColour& c) {
  glColor3f(c.Red() / 255.f, c.Green() / 255.f, c.Blue() / 255.f);
}

// Valid only between glBegin(GL_LINES) and glEnd, where each pair of vertices makes a separate
// segment.
void Line(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  glVertex3dv(a.data());
  glVertex3dv(b.data());
}

/// The 12 edges of a box.
void DrawBox(const Vector3& lo, const Vector3& hi) {
  glBegin(GL_LINES);
  // Four edges around the face at each end of z, eight in all; the loop after it adds the four
  // that join the two faces.
  for (const double z : {lo.z, hi.z}) {
    Line({lo.x, lo.y, z}, {hi.x, lo.y, z});
    Line({hi.x, lo.y, z}, {hi.x, hi.y, z});
    Line({hi.x, hi.y, z}, {lo.x, hi.y, z});
    Line({lo.x, hi.y, z}, {lo.x, lo.y, z});
  }
  for (const double x : {lo.x, hi.x}) {
    for (const double y : {lo.y, hi.y}) Line({x, y, lo.z}, {x, y, hi.z});
  }
  glEnd();
}

// Three axes from the corner (-1, -1, -1): x in magenta, y in green, z in cyan. The short strokes
// beyond the end of each axis form its letter, two for X, three for Y and three for Z. The width
// is set before glBegin because OpenGL rejects that call inside the pair.
void DrawAxes() {
  glLineWidth(3);
  glBegin(GL_LINES);
  glColor3f(0.95f, 0, 0.95f);
  Line({-1, -1, -1}, {1, -1, -1});
  Line({1.2, -0.9, -1}, {1.1, -0.8, -1});
  Line({1.2, -0.8, -1}, {1.1, -0.9, -1});
  glColor3f(0, 0.95f, 0);
  Line({-1, -1, -1}, {-1, 1, -1});
  Line({-0.85, 1.15, -1}, {-0.9, 1.2, -1});
  Line({-0.85, 1.15, -1}, {-0.8, 1.2, -1});
  Line({-0.85, 1.15, -1}, {-0.85, 1.1, -1});
  glColor3f(0, 0.95f, 0.95f);
  Line({-1, -1, -1}, {-1, -1, 1});
  Line({-1, -0.8, 1.2}, {-1, -0.8, 1.1});
  Line({-1, -0.8, 1.1}, {-1, -0.9, 1.2});
  Line({-1, -0.9, 1.2}, {-1, -0.9, 1.1});
  glEnd();
}

}  // namespace

C3DPlotCanvas::C3DPlotCanvas(wxWindow* parent, C3DPlotFrame& frame, HighlightState& highlight_state,
                             ViewVariables variables)
    : wxGLCanvas(parent, DefaultAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                 "GLCanvas"),
      frame_(frame),
      highlight_state_(highlight_state),
      variables_(std::move(variables)),
      context_(std::make_unique<wxGLContext>(this)) {
  RescaleData();
  // The scene is the cube from -1 to 1, about its centre.
  arcball_.SetCenterRadius({}, static_cast<float>(std::sqrt(3.0f)));
  // Tells the toolkit not to erase the background itself, since each paint covers the whole window
  // and an erase before it would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  // Every mouse event: the second press of a double click comes as a double click alone, and a
  // drag that begins with it must turn the scene as any other.
  for (const auto& type :
       {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
        wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
        wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL}) {
    Bind(type, [this](wxMouseEvent& event) { OnMouseEvent(event); });
  }
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    // Once the capture is lost the release of the button may never arrive here, so the drag is
    // ended now; otherwise the flags would stay set and a later move could carry on with it.
    left_down_ = right_down_ = brushing_ = false;
    arcball_.MouseUp();
  });
  highlight_state_.registerObserver(this);
}

C3DPlotCanvas::~C3DPlotCanvas() {
  // The toolkit requires a window to give up the mouse before it is destroyed, which matters if
  // the window closes in the middle of a drag.
  if (HasCapture()) ReleaseMouse();
  // Pairs with the registration in the constructor; without it the highlight state would keep a
  // pointer to a destroyed canvas.
  highlight_state_.removeObserver(this);
}

bool C3DPlotCanvas::IsOpenGLAvailable() {
  // Asks about the same attributes that the constructor passes on, so the answer holds for the
  // canvas that would be made.
  return wxGLCanvas::IsDisplaySupported(DefaultAttributes());
}

// Refills the list in the order of the variables, so that index k means the same variable in
// scaled_data_ and variables_. The cached sphere centres are not touched here; a caller that has
// already drawn must invalidate them too.
void C3DPlotCanvas::RescaleData() {
  scaled_data_.clear();
  for (int k = 0; k < variables_.size(); ++k) {
    scaled_data_.push_back(ScaleToCube(variables_.Data(k), variables_[k]));
  }
}

// The variable's current time picks the period, so a change of time moves the points without any
// rescaling.
double C3DPlotCanvas::Scaled(int var, int i) const {
  return scaled_data_[var][variables_[var].time][i];
}

// Titles, time and menus.

wxString C3DPlotCanvas::GetCanvasTitle() const {
  return "3D Plot: " + GetNameWithTime(0) + ", " + GetNameWithTime(1) + ", " + GetNameWithTime(2);
}

void C3DPlotCanvas::TitleOrTimeChange() {
  if (!variables_.FollowGlobalTime()) return;
  // The cached centres belong to the previous period. The projected disks need no such step, as
  // they read the scaled values on every draw.
  InvalidateSpheres();
  Refresh();
}

void C3DPlotCanvas::TimeSyncVariableToggle(int var) {
  variables_.ToggleSync(var);
  // The periods that the variables can show have changed, and with them the scale.
  RescaleData();
  InvalidateSpheres();
  Refresh();
}

void C3DPlotCanvas::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  AddTimeSyncOptions(menu, variables_.var_info());
}

// Options.

void C3DPlotCanvas::SetSelectableFillColor(const wxColour& color) {
  selectable_fill_color_ = color;
  Refresh();
}

// The cache sorts points by highlight and holds no colours, so a new colour needs only a repaint.
void C3DPlotCanvas::SetHighlightColor(const wxColour& color) {
  highlight_color_ = color;
  Refresh();
}

void C3DPlotCanvas::SetCanvasBackgroundColor(const wxColour& color) {
  canvas_background_color_ = color;
  // The clear colour is part of the context's state and Draw sets it only the first time, so it
  // has to be set again here. Before the first draw there is nothing to do, because InitGL will
  // read the new colour then.
  if (gl_initialized_ && MakeCurrent()) InitGL();
  Refresh();
}

// Affects the spheres alone; the projected disks are still drawn. It also decides whether a
// Ctrl-drag may move the box.
void C3DPlotCanvas::ShowPoints(bool show) {
  display_points_ = show;
  Refresh();
}

void C3DPlotCanvas::SetProjections(bool zy, bool xz, bool xy) {
  project_zy_ = zy;
  project_xz_ = xz;
  project_xy_ = xy;
  Refresh();
}

// Shows or hides the box without touching the highlight, so points selected earlier stay selected
// when the mode is left.
void C3DPlotCanvas::SetSelectMode(bool select) {
  select_mode_ = select;
  Refresh();
}

// The highlight decides which of the two lists a centre goes into, so both must be rebuilt before
// the next draw.
void C3DPlotCanvas::update(HighlightState*) {
  InvalidateSpheres();
  Refresh();
}

void C3DPlotCanvas::UpdateSelection() {
  if (!select_mode_) return;
  // The box is measured in units of the cube, so the test takes scaled values and not the raw
  // data. The result replaces the earlier selection.
  highlight_state_.Select(SelectMode::replace, [this](int i) {
    return box_.Contains(Scaled(0, i), Scaled(1, i), Scaled(2, i));
  });
}

// Drawing.

bool C3DPlotCanvas::MakeCurrent() {
  // The toolkit refuses a context for a window that is not on the screen yet.
  return context_ && context_->IsOK() && IsShownOnScreen() && SetCurrent(*context_);
}

// Needs a current context, whose state it sets for all later draws. It runs at the first draw and
// again when the background colour changes, so it must stay harmless when repeated.
void C3DPlotCanvas::InitGL() {
  const wxColour& bg = canvas_background_color_;
  glClearColor(bg.Red() / 255.f, bg.Green() / 255.f, bg.Blue() / 255.f, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  const GLfloat ambient[] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  const GLfloat position[] = {0, 0.5f, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glEnable(GL_LIGHT0);
  const GLfloat base[] = {0.912f, 0.717f, 0.505f, 1};
  const auto scaled = [&](float f) {
    return std::array<GLfloat, 4>{base[0] * f, base[1] * f, base[2] * f, base[3] * f};
  };
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, scaled(0.1f).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, scaled(1.0f).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, scaled(0.3f).data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // OpenGL never hands out 0 as the name of a list or texture, so 0 means not made yet. These
  // tests keep a repeated call from making a second copy.
  if (disk_list_ == 0) CompileShapes();
  if (sphere_texture_ == 0) MakeSphereTexture();
}

void C3DPlotCanvas::CompileShapes() {
  // Made once and drawn for every point, which is far quicker than making each anew.
  disk_list_ = glGenLists(1);
  GLUquadric* quadric = gluNewQuadric();
  glNewList(disk_list_, GL_COMPILE);
  // A flat five-sided disk about the origin, facing along z; DrawProjection turns it for the other
  // two faces. The list records the finished vertices, so the quadric can be deleted afterwards.
  gluDisk(quadric, 0, kDiskRadius, 5, 3);
  glEndList();
  gluDeleteQuadric(quadric);
}

// At least 1 each way, so that a window shrunk to nothing causes no division by zero in the aspect
// or in the mouse scaling.
Vector2 C3DPlotCanvas::ViewportSize() const {
  const wxSize size = GetClientSize();
  return {static_cast<double>(std::max(1, size.x)), static_cast<double>(std::max(1, size.y))};
}

// Sets the camera, leaves the viewing matrix on the model stack for BeginDraw to extend, and
// clears the buffers. MoveBox calls it just for the matrices; it swaps no buffers, so the picture
// on the screen stays until the next paint.
void C3DPlotCanvas::SetView() {
  const Vector2 size = ViewportSize();
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  const auto aspect = static_cast<float>(size.x / size.y);
  // Half the diagonal of the cube. With 60 degrees the tangent is also the root of 3, so d is 3,
  // the near plane lies at 0.15 and the far one at 30. At that distance half the window's height
  // shows 3 * tan(30°), about 1.73, which is r again, so the cube fits in any rotation.
  const double r = std::sqrt(3.0);
  const double d = 3 * r / std::tan(kFieldOfView * M_PI / 180);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfView, aspect, d / 20, 10 * d);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, d, 0, 0, 0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Pushes a matrix that the caller must pop, as Draw and MoveBox both do. OpenGL applies the steps
// to a point in reverse: the centre goes to the origin, the scene is turned, the centre goes back,
// and the shift comes last.
void C3DPlotCanvas::BeginDraw() {
  arcball_.Update();
  const Vector3& c = arcball_.center;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(arcball_.trans.x, arcball_.trans.y, arcball_.trans.z);
  glTranslated(c.x, c.y, c.z);
  // Read as columns, the rows of the conjugate are the rotation itself.
  glMultMatrixd(arcball_.q_now.Conjugate().RotationMatrix().data());
  glTranslated(-c.x, -c.y, -c.z);
}

// Draws into whichever frame buffer is bound, the window's or an off-screen one, and leaves the
// swap to the caller.
void C3DPlotCanvas::Draw() {
  // Left until now because the context cannot be made current in the constructor, when the window
  // is not yet on the screen.
  if (!gl_initialized_) {
    InitGL();
    gl_initialized_ = true;
  }
  SetView();
  BeginDraw();
  RenderScene();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glFlush();
}

void C3DPlotCanvas::OnPaint() {
  // Must exist even when nothing is drawn: it marks the area as painted, and without it some
  // platforms send the paint event again and again.
  wxPaintDC dc(this);
  if (!MakeCurrent()) return;
  Draw();
  SwapBuffers();
}

wxImage C3DPlotCanvas::RenderToImage() {
  if (!MakeCurrent()) return {};
  const Vector2 size = ViewportSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The window's own pixels hold whatever covers it on the screen, another plot included.
  const OffScreenTarget target(w, h);
  if (!target.IsOk()) return {};
  Draw();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
  // By default OpenGL pads each row to a multiple of 4 bytes. A width of 101 has rows of 303
  // bytes, which would be written as 304 and run past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  wxImage image(w, h);
  // OpenGL gives the bottom row first and wxImage wants the top row first. With a height of 400,
  // image row 0 is copied from row 399.
  for (int y = 0; y < h; ++y) {
    std::copy_n(&pixels[static_cast<std::size_t>(h - 1 - y) * w * 3], w * 3,
                image.GetData() + static_cast<std::size_t>(y) * w * 3);
  }
  return image;
}

void C3DPlotCanvas::DrawProjection(int face_axis) {
  const std::vector<bool>& highlight = highlight_state_.GetHighlight();
  // One pass for each group, so the colour is set twice and not once for each point.
  for (const bool highlighted : {false, true}) {
    SetColor(highlighted ? highlight_color_ : selectable_fill_color_);
    for (int i = 0; i < static_cast<int>(highlight.size()); ++i) {
      if (highlight[i] != highlighted) continue;
      std::array<double, 3> at{Scaled(0, i), Scaled(1, i), Scaled(2, i)};
      // Flattens the point onto the face: for axis 0, (0.3, 0.5, 0.2) becomes (-1, 0.5, 0.2).
      at[face_axis] = -1;
      glPushMatrix();
      glTranslatef(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2]));
      // The disk faces along z. A quarter turn about y makes it face along x, and one about x
      // makes it face along y; face 2 needs no turn.
      if (face_axis == 0) glRotatef(90, 0, 1, 0);
      if (face_axis == 1) glRotatef(90, 1, 0, 0);
      glCallList(disk_list_);
      glPopMatrix();
    }
  }
}

// Fills two flat lists of x, y, z triples, the form that DrawSpheres hands to OpenGL. The
// highlight flag serves as the index: false goes to list 0, true to list 1.
void C3DPlotCanvas::PlaceSpheres() {
  const std::vector<bool>& highlight = highlight_state_.GetHighlight();
  for (std::vector<float>& centres : sphere_centres_) centres.clear();
  for (int i = 0; i < static_cast<int>(highlight.size()); ++i) {
    sphere_centres_[highlight[i]].insert(
        sphere_centres_[highlight[i]].end(),
        {static_cast<float>(Scaled(0, i)), static_cast<float>(Scaled(1, i)),
         static_cast<float>(Scaled(2, i))});
  }
  spheres_valid_ = true;
}

void C3DPlotCanvas::MakeSphereTexture() {
  // Ambient and diffuse light of the material, and a little of its shine, on the front half of a
  // unit sphere; outside the disk nothing is drawn.
  std::vector<unsigned char> texels(kTextureSide * kTextureSide * 4);
  for (int row = 0; row < kTextureSide; ++row) {
    for (int col = 0; col < kTextureSide; ++col) {
      // The middle of the texel, mapped to the range -1 to 1: column 0 gives -0.96875 and column
      // 31 gives 0.96875.
      const double u = (col + 0.5) / kTextureSide * 2 - 1;
      const double v = (row + 0.5) / kTextureSide * 2 - 1;
      const double m = u * u + v * v;
      unsigned char* texel = &texels[(row * kTextureSide + col) * 4];
      // Texels outside the disk keep the zeros they were created with, alpha included, and the
      // alpha test in DrawSpheres drops them.
      if (m > 1) continue;
      // The normal of a unit sphere at (u, v) is (u, v, sqrt(1 - m)), so this is its dot product
      // with the light; parts turned away from the light count as 0.
      const double n_dot_l =
          std::max(0.0, u * kLight[0] + v * kLight[1] + std::sqrt(1 - m) * kLight[2]);
      // A tenth of the light falls everywhere. Facing the light, the sum would be 1.1, and the
      // limit of 1 keeps 255 * shade within a byte.
      const double shade = std::min(1.0, 0.1 + n_dot_l);
      texel[0] = texel[1] = texel[2] = static_cast<unsigned char>(255 * shade);
      texel[3] = 255;
    }
  }
  glGenTextures(1, &sphere_texture_);
  glBindTexture(GL_TEXTURE_2D, sphere_texture_);
  // The default filter for shrinking expects smaller copies of the picture, and without them
  // OpenGL treats the texture as incomplete. Taking the nearest texel also keeps alpha at either 0
  // or 255, with no blurred rim.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texels.data());
}

// Uses the current colour and expects lighting to be off. The list must hold whole triples.
void C3DPlotCanvas::DrawSpheres(const std::vector<float>& centres) {
  if (centres.empty()) return;
  // Each point is a square facing the viewer with the picture of a sphere, sized as a sphere of
  // that radius would be at its distance: as quick for many points as for few.
  const Vector2 size = ViewportSize();
  // How many pixels one unit covers at distance 1. For a height of 600 it is 300 / tan(30°), about
  // 520.
  const double pixels_per_unit = size.y / 2 / std::tan(kFieldOfView / 2 * M_PI / 180);
  // Part of OpenGL since 1.4.
  static const auto point_parameter = GlFunction<PFNGLPOINTPARAMETERFVPROC>("glPointParameterfv");
  // OpenGL divides the point size by the square root of a + b * d + c * d², so (0, 0, 1) divides
  // it by the distance. At a height of 600 a sphere measures about 31 pixels at distance 1 and
  // about 10 at distance 3.
  const GLfloat attenuation[] = {0, 0, 1};
  if (point_parameter) point_parameter(GL_POINT_DISTANCE_ATTENUATION, attenuation);
  glPointSize(static_cast<float>(2 * kSphereRadius * pixels_per_unit));
  glEnable(GL_POINT_SPRITE);
  // Spreads the texture over the whole square of each point; otherwise every pixel of it would get
  // the same texel.
  glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, sphere_texture_);
  // Multiplies the grey of the picture by the current colour, which is how one texture serves both
  // groups.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Rejected pixels write no depth either, so the corners of a square do not hide the spheres
  // behind it.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glEnableClientState(GL_VERTEX_ARRAY);
  // OpenGL reads straight from the vector during the draw call, so it must not change before that.
  // Three floats make a point: 300 floats draw 100 points.
  glVertexPointer(3, GL_FLOAT, 0, centres.data());
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(centres.size() / 3));
  glDisableClientState(GL_VERTEX_ARRAY);
  // The disks and lines that follow would be textured or cut away if these stayed on.
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_POINT_SPRITE);
}

void C3DPlotCanvas::RenderScene() {
  if (display_points_) {
    // Several changes between two paints thus cost a single rebuild, and turning the scene costs
    // none.
    if (!spheres_valid_) PlaceSpheres();
    // The picture holds the light, so the colour is taken as it is.
    glDisable(GL_LIGHTING);
    SetColor(selectable_fill_color_);
    DrawSpheres(sphere_centres_[0]);
    SetColor(highlight_color_);
    DrawSpheres(sphere_centres_[1]);
  }
  // Repeated because the block above is skipped when the points are hidden.
  glDisable(GL_LIGHTING);
  if (project_zy_) DrawProjection(0);
  if (project_xz_) DrawProjection(1);
  if (project_xy_) DrawProjection(2);
  if (select_mode_) {
    glLineWidth(2);
    glColor3f(1, 0, 0);
    // The box is kept as a centre and half-lengths: centre 0 with half 0.1 runs from -0.1 to 0.1.
    DrawBox(box_.centre - box_.half, box_.centre + box_.half);
  }
  DrawAxes();
  glLineWidth(1);
  glColor3f(1, 1, 1);
  DrawBox({-1, -1, -1}, {1, 1, 1});
  glEnable(GL_LIGHTING);
}

// The mouse.

void C3DPlotCanvas::OnMouseEvent(const wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  const int point[2] = {p.x, p.y};
  // The position before this event, taken now because last_ may be overwritten further down.
  const int last[2] = {last_.x, last_.y};
  const Vector2 size = ViewportSize();
  bool changed = false;
  if (event.RightDown() || event.RightDClick()) {
    right_down_ = true;
    last_ = p;
    arcball_.MouseDown(point, Arcball::zoom, size);
  }
  if (event.RightUp()) {
    right_down_ = false;
    arcball_.MouseUp();
    changed = true;
  }
  if (event.LeftDown() || event.LeftDClick()) {
    // With the capture, a drag that leaves the window still reports its moves and its release. The
    // toolkit does not allow the same window to capture twice, hence the test.
    if (!HasCapture()) CaptureMouse();
    // Decided at the press alone: letting go of Ctrl during the drag does not turn box moving into
    // rotation.
    if (event.ControlDown() && display_points_ && select_mode_) {
      brushing_ = true;
    } else {
      left_down_ = true;
      arcball_.MouseDown(point, Arcball::rotate, size);
    }
    last_ = p;
  }
  if (event.LeftUp()) {
    if (HasCapture()) ReleaseMouse();
    // A box drag never told the arcball of a press, so it gets no release either.
    if (brushing_) {
      brushing_ = false;
    } else {
      left_down_ = false;
      arcball_.MouseUp();
      changed = true;
    }
  }
  if (event.Dragging()) {
    // Both buttons together shift the scene. Mode 0 means that no drag began in this canvas, as
    // when the button was pressed elsewhere, and the move is then ignored.
    const int mode = brushing_                   ? 0
                     : left_down_ && right_down_ ? Arcball::shift
                     : left_down_                ? Arcball::rotate
                     : right_down_               ? Arcball::zoom
                                                 : 0;
    if (brushing_) {
      MoveBox(p);
      changed = true;
    } else if (mode != 0) {
      arcball_.MouseMotion(point, last, mode, size);
      last_ = p;
      changed = true;
    }
  }
  // A move that changes nothing draws nothing.
  if (changed) Refresh();
}

// Turns a window position into a point of the scene, using the matrices now loaded, so SetView and
// BeginDraw must come first. Depth 0 is the near plane and 1 the far plane.
Vector3 C3DPlotCanvas::Unproject(int x, int y, double depth) const {
  std::array<GLdouble, 16> model{}, projection{};
  std::array<GLint, 4> viewport{};
  glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  Vector3 out;
  // Window rows count from the top and OpenGL's from the bottom: with a height of 400, y = 199
  // becomes 201.
  gluUnProject(x, viewport[3] - y, depth, model.data(), projection.data(), viewport.data(), &out.x,
               &out.y, &out.z);
  return out;
}

// Finds which directions in the turned scene look like right and up on the screen, then moves the
// box along them by the distance dragged.
void C3DPlotCanvas::MoveBox(const wxPoint& p) {
  if (!MakeCurrent()) return;
  const Vector2 size = ViewportSize();
  // A drag across the full width moves the box by the arcball's diameter, 2 * sqrt(3) or about
  // 3.46. In a window 700 wide, 70 pixels move it by about 0.35.
  const auto s = static_cast<float>(2 * arcball_.radius);
  SetView();
  BeginDraw();
  const int cx = static_cast<int>(size.x / 2), cy = static_cast<int>(size.y / 2);
  // The middle of the window, a pixel to its left and a pixel above it, all on the near plane, so
  // their differences lie parallel to the screen.
  const Vector3 p0 = Unproject(cx, cy, 0);
  const Vector3 px = Unproject(static_cast<int>(size.x / 2 - 1), cy, 0);
  const Vector3 py = Unproject(cx, static_cast<int>(size.y / 2 - 1), 0);
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // Centre minus left points right, and above minus centre points up. Only the directions matter,
  // so both are brought to length 1.
  Vector3f ex(p0 - px);
  Vector3f ey(py - p0);
  ex.Normalize();
  ey.Normalize();
  // The signs differ because window y grows downwards, so a move up must come out positive. last_
  // is read here and must be updated only afterwards.
  box_.Move(ex, ey, (p.x - last_.x) * s / size.x, (last_.y - p.y) * s / size.y);
  last_ = p;
  // The sliders and the selection both follow the box, so they come after the move; the repaint is
  // left to OnMouseEvent.
  frame_.ShowBoxPosition(box_);
  UpdateSelection();
}
