set(MRD_CONTACT_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IcPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HexEntryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactPowerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactCardCommandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Cxx24PageTest.cpp
)
