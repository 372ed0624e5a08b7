# Every exported and project file of one fixed survey, for comparing two
# builds byte for byte (scripts/compare-exports.sh); run by hand.
if(TARGET terev_project AND TARGET terev_import_fixtures AND TARGET terev_testhelpers)
  terev_add_bench(export_golden
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_golden.cpp
    LIBS terev_project terev_import terev_import_fixtures terev_testhelpers)
endif()
