set(MRD_CPUSAM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CpuCardWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SamWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ApduExchangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerOffTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CjkFontTest.cpp
)
