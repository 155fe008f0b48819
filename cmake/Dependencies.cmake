# Everything comes from the system; scripts/setup names the Debian packages.

find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED CONFIG)
# Boost.Geometry includes headers that Boost itself has deprecated, and would say so in every build.
target_compile_definitions(Boost::headers INTERFACE BOOST_ALLOW_DEPRECATED_HEADERS)
find_package(GTest REQUIRED CONFIG)

find_path(ANN_INCLUDE_DIR ANN/ANN.h REQUIRED)
find_library(ANN_LIBRARY NAMES ann ANN REQUIRED)
add_library(ANN::ANN UNKNOWN IMPORTED)
set_target_properties(ANN::ANN PROPERTIES IMPORTED_LOCATION "${ANN_LIBRARY}"
                                          INTERFACE_INCLUDE_DIRECTORIES "${ANN_INCLUDE_DIR}")

# Dense linear algebra of the regression estimators: the reference implementation suffices.
find_package(LAPACK REQUIRED)

find_package(wxWidgets 3.2 REQUIRED COMPONENTS xrc html core xml base)
add_library(plexa_toolkit INTERFACE)
target_include_directories(plexa_toolkit SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_options(plexa_toolkit INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(plexa_toolkit INTERFACE ${wxWidgets_LIBRARIES})
# The implicit conversion to narrow text gives an empty string for what the locale cannot encode.
target_compile_definitions(plexa_toolkit INTERFACE ${wxWidgets_DEFINITIONS}
                                                   wxNO_UNSAFE_WXSTRING_CONV)

# The toolkit's own windowing layer, and the X window system under it, for what the toolkit leaves
# out: which of the program's windows a dialog is kept over.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
find_package(X11 REQUIRED)

# OpenGL, for the 3-D plot only: the views layer alone links it.
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_library(GLU_LIBRARY NAMES GLU REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl core base)
add_library(plexa_gl INTERFACE)
target_link_libraries(plexa_gl INTERFACE ${wxWidgets_LIBRARIES} OpenGL::OpenGL OpenGL::GLX
                                         ${GLU_LIBRARY})
