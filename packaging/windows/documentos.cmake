# The texts of the Windows .zip, with Windows line ends: the README, the
# licence, and the notices of every other piece inside the program.
# Run as cmake -DSAIDA=folder -DRAIZ=source tree -DVERSAO=x.y -DLICENCAS=files -P documentos.cmake
cmake_minimum_required(VERSION 3.25)
set(aqui ${CMAKE_CURRENT_LIST_DIR})

# The README is what a person opens first, in Notepad or with "type" in a
# console: UTF-16 with its byte-order mark reads right in both, whatever the
# console's code page (UTF-8, even with the mark, comes out broken in a
# console on 850).
find_program(ICONV iconv REQUIRED)
file(READ ${aqui}/LEIA-ME.txt texto)
string(ASCII 239 187 191 marca)
file(CONFIGURE OUTPUT ${SAIDA}/LEIA-ME.utf8 CONTENT "${marca}${texto}" @ONLY NEWLINE_STYLE CRLF)
execute_process(COMMAND ${ICONV} -f UTF-8 -t UTF-16LE ${SAIDA}/LEIA-ME.utf8 OUTPUT_FILE ${SAIDA}/LEIA-ME.txt
                RESULT_VARIABLE falhou)
file(REMOVE ${SAIDA}/LEIA-ME.utf8)
if(falhou)
  message(FATAL_ERROR "LEIA-ME.txt: iconv failed")
endif()
file(READ ${RAIZ}/LICENSE texto)
file(CONFIGURE OUTPUT ${SAIDA}/LICENCA.txt CONTENT "${texto}" @ONLY NEWLINE_STYLE CRLF)

file(READ ${aqui}/AVISOS.txt avisos)
foreach(arquivo IN LISTS LICENCAS)
  if(NOT EXISTS ${arquivo})
    message(FATAL_ERROR "${arquivo} is missing")
  endif()
  # /usr/share/doc/PACOTE/copyright, or a licence the cache kept by package.
  get_filename_component(nome ${arquivo} NAME)
  if(nome STREQUAL "copyright")
    get_filename_component(nome ${arquivo} DIRECTORY)
    get_filename_component(nome ${nome} NAME)
  endif()
  file(READ ${arquivo} texto)
  string(APPEND avisos "\n\n==================================================================\n"
                       "${nome}\n==================================================================\n\n${texto}")
endforeach()
string(REPLACE "@" "(at)" avisos "${avisos}")
file(CONFIGURE OUTPUT ${SAIDA}/AVISOS-DE-TERCEIROS.txt CONTENT "${avisos}" NEWLINE_STYLE CRLF)
