# The map the include check (scripts/check-includes) reads: which library owns which folder, and
# which libraries each one links directly. Included by Targets.cmake.
#
#   kxa_include_owner(TARGET)   records TARGET as the owner of the calling folder (its sub-folders
#                               too, unless another owner claims them). kxa_library() calls it for
#                               every library; a program with sources of its own (app/: kxa) calls
#                               it itself.
#
# At the end of configuration the map is written to ${CMAKE_BINARY_DIR}/include-owners.txt, one line
# per owner: "name<TAB>folder<TAB>direct links", the links limited to owners of the map (private
# links of static libraries included, since their headers reach the including files just the same).

include_guard(GLOBAL)

function(kxa_include_owner target)
  get_property(owners GLOBAL PROPERTY KXA_INCLUDE_OWNERS)
  if(NOT owners)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _kxa_write_include_owners)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY KXA_INCLUDE_OWNERS ${target})
  set_property(GLOBAL PROPERTY KXA_INCLUDE_OWNER_FOLDER_${target} ${folder})
endfunction()

function(_kxa_write_include_owners)
  get_property(owners GLOBAL PROPERTY KXA_INCLUDE_OWNERS)
  set(text "# Written by cmake/IncludeOwners.cmake: owner<TAB>folder<TAB>direct links (scripts/check-includes)\n")
  foreach(target ${owners})
    get_property(folder GLOBAL PROPERTY KXA_INCLUDE_OWNER_FOLDER_${target})
    get_target_property(type ${target} TYPE)
    set(links "")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "STATIC_LIBRARY")
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
    endif()
    set(direct "")
    foreach(link ${links})
      if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(link ${CMAKE_MATCH_1})
      endif()
      if(link IN_LIST owners AND NOT link IN_LIST direct)
        list(APPEND direct ${link})
      endif()
    endforeach()
    list(JOIN direct " " direct)
    string(APPEND text "${target}\t${folder}\t${direct}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/include-owners.txt "${text}")
endfunction()
