# The dispensers' protocols without widgets, on fake time with the simulated dispensers.
set(MRD_DISPENSER_CORE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DispenserProtocolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762DoorExchangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762LinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762StatusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781LinkTest.cpp
)
# The dispenser window offscreen, used as the operator does.
set(MRD_DISPENSER_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DispenserWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762SetupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762CommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762PollAndTestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762DoorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781PageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781AutoDispenseTest.cpp
)
