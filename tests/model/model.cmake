# Survey data model: samples, data sets, records and their stream layouts.
terev_add_test(tst_constants SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_constants.cpp
  LIBS terev_model RESOURCES)
foreach(_t tst_interval tst_ipdata tst_samples tst_geometry tst_datasets
        tst_measurementinfo tst_damagedstreams)
  terev_add_test(${_t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_t}.cpp LIBS terev_model)
endforeach()
