# The sources below `folder`. A new file needs no entry in any list.
function(plexa_sources_in folder result)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# A target that only compiles `header`, for other targets to reuse.
function(plexa_precompiled_header name header)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "")
  add_library(${name} OBJECT "${source}")
  target_precompile_headers(${name} PRIVATE "${header}")
endfunction()

# One library, plexa_<layer>, for each folder named, each linked to the one before it.
function(plexa_add_layers)
  set(below plexa_foundation)
  foreach(layer IN LISTS ARGN)
    plexa_sources_in(${layer} sources)
    add_library(plexa_${layer} STATIC ${sources})
    set_target_properties(plexa_${layer} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(plexa_${layer} PUBLIC ${below})
    target_precompile_headers(plexa_${layer} REUSE_FROM plexa_pch)
    set(below plexa_${layer})
  endforeach()
endfunction()
