set(MRD_RF_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RfCardCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RfPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueBlockCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueBlockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueWindowTest.cpp
)
