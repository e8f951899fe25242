# SPDX-License-Identifier: GPL-3.0-or-later
# The program is made of parts: one static library per folder under src/,
# each at a layer, linking only parts of lower layers.
#
# A part's headers are included as "<folder>/<File>.h", the folder counted
# from src/ ("engine/dates.h", "windows/common/Environment.h"); a header of
# the including file's own folder also by its bare name. Each part has an
# include root of its own under the build folder that holds a link to its
# folder and nothing else, so a part sees its own headers and those of the
# parts it links (directly, or through their PUBLIC links), and no others:
# a lower part including a higher part's header does not compile.
# tests/layering/check_layering.py checks the same rules on the sources.

# jpx_part(<name> LAYER <n> SOURCES <file>... [PUBLIC <link>...] [PRIVATE <link>...])
# A part made of the sources of the folder it is called in. PUBLIC links are
# those the part's own headers need; PRIVATE those only its sources need.
function(jpx_part name)
  cmake_parse_arguments(PART "" "LAYER" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(PART_LAYER STREQUAL "" OR NOT PART_SOURCES)
    message(FATAL_ERROR "jpx_part(${name}) needs a LAYER and SOURCES")
  endif()
  add_library(${name} STATIC ${PART_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/parts/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${PART_PUBLIC} PRIVATE ${PART_PRIVATE})
  set_target_properties(${name} PROPERTIES JPX_FOLDER ${folder} JPX_LAYER ${PART_LAYER})
  set_property(GLOBAL APPEND PROPERTY JPX_PARTS ${name})
endfunction()

# jpx_program(<target> <layer>): an executable or module of the folder it is
# called in, registered as a part of that layer so that the layering check
# reads its includes and links too.
function(jpx_program name layer)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES JPX_FOLDER ${folder} JPX_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY JPX_PARTS ${name})
endfunction()

# jpx_write_parts_table(<file>): the table the layering check reads, one
# part a line, tab-separated: name, folder, layer, its direct links, the
# links its users get (PUBLIC), and its sources (which tell apart two
# programs of one folder), each a space-separated list.
function(jpx_write_parts_table file)
  get_property(parts GLOBAL PROPERTY JPX_PARTS)
  set(table "")
  foreach(part IN LISTS parts)
    get_target_property(folder ${part} JPX_FOLDER)
    get_target_property(layer ${part} JPX_LAYER)
    get_target_property(links ${part} LINK_LIBRARIES)
    get_target_property(public ${part} INTERFACE_LINK_LIBRARIES)
    get_target_property(sources ${part} SOURCES)
    foreach(list links public sources)
      if(NOT ${list})
        set(${list} "")
      endif()
      # Generator expressions are left out: static libraries list their
      # private links as $<LINK_ONLY:...>, which give their users nothing to
      # include, and Qt adds its resources' objects as one.
      list(FILTER ${list} EXCLUDE REGEX "^\\$<")
      list(JOIN ${list} " " ${list})
    endforeach()
    string(APPEND table "${part}\t${folder}\t${layer}\t${links}\t${public}\t${sources}\n")
  endforeach()
  file(WRITE ${file} "${table}")
endfunction()
