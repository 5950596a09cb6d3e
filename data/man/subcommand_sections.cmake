# Writes the man page sections of vantrel-sim's subcommands from their own --help, so that the
# page follows them as it follows the main options; the subcommands are those the program's
# --help lists under "Subcommands:". Run as
#   cmake -DPROGRAM=... -DOUTPUT=... -P subcommand_sections.cmake
#
# The help becomes roff as help2man makes the main options: its paragraphs are filled to the
# reader's width, and each option line ("  --name ARG   what it does") is a tagged paragraph.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE main_help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
string(FIND "${main_help}" "\nSubcommands:\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} --help lists no subcommands")
endif()
string(SUBSTRING "${main_help}" ${at} -1 listed)
string(REGEX MATCHALL "\n  [a-z]+ " names "${listed}")
set(subcommands "")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  list(APPEND subcommands ${name})
endforeach()

set(text "")
foreach(subcommand IN LISTS subcommands)
  execute_process(COMMAND ${PROGRAM} ${subcommand} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${subcommand} --help failed (${status})")
  endif()
  # roff: a backslash is written \e, a minus sign \-, and a line may not start with a dot or a
  # quote. A semicolon would split the list of lines below: it is held aside meanwhile.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REPLACE "-" "\\-" help "${help}")
  string(REPLACE ";" "@semicolon@" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(REGEX REPLACE "\n$" "" help "${help}")
  string(REPLACE "\n" ";" lines "${help}")

  string(TOUPPER "${subcommand}" title)
  string(APPEND text "[VANTREL-SIM ${title}]\n")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND text ".PP\n")
    elseif(line MATCHES "^(Usage|Options|Positionals):(.*)$")
      string(APPEND text ".PP\n\\fB${CMAKE_MATCH_1}:\\fR${CMAKE_MATCH_2}\n")
    elseif(line MATCHES "^  ([^ ]([^ ]| [^ ])*)  +([^ ].*)$")
      string(APPEND text ".TP\n\\fB${CMAKE_MATCH_1}\\fR\n${CMAKE_MATCH_3}\n")
    elseif(line MATCHES "^  ([^ ].*)$")
      string(APPEND text ".TP\n\\fB${CMAKE_MATCH_1}\\fR\n")
    else()
      string(APPEND text "${line}\n")
    endif()
  endforeach()
  string(APPEND text "\n")
endforeach()
string(REPLACE "@semicolon@" ";" text "${text}")
file(WRITE ${OUTPUT} "${text}")
