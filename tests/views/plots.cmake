# Sounding curves and profile diagrams: what they keep of the samples, the
# levels, the lasso; the views driven through the workspace.
if(TARGET terev_views)
  terev_add_test(tst_plotmodel
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_plotmodel.cpp
    LIBS terev_views)
endif()
if(TARGET terev_views AND TARGET terev_plottesthelpers)
  terev_add_test(tst_plotviews
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_plotviews.cpp
    LIBS terev_views terev_plottesthelpers)
endif()
