# Each library shows its folder's headers only to itself and to the targets
# that link it: the folder is linked under a staging directory that becomes
# the library's public include path. A file that includes a header of a folder
# its target does not link fails to compile, so the dependency direction
# (a folder uses only the folders below it) is enforced by the target links.
function(tt_headers target folder)
  set(stage "${CMAKE_BINARY_DIR}/include/${folder}")
  set(link "${stage}/${folder}")
  if(NOT IS_SYMLINK "${link}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${TT_SOURCE_ROOT}/${folder}" "${link}" SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${stage}")
  elseif(kind STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE "${stage}")
  else()
    target_include_directories(${target} PUBLIC "${stage}")
  endif()
endfunction()

# A folder of helpers (tests, bench) whose files are included as
# "<folder>/…" by every target below the current directory.
function(tt_stage_folder folder)
  set(stage "${CMAKE_BINARY_DIR}/include/${folder}")
  if(NOT IS_SYMLINK "${stage}/${folder}")
    file(MAKE_DIRECTORY "${stage}")
    file(CREATE_LINK "${TT_SOURCE_ROOT}/${folder}" "${stage}/${folder}" SYMBOLIC)
  endif()
  include_directories("${stage}")
endfunction()

# Every folder below `parent` that has a CMakeLists.txt, however deep.
function(tt_add_subdirs_recursive parent)
  file(GLOB entries LIST_DIRECTORIES true "${TT_SOURCE_ROOT}/${parent}/*")
  list(SORT entries)
  foreach(dir ${entries})
    if(IS_DIRECTORY "${dir}")
      file(RELATIVE_PATH rel "${TT_SOURCE_ROOT}" "${dir}")
      if(EXISTS "${dir}/CMakeLists.txt")
        add_subdirectory("${dir}")
      else()
        tt_add_subdirs_recursive("${rel}")
      endif()
    endif()
  endforeach()
endfunction()
