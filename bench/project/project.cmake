# Project file: save and load of one large resistivity-and-IP data set.
if(TARGET terev_project)
  terev_add_bench(bench_projectfile
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_projectfile.cpp
    LIBS terev_project)
endif()
