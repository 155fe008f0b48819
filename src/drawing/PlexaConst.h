/*
 * Keeps shared drawing defaults as static members, so code reads them through the type and needs
 * no object. They come to life in two steps. Colours, sizes and the title are constants built
 * during static initialization; the fonts, pens and brush start out empty and get their values in
 * Init, which reads one of those colours.
 */
#pragma once

#include <array>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

/// The look of the program.
struct PlexaConst {
  /// Makes the fonts, pens and brush, which need the toolkit running. Called once, before any
  /// window exists; nothing changes them afterwards.
  static void Init();

  // Not valid until Init has run. The point sizes differ by platform to give nearly equal heights:
  // 8 points elsewhere are about 10.7 pixels against 12 on the Mac, and 12 are 16 against 17 for
  // the medium font.
  static inline wxFont small_font;
  static inline wxFont medium_font;
  static inline wxPen default_shape_pen;
  // Transparent, so a shape drawn with this and the pen above shows only its outline.
  static inline wxBrush default_shape_brush;
  // Two wide, in scatterplot_outline_color; a change to that constant reaches this pen through
  // Init.
  static inline wxPen scatterplot_outline_pen;
  static inline wxPen axis_pen;
  static inline wxPen dashed_line_pen;

  /// ColorBrewer's "Paired" scheme.
  static inline const std::array<wxColour, 10> qualitative_colors = {{
      {166, 206, 227},
      {31, 120, 180},
      {178, 223, 138},
      {51, 160, 44},
      {251, 154, 153},
      {227, 26, 28},
      {253, 191, 111},
      {255, 127, 0},
      {202, 178, 214},
      {106, 61, 154},
  }};

  // Every canvas and legend, unless its view says otherwise.
  static inline const wxColour selectable_outline_color{0, 0, 0};
  static inline const wxColour selectable_fill_color{49, 163, 84};
  static inline const wxColour highlight_color{255, 255, 0};
  static inline const wxColour canvas_background_color{255, 255, 255};
  static inline const wxColour legend_background_color{255, 255, 255};

  // Equal to selectable_fill_color but stored apart, so changing one leaves the other as it is.
  static inline const wxColour map_default_fill_color{49, 163, 84};
  static inline const wxColour map_default_highlight_color{255, 255, 0};
  // Width comes first, as in every wxSize here.
  static inline const wxSize map_default_size{550, 300};

  static inline const wxColour scatterplot_outline_color{100, 0, 110};
  static inline const wxColour scatterplot_fill_color{0, 79, 241};
  static inline const wxColour scatterplot_highlight_color{204, 41, 44};
  static inline const wxSize scatterplot_default_size{400, 400};
  static inline const wxSize bubble_chart_default_size{550, 400};

  static inline const wxColour three_d_plot_point_color{255, 255, 255};
  static inline const wxColour three_d_plot_highlight_color{255, 255, 0};
  // Black, so the white points above stand out; the general canvas background is white.
  static inline const wxColour three_d_plot_background_color{0, 0, 0};
  static inline const wxSize three_d_plot_default_size{700, 500};

  static inline const wxColour boxplot_line_color{0, 0, 255};
  static inline const wxColour boxplot_circle_fill_color{20, 200, 20};
  static inline const wxColour boxplot_dot_color{219, 99, 28};
  static inline const wxColour boxplot_box_color{128, 0, 64};
  static inline const wxSize boxplot_default_size{300, 500};

  static inline const wxColour pcp_selectable_fill_color{128, 0, 64};
  static inline const wxColour pcp_pen_color{0, 98, 0};
  static inline const wxSize pcp_default_size{500, 300};

  static inline const wxColour randomization_bar_color{128, 0, 64};
  static inline const wxColour randomization_alt_bar_color{0, 0, 255};

  static inline const wxColour table_highlight_color{230, 220, 40};
  static inline const wxColour table_read_only_text_color{80, 80, 80};
  static inline const wxSize table_default_size{750, 500};
  // A pointer to a literal, usable even before static constructors run.
  static constexpr const char* table_frame_title = "Table";

  static inline const wxSize hist_default_size{500, 300};
  static inline const wxSize conditional_view_default_size{700, 500};
  static inline const wxSize cat_classif_default_size{780, 520};
};
