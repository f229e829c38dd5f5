# Run by CTest before it runs anything (each test executable's include file sets the variables
# below and includes this script): adds one CTest test per GoogleTest suite of the executable, so
# that the cases of a suite share one process. Under the sanitizers starting and ending a process
# costs far more than most cases do (docs/ARCHITECTURE.md, Build), so one process per case would
# make the test time grow with the number of cases rather than with the work they do.
#
#   KXA_SUITES_EXE    the test executable
#   KXA_SUITES_NAME   its short name: tests are "<name>/<Suite>" and carry the label <name>
#   KXA_SUITES_INCLUDE  the include file that set these
#   KXA_SUITES_FILE   where the generated tests are kept between runs (re-listed when the
#                     executable or the include file is newer)
#   KXA_SUITES_DIR    the working directory of the tests
#   KXA_SUITES_ENV    their ENVIRONMENT (a list of NAME=VALUE)
#   KXA_SUITES_LONG   suites whose one process may run up to 25 minutes (their own TIMEOUT, which
#                     `ctest --timeout` leaves alone): the program's driver cases run one after
#                     another for minutes. A suite both LONG and SPLIT gives that limit to each
#                     case's process: one case of the program drives several launches of it.
#   KXA_SUITES_SPLIT  suites whose cases run one process each ("<name>/<Suite>.<case>"): for the
#                     few suites that hold one long case, so that CTest can spread them. Each such
#                     case counts as two processors (the program and the gateway it talks to), so
#                     that `ctest -j` does not run more of them at once than the cores can drive.
#
# A failing case fails its suite's test; `ctest --output-on-failure` prints the suite's output,
# where GoogleTest names each failed case ("[  FAILED  ] Suite.Case") and lists them at the end.
# Listing runs the executable with --gtest_list_tests, as gtest_discover_tests(DISCOVERY_MODE
# PRE_TEST) does: nothing runs at build time, and an executable that cannot list shows up as a
# failing test of its own instead of breaking the build.

if(NOT EXISTS "${KXA_SUITES_EXE}")
  add_test("${KXA_SUITES_NAME}/NOT_BUILT" "${KXA_SUITES_EXE}")
  return()
endif()

if(NOT EXISTS "${KXA_SUITES_FILE}"
   OR "${KXA_SUITES_EXE}" IS_NEWER_THAN "${KXA_SUITES_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${KXA_SUITES_FILE}"
   OR "${KXA_SUITES_INCLUDE}" IS_NEWER_THAN "${KXA_SUITES_FILE}")
  execute_process(COMMAND "${KXA_SUITES_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${KXA_SUITES_DIR}"
                  TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    # Runs the listing again as a test, so the failure and its output show in the results.
    file(REMOVE "${KXA_SUITES_FILE}")
    add_test("${KXA_SUITES_NAME}/NOT_LISTED" "${KXA_SUITES_EXE}" --gtest_list_tests)
    set_tests_properties("${KXA_SUITES_NAME}/NOT_LISTED" PROPERTIES WORKING_DIRECTORY "${KXA_SUITES_DIR}")
    return()
  endif()

  # The listing: a suite on a line of its own ending in '.' (a comment may follow: "# TypeParam
  # = ..."), its cases below it indented by two spaces (a comment may follow too).
  set(properties "WORKING_DIRECTORY [==[${KXA_SUITES_DIR}]==] LABELS [==[${KXA_SUITES_NAME}]==]")
  if(KXA_SUITES_ENV)
    string(APPEND properties " ENVIRONMENT [==[${KXA_SUITES_ENV}]==]")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  set(suite "")
  set(split_suite FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(FIND KXA_SUITES_SPLIT "${suite}" split_index)
      if(suite MATCHES "^DISABLED_|/DISABLED_")
        set(suite "")
      elseif(split_index EQUAL -1)
        set(split_suite FALSE)
        set(test "${KXA_SUITES_NAME}/${suite}")
        set(suite_properties "${properties}")
        list(FIND KXA_SUITES_LONG "${suite}" long_index)
        if(NOT long_index EQUAL -1)
          string(APPEND suite_properties " TIMEOUT 1500")
        endif()
        string(APPEND script "add_test([==[${test}]==] [==[${KXA_SUITES_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                             "set_tests_properties([==[${test}]==] PROPERTIES ${suite_properties})\n")
      else()
        set(split_suite TRUE)
        set(case_properties "${properties} PROCESSORS 2")
        list(FIND KXA_SUITES_LONG "${suite}" long_index)
        if(NOT long_index EQUAL -1)
          string(APPEND case_properties " TIMEOUT 1500")
        endif()
      endif()
    elseif(suite AND split_suite AND line MATCHES "^  ([^ #][^ ]*)( *#.*)?$")
      set(case "${CMAKE_MATCH_1}")
      if(NOT case MATCHES "^DISABLED_")
        # A case of its own may show as skipped; a suite's test never does, as one skipped case
        # must not hide the others.
        set(test "${KXA_SUITES_NAME}/${suite}.${case}")
        string(APPEND script "add_test([==[${test}]==] [==[${KXA_SUITES_EXE}]==] [==[--gtest_filter=${suite}.${case}]==])\n"
                             "set_tests_properties([==[${test}]==] PROPERTIES ${case_properties}"
                             " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
      endif()
    endif()
  endforeach()
  file(WRITE "${KXA_SUITES_FILE}" "${script}")
endif()

include("${KXA_SUITES_FILE}")
