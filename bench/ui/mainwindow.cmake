# The whole window: start-up to the window shown, an undo of a large survey
# through every view, and the event loop while the section image computes.
if(TARGET terev_ui)
  terev_add_bench(bench_mainwindow
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mainwindow.cpp
    LIBS terev_ui terev_resources Qt5::Test)
  target_include_directories(bench_mainwindow PRIVATE ${TEREV_BENCH_DIR}/views)
endif()
