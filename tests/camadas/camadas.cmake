# The folders depend one way: core and plataforma at the bottom, knowing
# nothing of each other; caso (the case file) on the core, and on plataforma
# for the one way every file is replaced; ui and print above
# them, print never reading a case file; planilhas (spreadsheets, which know
# nothing of sentences) above core and plataforma, and the commands in cli
# above it and print; app on top. The windows and the page never reach the
# spreadsheets. Every include
# of every source is checked against that; run as
#   cmake -DRAIZ=<source tree> -P camadas.cmake
# and fails, naming each include out of place, when a folder reaches where it
# must not.
cmake_minimum_required(VERSION 3.25)
if(NOT RAIZ)
  message(FATAL_ERROR "camadas: RAIZ (the source tree) not given")
endif()

# Per folder, the project folders its quoted includes may name.
set(permitidas_core core)
set(permitidas_plataforma plataforma)
set(permitidas_ui core plataforma caso ui print)
set(permitidas_print core plataforma print)
set(permitidas_caso core plataforma caso)
set(permitidas_planilhas core plataforma planilhas)
set(permitidas_cli core plataforma caso planilhas print cli)

set(violacoes 0)
foreach(pasta core plataforma ui print caso planilhas cli)
  file(GLOB_RECURSE fontes "${RAIZ}/${pasta}/*.h" "${RAIZ}/${pasta}/*.cpp")
  foreach(fonte IN LISTS fontes)
    file(STRINGS "${fonte}" linhas REGEX "^[ \t]*#[ \t]*include")
    foreach(linha IN LISTS linhas)
      set(errada "")
      if(linha MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(alvo "${CMAKE_MATCH_1}")
        string(REGEX MATCH "^[^/]+" raiz_alvo "${alvo}")
        if(NOT alvo MATCHES "/" OR NOT raiz_alvo IN_LIST permitidas_${pasta})
          set(errada "${alvo}")
        endif()
      elseif(linha MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        # The core is plain C++: only the standard library's own headers,
        # whose names are bare words (<chrono>, <cstdint>).
        set(alvo "${CMAKE_MATCH_1}")
        if(pasta STREQUAL "core" AND NOT alvo MATCHES "^[a-z_]+$")
          set(errada "<${alvo}>")
        endif()
      endif()
      if(errada)
        file(RELATIVE_PATH nome "${RAIZ}" "${fonte}")
        message("${nome}: ${pasta}/ must not include ${errada}")
        math(EXPR violacoes "${violacoes} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violacoes GREATER 0)
  message(FATAL_ERROR "camadas: ${violacoes} includes out of place")
endif()
message("camadas: every include in place")
