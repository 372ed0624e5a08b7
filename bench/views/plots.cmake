# Sounding curves and profile diagrams: the data road of a large survey, the
# lasso's hit test, a disable and its undo through the workspace.
if(TARGET terev_views AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/viewbenchdata.h)
  set(_libs terev_views)
  if(TARGET terev_project)
    list(APPEND _libs terev_project)
  endif()
  terev_add_bench(bench_plots
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_plots.cpp
    LIBS ${_libs})
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/views/tablecw.h)
    target_compile_definitions(bench_plots PRIVATE TEREV_BENCH_TABLECW)
  endif()
  if(TARGET terev_project)
    target_compile_definitions(bench_plots PRIVATE TEREV_BENCH_WORKSPACE)
  endif()
endif()
